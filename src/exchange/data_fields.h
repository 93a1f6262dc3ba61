// The fields of a delivered data part read one after another, for the handlers
// whose records do not arrive one per frame: each field is closed by ":", a
// number is read as the table-file handlers read theirs (delivered.h) and must
// fit a 16-bit word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvadet {

class DataFields {
public:
    explicit DataFields(std::string_view data) : data_(data) {}

    // The next field; false when no ":" closes it.
    bool Next(std::string_view& field);
    // The next field as a 16-bit number; false when it is not closed or does not fit.
    bool NextI2(std::int16_t& value);

private:
    std::string_view data_;
    std::size_t at_ = 0;
};

}  // namespace corvadet

// Converted records of one length gathered in one buffer, then written to a
// table file in the order of their codes, as the searches of the file need.
//
// Codes compare as unsigned bytes, a code before every longer code it begins;
// records with equal codes keep the order they were added in (nothing is
// dropped). The sort moves keys, not records, and the file is written from the
// buffer in large pieces: tables of tens of thousands of records convert in
// about the time their bytes take to read, sort and write.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace corvadet {

class SortedRecords {
public:
    // The widest code the sort takes.
    static constexpr std::size_t kMaxCodeLen = 15;

    // Records of `length` bytes whose code is the `codeWidth` bytes at
    // `codeOffset`, compared without surrounding blanks when `trimmed`.
    SortedRecords(std::size_t length, std::size_t codeOffset, std::size_t codeWidth, bool trimmed);

    // Room for `records` records, so that adding them moves none.
    void Reserve(std::size_t records);
    // A record, cut or blank-filled to the length.
    void Add(std::string_view record);
    bool Empty() const { return bytes_.empty(); }

    // Writes every record to `out` in code order; false when a write fails.
    bool WriteTo(platform::AtomicFileWriter& out) const;

private:
    std::string_view Record(std::size_t i) const;
    std::string_view Code(std::string_view record) const;

    std::size_t length_;
    std::size_t codeOffset_;
    std::size_t codeWidth_;
    bool trimmed_;
    std::string bytes_;
};

}  // namespace corvadet

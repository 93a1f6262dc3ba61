// The people tables' record accessors as the editor frame calls them: by the
// entry's text ("5"), into and out of the frame's record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/numparse.h"
#include "store/layouts.h"

namespace corvadet::ui {

// The record number an entry names; nothing when it names none a table can have.
inline std::optional<std::int16_t> EntryNumber(std::string_view entry) {
    const std::optional<int> n = ValIntWithin(entry, 1, INT16_MAX);
    if (!n) return std::nullopt;
    return static_cast<std::int16_t>(*n);
}

template <class Rec>
bool ReadAs(bool (*get)(std::int16_t, Rec&), std::string_view entry, TableRecord& rec) {
    const std::optional<std::int16_t> n = EntryNumber(entry);
    Rec read;
    if (!n || !get(*n, read)) return false;
    rec.Assign(read.Bytes());
    return true;
}

template <class Rec>
bool WriteAs(bool (*save)(std::int16_t, Rec&), std::string_view entry, TableRecord& rec) {
    const std::optional<std::int16_t> n = EntryNumber(entry);
    if (!n) return false;
    Rec written(rec.Bytes());
    const bool ok = save(*n, written);
    rec.Assign(written.Bytes());
    return ok;
}

}  // namespace corvadet::ui

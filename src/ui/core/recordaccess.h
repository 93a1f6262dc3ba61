// A table's record accessors as an entry pane calls them: by the entry's text
// ("5", or a department's code as typed), into and out of the pane's record.
//
// One pair serves every table: ReadRecord(GetValuta), WriteRecord(SaveValuta).
// An accessor keyed by record number gets the number the entry names, and is
// not called for an entry that names none a table can have; one keyed by text
// gets the entry as it stands.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/numparse.h"
#include "store/layouts.h"

namespace corvadet::ui {

// How a pane reads and writes the record of an entry; false when it could not.
using EntryRead = std::function<bool(std::string_view entry, TableRecord& rec)>;
using EntryWrite = std::function<bool(std::string_view entry, TableRecord& rec)>;

// The record number an entry names; nothing when it names none a table can have.
inline std::optional<std::int16_t> EntryNumber(std::string_view entry) {
    const std::optional<int> n = ValIntWithin(entry, 1, INT16_MAX);
    if (!n) return std::nullopt;
    return static_cast<std::int16_t>(*n);
}

// The key an accessor takes for an entry.
template <class Key>
std::optional<Key> EntryKey(std::string_view entry);

template <>
inline std::optional<std::int16_t> EntryKey<std::int16_t>(std::string_view entry) {
    return EntryNumber(entry);
}

template <>
inline std::optional<std::string_view> EntryKey<std::string_view>(std::string_view entry) {
    return entry;
}

template <class Key, class Rec>
EntryRead ReadRecord(bool (*get)(Key, Rec&)) {
    return [get](std::string_view entry, TableRecord& rec) {
        const std::optional<Key> key = EntryKey<Key>(entry);
        Rec read;
        if (!key || !get(*key, read)) return false;
        rec.Assign(read.Bytes());
        return true;
    };
}

template <class Key, class Rec>
EntryWrite WriteRecord(bool (*save)(Key, Rec&)) {
    return [save](std::string_view entry, TableRecord& rec) {
        const std::optional<Key> key = EntryKey<Key>(entry);
        if (!key) return false;
        Rec written(rec.Bytes());
        const bool ok = save(*key, written);
        rec.Assign(written.Bytes());  // the line end as the accessor wrote it
        return ok;
    };
}

}  // namespace corvadet::ui

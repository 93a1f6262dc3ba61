// Fixed-width table records, described by tables.
//
// A table file is a run of fixed-length records of fixed-width text fields
// with no separators; the last field of a record is its CR LF. Each record
// type is described once by a RecordLayout (field name, offset, width,
// alignment, array count, nested record), and everything that touches a
// record - the accessors, the creators, the validators, the wire format of the
// exchange handlers and the tests - goes through that one description.
//
// TableRecord holds the bytes of one record and reads and writes its fields by
// index; the typed records of records.h (RepartoRec, PLURec ...) name those
// indices after the fields.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace corvadet {

// What a field holds and how a value is placed into it.
enum class FieldAlign : std::uint8_t {
    kText,     // text, left-aligned, blank-filled
    kCode,     // a code right-aligned behind leading blanks, so numeric codes sort by value
    kNumber,   // decimal digits, zero-filled on the left
    kLineEnd,  // the record's CR LF
    kNested,   // a nested record (FieldSpec::nested), written field after field
};

struct RecordLayout;

struct FieldSpec {
    std::string_view name;
    std::uint16_t offset = 0;  // of the first element
    std::uint16_t width = 0;   // of one element
    FieldAlign align = FieldAlign::kText;
    std::uint16_t count = 1;  // elements of an array, one after the other
    const RecordLayout* nested = nullptr;
};

struct RecordLayout {
    std::string_view name;
    std::uint16_t length = 0;
    std::span<const FieldSpec> fields;

    // True when the last field is the CR LF.
    bool HasLineEnd() const;
};

// True when the fields lie one after the other from offset 0 without gap or
// overlap and end at the record length (checked at compile time for every layout;
// the nested records are checked by NestedFit).
constexpr bool FieldsTile(const RecordLayout& layout) {
    std::size_t at = 0;
    for (const FieldSpec& f : layout.fields) {
        if (f.offset != at || f.width == 0 || f.count == 0) return false;
        at += static_cast<std::size_t>(f.width) * f.count;
    }
    return at == layout.length;
}

// True when exactly the nested fields name a nested record and it fits its field.
bool NestedFit(const RecordLayout& layout);

// One elementary field of a record with arrays and nested records expanded,
// e.g. "Fid(2).Step(1)" of a RepFidRec.
struct FieldSlot {
    std::string name;
    std::uint16_t offset = 0;
    std::uint16_t width = 0;
    FieldAlign align = FieldAlign::kText;
};

// Every elementary field in record order. The line end is left out unless asked for.
std::vector<FieldSlot> LeafSlots(const RecordLayout& layout, bool withLineEnd = false);

// `value` fitted to `width` as `align` places it: text left-aligned, blank-filled and
// cut to the width, as the tables cut texts; a code trimmed and right-aligned behind
// blanks; a number as its value (rounded half to even; a text that is no number counts
// as 0) zero-filled on the left, a negative one behind its sign ("-0000001"); the line
// end as CR LF. Nothing when a code or a number does not fit its width: cut, it would
// be another value.
[[nodiscard]] std::optional<std::string> PlaceField(std::string_view value, std::size_t width, FieldAlign align);

class TableRecord {
public:
    // A blank record: every field blank, CR LF in the line end.
    explicit TableRecord(const RecordLayout& layout);
    // The record made of `bytes`, cut or blank-filled to the record length.
    TableRecord(const RecordLayout& layout, std::string_view bytes);

    const RecordLayout& Layout() const { return *layout_; }
    const std::string& Bytes() const { return bytes_; }
    // Replaces the whole record; `bytes` is cut or blank-filled to the record length.
    void Assign(std::string_view bytes);

    // The stored text of element `element` (from 0) of field `field`, blanks included.
    std::string_view Get(int field, int element = 0) const;
    // The same without surrounding blanks.
    std::string GetTrimmed(int field, int element = 0) const;
    // The number the field begins with (Val), 0 when it begins with none.
    double Value(int field, int element = 0) const;

    // Stores `text` left-aligned, blank-filled, cut to the width: a plain
    // assignment to a fixed-width field.
    void Set(int field, std::string_view text, int element = 0);
    // Stores `value` as the field's alignment places it (PlaceField). False, the field
    // unchanged, when a code or a number does not fit.
    [[nodiscard]] bool SetAligned(int field, std::string_view value, int element = 0);
    // Stores `value` zero-filled to the field's width. False, the field unchanged,
    // when it does not fit.
    [[nodiscard]] bool SetNumber(int field, std::int64_t value, int element = 0);

    // The line end of the layout set to CR LF.
    void SetLineEnd();

    friend bool operator==(const TableRecord& a, const TableRecord& b) { return a.bytes_ == b.bytes_; }

private:
    std::string_view Slice(int field, int element) const;
    std::size_t Position(int field, int element, std::size_t& width) const;

    const RecordLayout* layout_;
    std::string bytes_;
};

// The formatted record of the wire: every elementary field but the line end,
// trimmed, joined by `sep`.
std::string FormatRecord(const TableRecord& rec, char sep = ':');

// The fields of a formatted record: the texts between the separators.
std::vector<std::string> SplitFormatted(std::string_view text, char sep = ':');

enum class FillResult {
    kFilled,
    kTooFewValues,  // fewer values than the record has fields
    kDoesNotFit,    // a code or a number is too wide for its field
};

// Fills the elementary fields of `rec` in record order from `values`, each placed
// as its alignment says (PlaceField), and sets the line end; further values are
// ignored. Unless kFilled the record is unchanged; for kDoesNotFit `unfit` (when
// given) names the first field that could not take its value.
[[nodiscard]] FillResult FillRecord(TableRecord& rec, const std::vector<std::string>& values,
                                    std::string* unfit = nullptr);

}  // namespace corvadet

// The records a register delivers (class "C" data lines), read field by field.
//
// A data part is a row of fields each closed by ":" (field k runs from the
// (k-1)-th ":" to the k-th); a handler reads the fields of its table in wire
// order and ignores what follows them. Each wire field is one of:
//  - a number: the field's leading number (0 when it has none), rounded half to
//    even, which must fit its integer type (16 or 32 bits), formatted with its
//    mask ("0000" zero-filled to four digits, "0" plain) and placed left-aligned
//    into its record field;
//  - a text: as received, left-aligned, blank-filled or cut to its width;
//  - a code (a direct key's PLU code): trimmed, and never cut;
//  - a code under a mask of zeros (a loyalty circuit): trimmed; digits only as
//    a number with the mask, any other text as it stands, an empty one blank;
//  - an exchange rate: "," read as the system's decimal separator, written as
//    six integer digits, the separator and eight decimals;
//  - a field read and not stored.
// A field may also give the record number (n), a second index (the ticket of a
// payment) or the line of a record delivered line by line.
//
// Parsing tells a frame that cannot be read (a field not closed by ":", a
// number that does not fit its integer, a line outside its range: the register
// is refused and sends it again) from a record that can be read but must not
// be written (a number wider than its field, which would be cut into another
// value).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvadet {

enum class InKind : std::uint8_t { kNumber, kText, kCode, kMaskedCode, kRate, kSkip };
// kNone: a number of no integer type: one beyond 32 bits is only too wide for its field.
enum class IntType : std::uint8_t { kI2, kI4, kNone };
enum class InRole : std::uint8_t { kValue, kRecordNumber, kSecondNumber, kLine };

struct InField {
    InKind kind = InKind::kNumber;
    std::uint16_t width = 0;      // of the record field it fills
    std::string_view mask = "0";  // numbers
    IntType type = IntType::kI2;  // numbers
    int target = -1;              // field of the record it fills; -1: none
    int element = 0;              // element of an array field; kElementOfLine: the line delivered
    InRole role = InRole::kValue;
    int add = 0;                  // added to a number before it is formatted
};

// The element of a field that is the line the frame delivers.
inline constexpr int kElementOfLine = -1;

// The lines a record delivered line by line has: first to last.
struct LineRange {
    int first = 0;
    int last = -1;  // below first: the record has no lines
};

enum class ParseResult : std::uint8_t { kOk, kMalformed, kTooWide };

// One value placed into its record field.
struct PlacedField {
    int target = -1;
    int element = 0;
    std::string text;
};

struct DeliveredRecord {
    std::int32_t n = 0;       // record number
    std::int32_t second = 0;  // second index
    std::int32_t line = 0;    // line delivered
    std::string code;         // a code field's text
    std::vector<PlacedField> placed;
};

// Reads `fields` from `data`; `lines` bounds the line field. On kMalformed `out`
// is incomplete; on kTooWide it holds every field read.
ParseResult ParseDelivered(std::span<const InField> fields, LineRange lines, std::string_view data,
                           DeliveredRecord& out);

// The next field of `data` from `at`: the text up to its closing ":", and `at`
// moved past that ":". False when no ":" closes it.
bool NextField(std::string_view data, std::size_t& at, std::string_view& field);

// The whole number of a number field, or false when it does not fit `type`.
bool DeliveredNumber(std::string_view text, IntType type, std::int64_t& value);

// The text of an exchange rate field: ",", read as the system's decimal
// separator, formatted "000000.00000000" with that separator.
std::string DeliveredRate(std::string_view text);

}  // namespace corvadet

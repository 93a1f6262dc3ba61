// The answer records of the request side: how the fields of a table record
// travel to the register, joined by ":".
//
// Each request code has one answer layout, a list of wire fields in wire order
// (answer_layouts.h); each field names a field of the record it is taken from
// and how it is written:
//  - a number: the field's leading number (0 when it has none), rounded half to
//    even, written with its mask ("0" plain digits, "00" at least two ...);
//  - trimmed text: the field without its surrounding blanks;
//  - stored: the field as it lies in the record, blanks included;
//  - a code under a mask of zeros: digits only as a number with the mask,
//    any other text trimmed, as it stands;
//  - the exchange rate of a currency, "00000.00000000" with a decimal comma;
//  - the record or the line being answered, which no field of the record holds.
// No text goes out with a ":" or ";" in it: the register would take it for the
// end of the field or of the command, and every later field would shift. The
// files keep what they hold.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/layouts.h"

namespace corvadet {

enum class WireKind : std::uint8_t {
    kNumber,
    kTrimmed,
    kStored,
    kMaskedCode,    // a code: digits only by its mask, any other text as it stands
    kRate,
    kRecordNumber,  // the number of the record answered
    kLineNumber,    // the index of the line answered
};

struct WireField {
    WireKind kind = WireKind::kNumber;
    int field = -1;         // index into the record's layout; -1 for the record and line numbers
    int element = 0;        // element of an array field; kLineElement: the line answered
    std::string_view mask = "0";
    int add = 0;            // added to a number before it is written
};

// The element of a field that is the line being answered.
inline constexpr int kLineElement = -1;

// What a record answer is built from besides its record.
struct AnswerContext {
    std::int32_t record = 0;  // number of the record answered
    std::int32_t line = 0;    // index of the line answered within it
};

// The answer of `fields` from `rec` (no record: only the record and line numbers).
std::string BuildAnswer(std::span<const WireField> fields, const TableRecord* rec, const AnswerContext& at);

// A whole number written with a mask of zeros; values beyond 64 bits as 0.
std::string WireNumber(double value, std::string_view mask);

// A text with every ":" and ";" blanked.
std::string WireText(std::string_view text);

// Whether `text` is a code of digits only (none is not one).
bool IsDigitCode(std::string_view text);

// A code as a mask of zeros writes it: one of digits only as its number with
// the mask ("12" -> "0000012"), any other text as it stands ("12*4", ""); the
// surrounding blanks dropped.
std::string WireMaskedCode(std::string_view field, std::string_view mask);

// A currency's exchange rate field (stored with a decimal comma, or with the
// decimal separator of the system it was received on) written as at least five
// integer digits, a decimal comma and eight decimals: "01936,27000000".
std::string WireRate(std::string_view field);

}  // namespace corvadet

/*
 * Builds an answer by walking a layout and appending, field after field, the text that the field's
 * kind calls for. BuildAnswer writes the record and line numbers from the context itself and hands
 * the other kinds to FieldValue, which picks the stored bytes and passes them to one of the Wire
 * functions. Whole numbers end in WireNumber and plain text in WireText, so rounding and the
 * blanking of separators each sit in one place. No state is kept between calls.
 */
#include "exchange/answer_wire.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/runstate.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "store/validation.h"

namespace corvadet {

namespace {

constexpr std::string_view kRateDecimals = "0.00000000";
constexpr std::size_t kRateIntegerDigits = 5;

// Beyond this a double holds no exact whole number a record field could carry.
constexpr double kWholeLimit = 9.2e18;

std::string FieldValue(const WireField& f, const TableRecord& rec, const AnswerContext& at) {
    // The line answered replaces the marker, so one layout entry serves the lines of an array
    // field.
    const int element = f.element == kLineElement ? at.line : f.element;
    const std::string_view stored = rec.Get(f.field, element);
    switch (f.kind) {
        case WireKind::kNumber: return WireNumber(Val(stored) + f.add, f.mask);
        case WireKind::kTrimmed: return WireText(Trim(stored));
        case WireKind::kStored: return WireText(stored);
        case WireKind::kMaskedCode: return WireMaskedCode(stored, f.mask);
        case WireKind::kRate: return WireRate(stored);
        case WireKind::kRecordNumber:
        case WireKind::kLineNumber: break;
    }
    return {};
}

}  // namespace

std::string WireNumber(double value, std::string_view mask) {
    double v = RoundHalfEven(value);
    // Written as a negation so that NaN, which fails the comparison, also becomes 0; casting it or
    // a value beyond 64 bits would be undefined.
    if (!(std::abs(v) < kWholeLimit)) v = 0;
    return Format(static_cast<std::int64_t>(v), mask);
}

std::string WireText(std::string_view text) { return StripSeparators(text); }

bool IsDigitCode(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string WireMaskedCode(std::string_view field, std::string_view mask) {
    const std::string code = Trim(field);
    if (IsDigitCode(code)) return WireNumber(Val(code), mask);
    return WireText(code);
}

std::string WireRate(std::string_view field) {
    // Read without the locale: the field may hold either separator.
    const double rate = Val(ReplaceChar(Trim(field), ",", "."));
    std::string text = FormatDecimal(rate, kRateDecimals, ',');
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t comma = text.find(',');
    const std::size_t digits = comma == std::string::npos ? text.size() - sign : comma - sign;
    // The zeros go in after a minus sign: "1936,27" formats with four integer digits and gets one
    // zero, "-1,5" becomes "-00001,50000000".
    if (digits < kRateIntegerDigits) text.insert(sign, kRateIntegerDigits - digits, '0');
    return text;
}

std::string BuildAnswer(std::span<const WireField> fields, const TableRecord* rec, const AnswerContext& at) {
    std::string answer;
    bool first = true;
    for (const WireField& f : fields) {
        // The separator is added even when a field yields nothing, which keeps later fields in
        // their places.
        if (!first) answer += ':';
        first = false;
        if (f.kind == WireKind::kRecordNumber) {
            answer += WireNumber(at.record + f.add, f.mask);
        } else if (f.kind == WireKind::kLineNumber) {
            answer += WireNumber(at.line + f.add, f.mask);
        } else if (rec != nullptr) {
            answer += FieldValue(f, *rec, at);
        }
    }
    return answer;
}

}  // namespace corvadet

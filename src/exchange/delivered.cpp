/*
 * Turns the data part of a delivered frame into values ready for a record, driven by a table of
 * wire fields. ParseDelivered takes one field after another with NextField, converts it by its
 * kind and collects the result with its target, without touching a stored record. Numbers and
 * rates go through DeliveredNumber and DeliveredRate. Order counts, because the line number has to
 * be read before a field that is placed by line. An unreadable field ends the parse at once, while
 * a too wide one is only noted.
 */
#include "exchange/delivered.h"

#include <cstdint>
#include <optional>

#include "core/money.h"
#include "core/runstate.h"
#include "core/text.h"
#include "exchange/answer_wire.h"
#include "platform/numparse.h"

namespace corvadet {

namespace {

constexpr std::string_view kRateMask = "0.00000000";
constexpr std::size_t kRateIntegerDigits = 6;

}  // namespace

// An empty field is valid: "::" yields two empty texts. On false neither `at` nor `field` has
// changed. For "12:AB" the first call gives "12" and moves `at` to 3, and the second fails because
// AB is not closed.
bool NextField(std::string_view data, std::size_t& at, std::string_view& field) {
    const std::size_t end = data.find(':', at);
    if (end == std::string_view::npos) return false;
    field = data.substr(at, end - at);
    at = end + 1;
    return true;
}

// kNone has the same limits as kI4; the difference lies in how ParseDelivered treats the failure.
// `value` is written only on success.
bool DeliveredNumber(std::string_view text, IntType type, std::int64_t& value) {
    std::optional<int> v;
    switch (type) {
        case IntType::kI2: v = ValIntWithin(text, INT16_MIN, INT16_MAX); break;
        case IntType::kI4:
        case IntType::kNone: v = ValIntWithin(text, INT32_MIN, INT32_MAX); break;
    }
    if (!v) return false;
    value = *v;
    return true;
}

// The mask gives one integer digit at least, so the zeros up to six are inserted afterwards,
// behind a minus sign: "-1,5" is formatted as "-1.50000000" and becomes "-000001.50000000".
std::string DeliveredRate(std::string_view text) {
    const double rate = StrToDbl(ReplaceChar(text, ",", std::string(1, gDecSep)));
    std::string out = FormatDecimal(rate, kRateMask, gDecSep);
    const std::size_t sign = !out.empty() && out[0] == '-' ? 1 : 0;
    const std::size_t point = out.find(gDecSep, sign);
    // Integer digits are counted without the sign. More than six are left as they are, and the
    // caller's width check then catches them.
    const std::size_t digits = point == std::string::npos ? out.size() - sign : point - sign;
    if (digits < kRateIntegerDigits) out.insert(sign, kRateIntegerDigits - digits, '0');
    return out;
}

ParseResult ParseDelivered(std::span<const InField> fields, LineRange lines, std::string_view data,
                           DeliveredRecord& out) {
    // Clears the values of an earlier frame when the caller reuses `out`; n, second and line stay
    // 0 where the table has no such field.
    out = DeliveredRecord{};
    // Only a flag, so that reading goes on: a malformed field further along still wins over a too
    // wide one.
    bool tooWide = false;
    std::size_t at = 0;
    for (const InField& f : fields) {
        std::string_view text;
        if (!NextField(data, at, text)) return ParseResult::kMalformed;
        std::string placed;
        switch (f.kind) {
            // The field has already been consumed by NextField, so the fields after it stay in
            // step.
            case InKind::kSkip: continue;
            case InKind::kText: placed = PadRight(text, f.width); break;
            case InKind::kCode:
                placed = Trim(text);
                out.code = placed;
                tooWide = tooWide || placed.size() > f.width;
                break;
            case InKind::kMaskedCode: {
                placed = Trim(text);
                if (IsDigitCode(placed)) {
                    std::int64_t value = 0;
                    // Digits beyond 32 bits are only too many for the field.
                    placed = DeliveredNumber(placed, IntType::kI4, value) ? Format(value, f.mask) : placed;
                }
                tooWide = tooWide || placed.size() > f.width;
                break;
            }
            case InKind::kRate:
                placed = DeliveredRate(text);
                tooWide = tooWide || placed.size() > f.width;
                break;
            case InKind::kNumber: {
                std::int64_t value = 0;
                if (!DeliveredNumber(text, f.type, value)) {
                    // A value without an integer type cannot be malformed, only too wide for its field.
                    if (f.type != IntType::kNone) return ParseResult::kMalformed;
                    tooWide = true;
                    // The field is left out of `placed`, which does no harm since the result is
                    // already kTooWide.
                    continue;
                }
                // The sum is 64-bit, so it cannot overflow. It comes before the roles and the
                // formatting: with -5, a wire "07" gives record number 2 and the text "02".
                value += f.add;
                if (f.role == InRole::kLine && (value < lines.first || value > lines.last)) return ParseResult::kMalformed;
                if (f.role == InRole::kRecordNumber) out.n = static_cast<std::int32_t>(value);
                if (f.role == InRole::kSecondNumber) out.second = static_cast<std::int32_t>(value);
                if (f.role == InRole::kLine) out.line = static_cast<std::int32_t>(value);
                placed = Format(value, f.mask);
                // A number without a target is not stored, so its width does not matter.
                tooWide = tooWide || (f.target >= 0 && placed.size() > f.width);
                break;
            }
        }
        if (f.target >= 0) {
            const int element = f.element == kElementOfLine ? out.line - lines.first : f.element;
            out.placed.push_back({f.target, element, std::move(placed)});
        }
    }
    return tooWide ? ParseResult::kTooWide : ParseResult::kOk;
}

}  // namespace corvadet

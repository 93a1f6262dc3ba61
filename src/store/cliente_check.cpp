// CheckCli: the steps of each version's table, run in order; the first that
// fails gives the result. Strip steps blank the separators of a text field in
// place and never fail.
#include "core/configlevel.h"
#include "core/money.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "store/cliente.h"
#include "store/cliente_checks.h"
#include "store/validation.h"

namespace corvadet {

namespace cliente_bounds {

std::int64_t PriceList() { return 1; }
std::int64_t MaxVatRate() { return ConfigLevel::Instance().GetMaxTabIva(); }
std::int64_t NumFMult() { return gnNumFMult; }
std::int64_t NumClientGroups() { return gnNumClientGroups; }
std::int64_t LoyaltyLine() { return 2; }
std::int64_t PointsBalance() { return 30000; }

}  // namespace cliente_bounds

namespace {

// The largest credit the register stores, in minor units.
constexpr double kMaxCredit = 99999999;
// The VAT rate number that means "exempt"; valid beyond the VAT table.
constexpr double kExemptVatRate = 9;

// The number the trimmed text begins with, rounded half to even (0 when none).
double ValueOf(std::string_view text) { return RoundHalfEven(Val(Trim(text))); }

bool InRange(double value, std::int64_t upper) { return value >= 0 && value <= static_cast<double>(upper); }

}  // namespace

bool ClienteRecord::RunCheck(const CliCheckStep& step) {
    std::string text = FieldText(step.field);
    switch (step.kind) {
        case CliCheckKind::Numeric:
            return IsNumeric(text);
        case CliCheckKind::Strip:
            PutField(step.field, StripSeparators(text));
            return true;
        case CliCheckKind::NumericInRange:
            return IsNumeric(text) && InRange(ValueOf(text), step.upper());
        case CliCheckKind::VatRate: {
            if (!IsNumeric(text)) return false;
            double value = ValueOf(text);
            return value >= 0 && (value <= static_cast<double>(step.upper()) || value == kExemptVatRate);
        }
        case CliCheckKind::StoredCredit: {
            // The credit is stored in minor units already: its own value is checked,
            // not the value scaled once more by the currency decimals.
            bool valid = false;
            double credit = RoundHalfEven(StrToDbl(Trim(text), &valid));
            return valid && credit >= 0 && credit <= kMaxCredit;
        }
        case CliCheckKind::ValueInRange:
            // No numeric test, but a leading number too large to read ("1e999") is out
            // of range rather than the 0 Val makes of it.
            return ValInt(Trim(text), 0, static_cast<int>(step.upper()), -1) >= 0;
    }
    return false;
}

std::int16_t ClienteRecord::CheckCli() {
    for (const CliCheckStep& step : layout_->checks)
        if (!RunCheck(step)) return step.code;
    return 0;
}

}  // namespace corvadet

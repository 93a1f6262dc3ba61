/*
 * Tests the text fields of a record in a fixed order and returns the code of the first failure, so
 * the order decides what a record with several errors reports. A RangeCheck row ties a field to
 * its limits and code; Passes tests one row and FirstFailure a list of them. CheckPLU and
 * CheckOffer combine these with rules of their own, some spanning two fields or depending on
 * settings. The text functions at the end replace characters one for one, so the length stays the
 * same.
 */
#include "store/validation.h"

#include <algorithm>
#include <array>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/money.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/numparse.h"

namespace corvadet {

namespace {

// The number the field begins with, rounded half to even.
double WholeValue(std::string_view field) { return RoundHalfEven(Val(field)); }

// One "numeric, value within lo..hi" check and the code it fails with.
struct RangeCheck {
    int field;
    double lo;
    // A function rather than a number: some limits are globals with table sizes, read anew at each
    // check while the rows stay constexpr.
    double (*hi)();
    std::int16_t code;
};

// Both limits are included and the rounded value is compared: 0.5 in B becomes 0 and fails the
// lower limit 1, while 1.5 counts as 2. The numeric test comes first because WholeValue would
// accept mixed text by its leading number.
bool Passes(const PLURec& rec, const RangeCheck& c) {
    std::string_view text = rec.Get(c.field);
    if (!IsNumeric(text)) return false;
    double v = WholeValue(text);
    return v >= c.lo && v <= c.hi();
}

double MaxPrice() { return 999999999; }
double MaxE() { return 9999; }
double NumReparti() { return gnNumReparti; }
double NumScoMag() { return gnNumScoMag; }
double NumFMult() { return gnNumFMult; }

constexpr RangeCheck kPrice{PLURec::A, 0, &MaxPrice, kCheckPrice};
constexpr RangeCheck kDept{PLURec::B, 1, &NumReparti, kCheckDept};
constexpr RangeCheck kDiscount{PLURec::D, 0, &NumScoMag, kCheckD};
constexpr RangeCheck kE{PLURec::E, 0, &MaxE, kCheckE};
constexpr RangeCheck kEa{PLURec::Ea, 0, &MaxE, kCheckE};
constexpr RangeCheck kEb{PLURec::Eb, 0, &MaxE, kCheckE};
constexpr RangeCheck kF{PLURec::F, 0, &MaxPrice, kCheckF};
constexpr RangeCheck kH{PLURec::H, 0, &NumFMult, kCheckH};

// The first failing check's code, 0 when all pass.
template <std::size_t N>
std::int16_t FirstFailure(const PLURec& rec, const std::array<RangeCheck, N>& checks) {
    for (const RangeCheck& c : checks)
        if (!Passes(rec, c)) return c.code;
    return kCheckOk;
}

// Models whose PLU records carry Ea and Eb at an extended protocol level.
bool ChecksEaEb() {
    const std::string& model = ConfigLevel::Instance().CashType();
    return model == "BRANDOLET" || model == "VORTENA" || model == "PELVA31";
}

bool ExtendedProtocol() { return ConfigLevel::Instance().GetProtoLevel(gnCassaAttiva) > 0; }

bool HasSeparator(std::string_view text) { return text.find_first_of(":;") != std::string_view::npos; }

}  // namespace

std::int16_t CheckPLU(const PLURec& rec) {
    if (rec.Get(PLURec::lineEnd) != kCrLf) return kCheckLineEnd;
    if (std::int16_t c = CheckPLUCode(rec.Get(PLURec::code))) return c;
    if (std::int16_t c = FirstFailure(rec, std::array{kPrice, kDept, kDiscount, kE})) return c;
    // A value in E needs the VAT index 9 (G is not tested for being numeric here).
    if (WholeValue(rec.Get(PLURec::E)) != 0 && WholeValue(rec.Get(PLURec::G)) != 9) return kCheckG;
    // Unless both the model and the protocol level call for them, Ea and Eb are not looked at.
    if (ChecksEaEb() && ExtendedProtocol()) {
        if (std::int16_t c = FirstFailure(rec, std::array{kEa, kEb})) return c;
    }
    if (!Passes(rec, kF)) return kCheckF;
    std::string_view g = rec.Get(PLURec::G);
    if (!IsNumeric(g)) return kCheckG;
    double vat = WholeValue(g);
    // With GetMaxTabIva at 4, the values 0 to 4 and 9 pass, and 5 to 8 fail.
    if (vat < 0 || (vat > ConfigLevel::Instance().GetMaxTabIva() && vat != 9)) return kCheckG;
    if (!Passes(rec, kH)) return kCheckH;
    return kCheckOk;
}

std::int16_t CheckPLUCode(std::string_view code) {
    // A negative P211 counts as 0; cast directly to size_t it would become a huge limit. Outer
    // blanks do not count towards the length.
    if (Trim(code).size() > static_cast<std::size_t>(std::max<int>(gCassaConf.gnP211, 0))) return kCheckCodeLength;
    if (HasSeparator(code)) return kCheckCode;
    if ((gCassaConf.gnP210 & 1) == 0 && !IsNumeric(code)) return kCheckCode;
    return kCheckOk;
}

std::int16_t CheckOfferCode(std::string_view field) {
    const std::string code = Trim(field);
    if (code.substr(0, 8) != "99999999" || code.size() > 12 || !IsNumeric(code)) return kCheckCode;
    return kCheckOk;
}

std::int16_t CheckOffer(PLURec& rec) {
    if (std::int16_t c = CheckOfferCode(rec.Get(PLURec::code))) return c;
    if (std::int16_t c = FirstFailure(rec, std::array{kPrice, kDept, kE})) return c;
    if (ExtendedProtocol()) {
        if (std::int16_t c = FirstFailure(rec, std::array{kEa, kEb})) return c;
    }
    std::string_view d = rec.Get(PLURec::D);
    // Compared unrounded, so 0.4 is refused here although WholeValue would make it 0.
    if (!IsNumeric(d) || Val(d) != 0) return kCheckD;
    // Compared as text: F must hold zeros over its full width, so a lone 0 in a wider field fails.
    if (rec.Get(PLURec::F) != std::string(kPLUFields[PLURec::F].width, '0')) return kCheckF;
    // Written before the H check, so a record refused with kCheckH already carries the new G.
    if (rec.Get(PLURec::G) != "9") rec.Set(PLURec::G, "9");
    if (!Passes(rec, kH)) return kCheckH;
    return kCheckOk;
}

bool ClearSeparators(std::string& text) {
    bool replaced = false;
    for (char& c : text) {
        if (c == ':' || c == ';') {
            c = ' ';
            replaced = true;
        }
    }
    return replaced;
}

std::string StripSeparators(std::string_view text) {
    std::string copy(text);
    ClearSeparators(copy);
    return copy;
}

std::string BlankLineBreaks(std::string_view text) {
    std::string copy(text);
    for (char& c : copy) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return copy;
}

}  // namespace corvadet

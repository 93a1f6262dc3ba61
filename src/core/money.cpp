/*
 * Converts between decimal text and integers scaled by a power of ten. Reading goes through
 * ParseLocaleNumber and StrToDbl, so every reader here shares gDecSep; the scaled readers then
 * multiply, round half to even and check the range. Display divides by the scale and formats with
 * the same separator. SetCurrencyDec changes scale and mask together, because ScaledToPriceStr is
 * right only while they agree. Until InitDecSep and InitCurrencyDec have run, amounts use a point
 * and no decimals.
 */
#include "core/money.h"

#include "core/globals.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/profile.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <optional>

namespace corvadet {

namespace {

// Guards the casts to std::int32_t, which are undefined for a value out of range. Both limits are
// exact in a double, and NaN and infinity fail.
bool InInt32(double v) {
    return std::isfinite(v) && v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

// A number under the locale's separators: the other one of "," and "." groups the
// integer digits by three; an exponent is allowed.
bool ParseLocaleNumber(std::string_view text, double& out) {
    const char group = gDecSep == ',' ? '.' : ',';
    const std::optional<double> v = WholeTextNumber(text, {gDecSep, group, true});
    if (!v) return false;
    out = *v;
    return true;
}

// Stops at nine factors because 10^9 is the largest power of ten that fits 32 bits; n of 0 or less
// gives 1.
std::int32_t PowerOfTen(int n) {
    std::int32_t p = 1;
    for (int i = 0; i < n && i < 9; ++i) p *= 10;
    return p;
}

}  // namespace

void InitDecSep() {
    // The user's locale, read without switching the C library's own locale: the wire
    // and the files always use "." through std::to_chars.
    try {
        InitDecSep(std::locale(""));
    } catch (const std::exception&) {
        gDecSep = '.';  // the environment names a locale this system does not have
    }
}

void InitDecSep(const std::locale& userLocale) {
    gDecSep = std::use_facet<std::numpunct<char>>(userLocale).decimal_point();
    // The windows and the parser know these two; anything else falls back to the point.
    if (gDecSep != ',' && gDecSep != '.') gDecSep = '.';
}

void ResetMoney() {
    gDecSep = '.';
    glMoneyScale = 1;
    gMoneyMask = "0";
}

int GetCurrencyDec() { return profile::GetInt(BaseConfigIni(), "Locale", "CurrencyDecimals", -1); }

void SetCurrencyDec(int n) {
    if (n < 0) n = 0;
    if (n > 9) n = 9;  // 10^n must stay a 32-bit scale
    // With n = 2 the scale is 100 and the mask "0.00".
    glMoneyScale = PowerOfTen(n);
    gMoneyMask = n == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(n), '0');
    profile::WriteString(BaseConfigIni(), "Locale", "CurrencyDecimals", Format(n, "0"));
}

void InitCurrencyDec() {
    int n = GetCurrencyDec();
    // A stored 0 counts as a setting; only a negative value, such as -1 for an absent entry, falls
    // through to setup.ini.
    if (n < 0) n = profile::GetInt(gSetupIni, "Locale", "CurrencyDecimals", 0);
    SetCurrencyDec(n);
}

std::string ScaledToPriceStr(double value) {
    return FormatDecimal(value / static_cast<double>(glMoneyScale), gMoneyMask, gDecSep);
}

std::int32_t StrToScaled(std::string_view text, bool* valid) {
    bool ok = false;
    double d = StrToDbl(text, &ok);
    // Rounded before the range check: at scale 1, 2147483647.4 becomes 2147483647 and is accepted.
    // At scale 100, 0.125 gives 12.5 and then 12, the even neighbour.
    double r = RoundHalfEven(d * static_cast<double>(glMoneyScale));
    // A failed parse leaves d at 0, which is in range, so ok has to be tested as well.
    if (!ok || !InInt32(r)) {
        if (valid) *valid = false;
        return 0;
    }
    if (valid) *valid = true;
    return static_cast<std::int32_t>(r);
}

std::string ScaledToStr(double value, int dec) {
    if (dec < 0 || dec > 9 || !std::isfinite(value)) return {};
    float v = static_cast<float>(value);
    float shown = v / static_cast<float>(PowerOfTen(dec));
    if (!std::isfinite(shown)) return {};
    return FormatDecimal(shown, "0." + std::string(static_cast<std::size_t>(dec), '0'), gDecSep);
}

std::int32_t StrToScaledDec(std::string_view text, int dec, bool* valid) {
    bool ok = false;
    float f = StrToSng(text, &ok);
    if (ok && dec >= 0 && dec <= 9) {
        float product = f * static_cast<float>(PowerOfTen(dec));
        double r = RoundHalfEven(static_cast<double>(product));
        if (InInt32(r)) {
            if (valid) *valid = true;
            return static_cast<std::int32_t>(r);
        }
    }
    if (valid) *valid = false;
    return 0;
}

std::optional<std::int32_t> TypedScaled(std::string_view text) {
    bool valid = false;
    const std::int32_t value = StrToScaled(text, &valid);
    // Tells the two failures apart: at scale 1 "3000000000" is a number and gives nothing, while
    // "abc" gives 0.
    if (!valid && IsNumeric(text)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> TypedScaledDec(std::string_view text, int dec) {
    bool valid = false;
    const std::int32_t value = StrToScaledDec(text, dec, &valid);
    // A dec outside 0 to 9 fails too, so numeric text then gives nothing.
    if (!valid && IsNumeric(text)) return std::nullopt;
    return value;
}

double StrToDbl(std::string_view text, bool* valid) {
    double v = 0.0;
    bool ok = ParseLocaleNumber(text, v);
    if (valid) *valid = ok;
    return ok ? v : 0.0;
}

bool IsNumeric(std::string_view text) {
    bool numeric = false;
    StrToDbl(text, &numeric);
    return numeric;
}

float StrToSng(std::string_view text, bool* valid) {
    bool ok = false;
    double d = StrToDbl(text, &ok);
    // Tested before the cast, since converting a double beyond float's range is undefined.
    if (ok && std::abs(d) > std::numeric_limits<float>::max()) ok = false;
    if (valid) *valid = ok;
    return ok ? static_cast<float>(d) : 0.0f;
}

}  // namespace corvadet

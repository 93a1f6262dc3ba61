// Money values: integers scaled by 10^CurrencyDecimals, shown and typed as
// decimal text with the locale's decimal separator.
#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace corvadet {

// Decimal separator of the process locale ("," or "."), set by InitDecSep.
inline char gDecSep = '.';
// 10^CurrencyDecimals; 1 for 0 decimals.
inline std::int32_t glMoneyScale = 1;
// "0" for 0 decimals, else "0." and one zero per decimal.
inline std::string gMoneyMask = "0";

// gDecSep from the user's locale (the environment's LC_ALL / LC_NUMERIC / LANG).
void InitDecSep();
// gDecSep from `userLocale`: its decimal point when it is "," or ".", else ".".
void InitDecSep(const std::locale& userLocale);
// The start values: "." as separator, 0 decimals (scale 1, mask "0").
void ResetMoney();
// [Locale] CurrencyDecimals of the base folder's config.ini, -1 when absent.
int GetCurrencyDec();
// Applies n decimals and stores them in the base folder's config.ini.
void SetCurrencyDec(int n);
// At start: the config.ini value, else setup.ini's, else 0.
void InitCurrencyDec();

// value / glMoneyScale shown with gMoneyMask.
std::string ScaledToPriceStr(double value);
// The amount in `text` times glMoneyScale, rounded half to even; 0 when the text is no
// amount or the result leaves the 32-bit range. `valid` (when given) tells which.
std::int32_t StrToScaled(std::string_view text, bool* valid = nullptr);
// A typed amount about to be range-checked: StrToScaled's value, or nothing
// when the text is a number too large to convert (out of range, never the 0
// StrToScaled gives for it). Text that is no number, or empty, gives 0.
std::optional<std::int32_t> TypedScaled(std::string_view text);
// The same for StrToScaledDec.
std::optional<std::int32_t> TypedScaledDec(std::string_view text, int dec);
// A value with its own number of decimals, in single precision; "" when it cannot be shown.
std::string ScaledToStr(double value, int dec);
// The text times 10^dec in single precision, rounded half to even; 0 on failure.
std::int32_t StrToScaledDec(std::string_view text, int dec, bool* valid = nullptr);
// The text read as a number under the locale's separator; 0 when it is not a number.
// The other one of "," and "." may group the integer digits, in whole groups of three
// only: with "," as separator "1.250,5" is 1250.5, while "1.25" and "1.2.3" are no number.
double StrToDbl(std::string_view text, bool* valid = nullptr);
// The text, blanks around it ignored, is a number under the locale (StrToDbl takes it).
bool IsNumeric(std::string_view text);
float StrToSng(std::string_view text, bool* valid = nullptr);

}  // namespace corvadet

// Numbers read out of text: every rule the program reads a number by lives here,
// so that two readers of the same kind of value can never disagree. What happens
// to a value too large for its result is part of each name or signature: it
// saturates, wraps as a 32-bit profile read does, or gives the caller's default
// (or nothing at all).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvadet {

// --- Integers at the start of a text -------------------------------------------------
// An optional sign, then decimal digits; reading stops at the first other character,
// and a text that does not begin with a digit (after the sign) reads as 0. Blanks
// are not skipped: the profile and settings readers hand values over trimmed.

// Beyond the 64-bit range the value saturates at its limit, so a value too large
// for any member stays too large instead of wrapping into a small one.
std::int64_t LeadingIntSaturated(std::string_view text);

// The 32-bit value a profile read of the platform gives: saturated at 2^32 - 1,
// then wrapped into 32 bits ("4294967295" reads as -1, "99999999999" as -1 too).
std::int32_t LeadingIntWrapped32(std::string_view text);

// The leading integer when it lies within lo..hi, else `def`.
std::int64_t LeadingIntOrDefault(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t def);

// --- Decimal numbers at the start of a text ------------------------------------------
// Blanks, tabs and line breaks are ignored anywhere in the number, as the register
// files' readers always did; then an optional sign, digits, an optional "." and
// more digits, an optional exponent ("e" or "d"). Reading stops at the first other
// character.

// The leading number; 0 when the text does not start with one, and 0 when it is too
// large for a double ("1e999").
double Val(std::string_view text);

// The leading number rounded half to even when it lies within lo..hi, else `def`: a
// number from a file must not be narrowed into a field it does not fit. A number too
// large for a double gives `def`, not Val's 0.
int ValInt(std::string_view text, int lo, int hi, int def);

// The same with nothing in place of a default.
std::optional<int> ValIntWithin(std::string_view text, int lo, int hi);

// --- A whole text that is one number -------------------------------------------------

struct NumberSyntax {
    char decimalSep = '.';
    char groupSep = '\0';  // '\0': no grouping separator
    bool exponent = false;  // "e" and digits after the number
};

// The text, blanks around it allowed, read as one number under `syntax`: an optional
// sign, digits, the decimal separator and decimals, an optional exponent. Grouping
// separators are taken only between whole groups of three digits before the decimal
// separator ("1.234.567,5"; never "1.25" nor "1.2.3"). Nothing when the text is not
// such a number or its value is too large for a double.
std::optional<double> WholeTextNumber(std::string_view text, NumberSyntax syntax);

}  // namespace corvadet

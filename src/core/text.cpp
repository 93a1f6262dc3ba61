/*
 * Formats numbers and trims, pads and compares byte strings, keeping no state between calls.
 * Digits come from std::to_chars, so the locale's decimal separator plays no part; FormatDecimal
 * puts in the caller's separator at the end. Text results are new strings, except that TrimView
 * returns a view into the caller's buffer, which must outlive it.
 */
#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace corvadet {

std::string Format(std::int64_t value, std::string_view mask) {
    std::size_t width = 0;
    for (char c : mask)
        if (c == '0') ++width;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also handles the lowest 64-bit value, whose magnitude does
    // not fit std::int64_t.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    std::string out;
    out.reserve((negative ? 1 : 0) + std::max(width, count));
    if (negative) out += '-';
    if (count < width) out.append(width - count, '0');
    out.append(digits, count);
    return out;
}

std::string FormatDecimal(double value, std::string_view mask, char decSep) {
    std::size_t point = mask.find('.');
    int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
    if (!std::isfinite(value)) return {};
    // Half away from zero at the last shown digit; the small nudge absorbs the binary
    // error of values such as 0.125 that are exact halves in decimal.
    double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // At two decimals 1.005 scales to about 100.49999999999999; the nudge of about 1e-13 lifts it
    // over the half, so it rounds to 101 and shows as "1.01".
    double rounded = std::round(scaled + (scaled >= 0 ? 1 : -1) * std::abs(scaled) * 1e-15);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded / scale, std::chars_format::fixed, decimals);
    // A number too long for buf gives an empty string, as NaN and the infinities do.
    if (ec != std::errc()) return {};
    std::string out(buf, end);
    // At two decimals -0.004 comes out as "-0.00" and loses its sign here, while "-0.50" keeps it
    // because of the 5.
    if (out == "-0" || out.rfind("-0.", 0) == 0) {
        bool allZero = true;
        for (char c : out.substr(1))
            if (c != '0' && c != '.') allZero = false;
        if (allZero) out.erase(0, 1);
    }
    if (point != std::string_view::npos) {
        // With no decimals to_chars prints no point, so the mask "0." needs one added for the
        // replacement below.
        if (decimals == 0) out += '.';
        std::size_t dot = out.find('.');
        if (dot != std::string::npos) out[dot] = decSep;
    }
    return out;
}

std::string LTrim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return std::string(s);
}

std::string RTrim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string PadRight(std::string_view s, std::size_t width, char fill) {
    std::string out(s.substr(0, width));
    out.append(width - out.size(), fill);
    return out;
}

std::string PadLeft(std::string_view s, std::size_t width, char fill) {
    // The cut keeps the leading characters even though the field is right-aligned: "12345" at
    // width 3 gives "123". It also keeps width - out.size() from wrapping below zero.
    std::string out(s.substr(0, width));
    out.insert(0, width - out.size(), fill);
    return out;
}

// std::nearbyint follows the current rounding mode; halves go to even in the default one.
double RoundHalfEven(double value) { return std::nearbyint(value); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Bytes from 0x80 up must match exactly, so accented letters that differ in case are
        // unequal.
        if (x < 0x80 && y < 0x80 ? std::tolower(x) != std::tolower(y) : x != y) return false;
    }
    return true;
}

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace corvadet

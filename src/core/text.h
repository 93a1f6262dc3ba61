// Small text helpers with the behaviour the register files and the wire were
// defined with: zero-padded masks, trimming, fixed-width fields and
// round-half-to-even. Data are bytes (Windows-1252). Numbers are read out of
// text by platform/numparse.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvadet {

// The line end of every record, log line and settings line the program writes.
inline constexpr std::string_view kCrLf = "\r\n";

// Formats an integer with a mask of zeros: Format(5, "000") == "005", Format(-5, "000") == "-005",
// Format(1234, "00") == "1234", Format(0, "0") == "0".
std::string Format(std::int64_t value, std::string_view mask);

// Formats with a "0", "0.0", "0.00"... mask, `decSep` standing for the point; rounding
// half away from zero at the last shown digit. The mask "0." shows no decimals but
// keeps the separator ("12.").
std::string FormatDecimal(double value, std::string_view mask, char decSep);

// Blanks (spaces only) removed on the left, the right or both.
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);
// Trim without a copy: the part of `s` between its blanks.
std::string_view TrimView(std::string_view s);

// Fixed-width fields: cut to `width`, padded with `fill` on the right (left-aligned)
// or on the left (right-aligned).
std::string PadRight(std::string_view s, std::size_t width, char fill = ' ');
std::string PadLeft(std::string_view s, std::size_t width, char fill = ' ');

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// ASCII case-insensitive comparison (names of sections, keys, tokens).
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view s);

}  // namespace corvadet

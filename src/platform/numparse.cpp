#include "platform/numparse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace corvadet {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number already in the fixed form (an optional sign, digits, "." and digits,
// "e" and an exponent), read the same under every locale: the C library's
// strtod follows LC_NUMERIC, which the toolkit sets from the environment, and
// would stop at the "." under a locale with a decimal comma. A value too large
// for a double is +-inf, one too small +-0, as strtod gives them.
double ReadFixedForm(std::string_view plain) {
    bool negative = false;
    if (!plain.empty() && (plain.front() == '+' || plain.front() == '-')) {
        negative = plain.front() == '-';
        plain.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Which way it left the range: the power of ten of its first significant digit.
        std::int64_t power = 0;
        bool significant = false;
        std::size_t i = 0;
        for (; i < plain.size() && IsDigit(plain[i]); ++i) {
            if (plain[i] != '0') significant = true;
            if (significant) ++power;
        }
        if (i < plain.size() && plain[i] == '.') {
            for (++i; i < plain.size() && IsDigit(plain[i]) && !significant; ++i) {
                if (plain[i] != '0') significant = true;
                else --power;
            }
            while (i < plain.size() && IsDigit(plain[i])) ++i;
        }
        if (i < plain.size() && (plain[i] == 'e' || plain[i] == 'E')) {
            // Held far inside 64 bits, far beyond any double's range.
            constexpr std::int64_t kFar = 1'000'000'000;
            power += std::clamp<std::int64_t>(LeadingIntSaturated(plain.substr(i + 1)), -kFar, kFar);
        }
        value = power > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end == plain.data()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

// The leading number in the fixed form: +-inf when it is too large for a double.
double LeadingDecimal(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        compact += c;
    }
    std::size_t i = 0;
    std::string num;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) num += compact[i++];
    std::size_t digits = 0;
    while (i < compact.size() && IsDigit(compact[i])) num += compact[i++], ++digits;
    if (i < compact.size() && compact[i] == '.') {
        num += compact[i++];
        while (i < compact.size() && IsDigit(compact[i])) num += compact[i++], ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' || compact[i] == 'D')) {
        std::string exp = "e";
        std::size_t j = i + 1;
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exp += compact[j++];
        std::size_t expDigits = 0;
        while (j < compact.size() && IsDigit(compact[j])) exp += compact[j++], ++expDigits;
        if (expDigits > 0) num += exp;
    }
    return ReadFixedForm(num);
}

// The integer digits of a whole-text number, grouping separators taken out. False
// when a separator stands anywhere but between whole groups of three digits.
bool TakeIntegerDigits(std::string_view s, std::size_t& i, char groupSep, std::string& plain, std::size_t& digits) {
    bool grouped = false;
    std::size_t group = 0;  // digits since the start or the last separator
    while (i < s.size()) {
        if (IsDigit(s[i])) {
            plain += s[i++];
            ++group;
            ++digits;
        } else if (groupSep != '\0' && s[i] == groupSep) {
            // The first group has one to three digits, every later one exactly three.
            if (grouped ? group != 3 : (group == 0 || group > 3)) return false;
            grouped = true;
            group = 0;
            ++i;
        } else {
            break;
        }
    }
    return !grouped || group == 3;
}

}  // namespace

std::int64_t LeadingIntSaturated(std::string_view text) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t n = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int d = text[i] - '0';
        n = n > (kMax - d) / 10 ? kMax : n * 10 + d;
    }
    return negative ? -n : n;
}

std::int32_t LeadingIntWrapped32(std::string_view text) {
    constexpr std::int64_t kAllBits = 0xFFFFFFFFLL;
    std::int64_t n = LeadingIntSaturated(text);
    if (n > kAllBits) n = kAllBits;
    if (n < -kAllBits) n = -kAllBits;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

std::int64_t LeadingIntOrDefault(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t def) {
    const std::int64_t n = LeadingIntSaturated(text);
    return n >= lo && n <= hi ? n : def;
}

double Val(std::string_view text) {
    const double v = LeadingDecimal(text);
    return std::isfinite(v) ? v : 0.0;
}

int ValInt(std::string_view text, int lo, int hi, int def) {
    return ValIntWithin(text, lo, hi).value_or(def);
}

std::optional<int> ValIntWithin(std::string_view text, int lo, int hi) {
    // Plain digits, what nearly every number field of a file or a frame holds, read
    // without the copies the general reading makes: nine digits always fit an int,
    // and the general reading gives the same value for them.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); })) {
        int v = 0;
        for (char c : text) v = v * 10 + (c - '0');
        if (v < lo || v > hi) return std::nullopt;
        return v;
    }
    // A number too large to read ("1e999") lies outside every range; Val's 0 would not.
    const double v = std::nearbyint(LeadingDecimal(text));
    if (!std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<double> WholeTextNumber(std::string_view text, NumberSyntax syntax) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    std::size_t digits = 0;
    if (!TakeIntegerDigits(text, i, syntax.groupSep, plain, digits)) return std::nullopt;
    if (i < text.size() && text[i] == syntax.decimalSep) {
        plain += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) plain += text[i++], ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (syntax.exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string exp = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        if (j >= text.size() || !IsDigit(text[j])) return std::nullopt;
        while (j < text.size() && IsDigit(text[j])) exp += text[j++];
        plain += exp;
        i = j;
    }
    if (i != text.size()) return std::nullopt;
    const double v = ReadFixedForm(plain);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace corvadet

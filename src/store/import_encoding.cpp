#include "store/import_encoding.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace corvadet {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The characters of Windows-1252's bytes 0x80 to 0x9F (0: the byte is undefined).
// Every other byte is the code point of its own value.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80 € . ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88 ˆ ‰ Š ‹ Œ . Ž .
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90 . ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98 ˜ ™ š › œ . ž Ÿ
};

// The Windows-1252 byte of a code point; -1 when the code page lacks it.
int Windows1252Byte(std::uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    if (cp < 0xA0) return -1;  // C1 controls: those bytes hold other characters
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

struct Decoded {
    std::uint32_t codePoint = 0;
    std::size_t length = 0;  // 0: the bytes at that place are not UTF-8
};

bool InRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// The character that starts at `at` (a byte from 0x80), read strictly: no
// overlong form, no surrogate, nothing above U+10FFFF, no sequence cut short.
Decoded DecodeAt(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return {};
    }
    if (s.size() - at < length || !InRange(byte(1), low, high)) return {};
    std::uint32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (k > 1 && !InRange(byte(k), 0x80, 0xBF)) return {};
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    return {cp, length};
}

// The bytes to name where a file is not UTF-8: the byte that starts the fault
// and the continuation bytes that follow it, as far as a character reaches.
std::string BytesNotUtf8(std::string_view s, std::size_t at) {
    std::size_t end = at + 1;
    while (end < s.size() && end - at < 4 && InRange(static_cast<unsigned char>(s[end]), 0x80, 0xBF)) ++end;
    return std::string(s.substr(at, end - at));
}

ImportEncoding Refusal(ImportEncodingProblem problem, std::int32_t line, std::string bytes, std::uint32_t cp) {
    ImportEncoding result;
    result.ok = false;
    result.utf8 = true;
    result.line = line;
    result.character = std::move(bytes);
    result.problem = problem;
    result.codePoint = cp;
    return result;
}

}  // namespace

ImportEncoding ImportBytesToAnsi(std::string& bytes) {
    const std::string_view in = bytes;
    const bool mark = in.starts_with(kByteOrderMark);
    const std::size_t start = mark ? kByteOrderMark.size() : 0;
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    const std::size_t first = static_cast<std::size_t>(std::find_if(in.begin() + start, in.end(), high) - in.begin());
    // Pure ASCII is the same in either code page: nothing to do.
    if (!mark && first == in.size()) return {};

    std::int32_t line = 1 + static_cast<std::int32_t>(std::count(in.begin() + start, in.begin() + first, '\n'));
    std::string out;
    out.reserve(in.size());
    out.append(in.substr(start, first - start));
    ImportEncoding unmapped;  // the first character Windows-1252 lacks, if any
    for (std::size_t at = first; at < in.size();) {
        const char c = in[at];
        if (!high(c)) {
            out.push_back(c);
            if (c == '\n') ++line;
            ++at;
            continue;
        }
        const Decoded d = DecodeAt(in, at);
        if (d.length == 0) {
            // Without the mark, bytes that are not UTF-8 say the file is in
            // the code page already (a Windows editor's file): taken as it is.
            if (!mark) return {};
            return Refusal(ImportEncodingProblem::kNotUtf8, line, BytesNotUtf8(in, at), 0);
        }
        const int ansi = Windows1252Byte(d.codePoint);
        if (ansi >= 0) {
            out.push_back(static_cast<char>(ansi));
        } else if (unmapped.ok) {
            unmapped = Refusal(ImportEncodingProblem::kUnmappedCharacter, line, std::string(in.substr(at, d.length)),
                               d.codePoint);
            // A file with the mark is UTF-8 whatever follows; one without is
            // UTF-8 only if all of it is, so the rest is still read.
            if (mark) return unmapped;
        }
        at += d.length;
    }
    if (!unmapped.ok) return unmapped;
    bytes.swap(out);
    ImportEncoding result;
    result.utf8 = true;
    return result;
}

std::string DescribeUnmappedCharacter(const ImportEncoding& result) {
    std::string what = "line " + std::to_string(result.line) + " holds ";
    char hex[16];
    if (result.problem == ImportEncodingProblem::kNotUtf8) {
        what += result.character.size() == 1 ? "the byte" : "the bytes";
        for (const char c : result.character) {
            std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(c));
            what += hex;
        }
        return what + (result.character.size() == 1 ? ", which is" : ", which are") +
               " not UTF-8, though the file begins with a UTF-8 byte-order mark";
    }
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(result.codePoint));
    what += "the character ";
    // A control character is named by its number alone: shown as it is it
    // would act on the terminal or the log instead of being read.
    if (result.codePoint >= 0xA0) what += "\"" + result.character + "\" (" + hex + ")";
    else what += hex;
    return what + ", which the register's character set (Windows-1252) lacks";
}

}  // namespace corvadet

/*
 * Converts between Windows-1252 bytes and Unicode with one table for 0x80 to 0x9F; other bytes
 * equal their code points. ToByte searches the table that ToQt indexes, so every byte comes back
 * unchanged.
 */
#include "ui/core/qtext.h"

#include <QList>

#include <array>

namespace corvadet::ui {

namespace {

// Characters of bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char ToByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The euro sign, 0x20AC, is entry 0 and gives byte 0x80.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

QString ToQt(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) {
        // Where char is signed, 0xE9 would otherwise be negative and miss its code point.
        const auto u = static_cast<unsigned char>(b);
        const char32_t c = (u >= 0x80 && u <= 0x9F) ? kHighControls[u - 0x80] : u;
        text.append(QChar(static_cast<char16_t>(c)));
    }
    return text;
}

std::string FromQt(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // UCS-4 joins surrogate pairs, so an emoji becomes one "?", not two.
    for (const uint c : text.toUcs4()) bytes.push_back(ToByte(static_cast<char32_t>(c)));
    return bytes;
}

}  // namespace corvadet::ui

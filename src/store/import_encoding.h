// The encoding of an import file. Records are 8-bit text in the register's
// code page (Windows-1252); a Linux shop's editors, awk and spreadsheets write
// UTF-8, where an accented letter is two bytes. Such a file is turned into
// Windows-1252 once, as it is read, so that widths count characters and the
// register prints the letter the shop typed.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet {

// Why a file read as UTF-8 cannot become Windows-1252.
enum class ImportEncodingProblem : std::uint8_t {
    kNone,
    kUnmappedCharacter,  // a character Windows-1252 lacks
    kNotUtf8,            // bytes that are not UTF-8, in a file whose byte-order mark says it is
};

// What became of an import file's bytes.
struct ImportEncoding {
    bool ok = true;          // false: the file cannot be turned into Windows-1252 (see `problem`)
    bool utf8 = false;       // the file was read as UTF-8 and turned into Windows-1252
    std::int32_t line = 0;   // when !ok: the line (from 1) that holds the offending bytes
    std::string character;   // when !ok: that character as the file wrote it (its UTF-8 bytes),
                             // or, for kNotUtf8, the bytes that are not UTF-8
    ImportEncodingProblem problem = ImportEncodingProblem::kNone;
    std::uint32_t codePoint = 0;  // kUnmappedCharacter: the character's code point
};

// Turns `bytes`, a whole import file, into Windows-1252 in place. A file that
// begins with a UTF-8 byte-order mark, or that is valid UTF-8 holding a
// multi-byte sequence, is read as UTF-8 (the mark dropped); any other file is
// left byte for byte as it is. When a character has no Windows-1252 byte, or a
// file with the mark holds bytes that are not UTF-8, `bytes` is left as it was
// and the result says what on which line.
[[nodiscard]] ImportEncoding ImportBytesToAnsi(std::string& bytes);

// Why a file whose conversion failed is refused, in words that name the line
// and the character.
std::string DescribeUnmappedCharacter(const ImportEncoding& result);

}  // namespace corvadet

#include "store/import_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace corvadet {
namespace {

const std::string kMark = "\xEF\xBB\xBF";

// What a file becomes: its Windows-1252 bytes, written here byte by byte.
TEST(ImportBytesToAnsiTest, TurnsAUtf8FileIntoWindows1252AndLeavesAnyOtherAsItIs) {
    struct Case {
        const char* name;
        std::string file;
        std::string expected;
        bool utf8;
    } cases[] = {
        {"ASCII", "01CAFFE\r\n02TEA\r\n", "01CAFFE\r\n02TEA\r\n", false},
        {"Windows-1252 already (a lone C8 is not UTF-8)", "01CAFF\xC8\r\n02\x80 1\r\n", "01CAFF\xC8\r\n02\x80 1\r\n",
         false},
        {"Windows-1252 that looks like UTF-8 at first, then is not", "\xC3\x88\r\n\xC8\r\n", "\xC3\x88\r\n\xC8\r\n",
         false},
        {"UTF-8: one character a byte", "01CAFF\xC3\x88  \r\n02T\xC3\xA8\r\n", "01CAFF\xC8  \r\n02T\xE8\r\n", true},
        {"UTF-8: the special characters and the ends of the range",
         "\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC3\xBF\xC2\xA0\r\n", "\x80\x8A\x9F\xFF\xA0\r\n", true},
        {"UTF-8, the last line without its line end", "A\r\nCAFF\xC3\x88", "A\r\nCAFF\xC8", true},
        {"byte-order mark, ASCII after it", kMark + "01CAFFE\r\n", "01CAFFE\r\n", true},
        {"byte-order mark, accents after it", kMark + "01CAFF\xC3\x88\r\n", "01CAFF\xC8\r\n", true},
        {"byte-order mark alone", kMark, "", true},
    };
    for (const Case& c : cases) {
        std::string bytes = c.file;
        const ImportEncoding result = ImportBytesToAnsi(bytes);
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.utf8, c.utf8) << c.name;
        EXPECT_EQ(bytes, c.expected) << c.name;
    }
}

// A character Windows-1252 lacks, or bytes that are not UTF-8 after the mark,
// refuse the file: the bytes stay as they were, the words name line and bytes.
TEST(ImportBytesToAnsiTest, RefusesWhatWindows1252CannotHoldNamingTheLine) {
    struct Case {
        const char* name;
        std::string file;
        std::int32_t line;
        std::string words;
    } cases[] = {
        {"o with double acute", "01CAFF\xC3\x88\r\n02A\r\n03B\xC5\x91\r\n",  // ő
         3, "line 3 holds the character \"\xC5\x91\" (U+0151), which the register's character set (Windows-1252) lacks"},
        {"an arrow, with the mark", kMark + "\xE2\x86\x92\r\n",  // →
         1, "line 1 holds the character \"\xE2\x86\x92\" (U+2192), which the register's character set (Windows-1252) lacks"},
        {"an emoji after LF-ended lines", "A\nB\n\xF0\x9F\x98\x80\n",
         3, "line 3 holds the character \"\xF0\x9F\x98\x80\" (U+1F600), which the register's character set (Windows-1252) lacks"},
        {"a control character Windows-1252 has no byte for", "\xC3\xA8\r\n\xC2\x81\r\n",
         2, "line 2 holds the character U+0081, which the register's character set (Windows-1252) lacks"},
        {"the first of two", "\xC5\x91\r\n\xE2\x86\x92\r\n",
         1, "line 1 holds the character \"\xC5\x91\" (U+0151), which the register's character set (Windows-1252) lacks"},
        {"a Windows-1252 byte after the mark", kMark + "A\r\nCAFF\xC8\r\n",
         2, "line 2 holds the byte C8, which is not UTF-8, though the file begins with a UTF-8 byte-order mark"},
        {"a sequence cut short after the mark", kMark + "\xE2\x82x\r\n",
         1, "line 1 holds the bytes E2 82, which are not UTF-8, though the file begins with a UTF-8 byte-order mark"},
        {"an overlong form after the mark", kMark + "\r\n\r\n\xC0\xAF\r\n",
         3, "line 3 holds the bytes C0 AF, which are not UTF-8, though the file begins with a UTF-8 byte-order mark"},
        {"a surrogate after the mark", kMark + "\xED\xA0\x80\r\n",
         1, "line 1 holds the bytes ED A0 80, which are not UTF-8, though the file begins with a UTF-8 byte-order mark"},
        {"above U+10FFFF after the mark", kMark + "\xF4\x90\x80\x80\r\n",
         1, "line 1 holds the bytes F4 90 80 80, which are not UTF-8, though the file begins with a UTF-8 byte-order mark"},
        {"the file ends within a character after the mark", kMark + "A\r\n\xC3",
         2, "line 2 holds the byte C3, which is not UTF-8, though the file begins with a UTF-8 byte-order mark"},
    };
    for (const Case& c : cases) {
        std::string bytes = c.file;
        const ImportEncoding result = ImportBytesToAnsi(bytes);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        EXPECT_EQ(DescribeUnmappedCharacter(result), c.words) << c.name;
        EXPECT_EQ(bytes, c.file) << c.name;
    }
}

// Without the mark a file is UTF-8 only if all of it is: forms a strict reader
// rejects make it a Windows-1252 file, taken byte for byte, even where a
// character before them would have had no Windows-1252 byte.
TEST(ImportBytesToAnsiTest, AFileNotWhollyUtf8IsTakenByteForByte) {
    const std::string files[] = {
        "\xC3\xA8\xC0\xAF\r\n",          // an overlong "/"
        "\xC3\xA8\xED\xA0\x80\r\n",      // a surrogate
        "\xC3\xA8\xF4\x90\x80\x80\r\n",  // above U+10FFFF
        "\xC3\xA8\xE2\x82\r\n",          // a character cut short by the line end
        "\xC5\x91\r\n\xC8\r\n",          // "ő", then a Windows-1252 È
        "\xC3\xA8\x80\r\n",              // a continuation byte alone
    };
    for (const std::string& file : files) {
        std::string bytes = file;
        const ImportEncoding result = ImportBytesToAnsi(bytes);
        EXPECT_TRUE(result.ok);
        EXPECT_FALSE(result.utf8);
        EXPECT_EQ(bytes, file);
    }
}

}  // namespace
}  // namespace corvadet

/*
 * Checks the record length read off a file's first line, and how an empty or absent file differs
 * from one that gives no length.
 */
#include "store/reclen.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvadet {
namespace {

TEST(GetFileRecLenTest, MeasuresTheFirstLine) {
    test::TempDir dir;
    // The length includes CR LF, so 87 + 2 = 89. A line without an end gives -1, and so does a
    // 40000-character line that has one.
    struct Case {
        const char* name;
        std::string bytes;
        int expected;
    } cases[] = {
        {"plu.txt", std::string(87, 'x') + "\r\n" + std::string(87, 'y') + "\r\n", 89},
        {"old.txt", std::string(76, 'x') + "\r\n", 78},
        {"nocr.txt", std::string(100, 'x'), -1},
        {"empty.txt", "", 0},
        {"longline.txt", std::string(40000, 'x') + "\r\n", -1},
    };
    for (const auto& c : cases) {
        test::WriteFile(dir / c.name, c.bytes);
        EXPECT_EQ(GetFileRecLen(dir / c.name), c.expected) << c.name;
    }
    EXPECT_EQ(GetFileRecLen(dir / "missing.txt"), 0);
    // A folder cannot be read: not taken for an empty file.
    std::filesystem::create_directory(dir / "folder.txt");
    EXPECT_EQ(GetFileRecLen(dir / "folder.txt"), -1);
}

}  // namespace
}  // namespace corvadet

// Converted records written in the order the searches of a table file need:
// codes compared as unsigned bytes, a code before any longer code it begins,
// equal codes in the order added, nothing dropped.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/sorted_records.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

// Records of 6 bytes: a 4-byte code, a tag, a line end.
std::string Rec(const std::string& code, char tag) { return code + tag + "\n"; }

struct Case {
    const char* what;
    bool trimmed;
    std::vector<std::string> added;
    std::vector<std::string> expected;
};

TEST(SortedRecords, CodesInByteOrderEqualCodesAsAdded) {
    const std::string nul("12\0 ", 4);
    const std::vector<Case> cases = {
        {"right-aligned codes as stored", false,
         {Rec("  10", 'a'), Rec("   9", 'b'), Rec(" 100", 'c')},
         {Rec("   9", 'b'), Rec("  10", 'a'), Rec(" 100", 'c')}},
        {"the same codes without their blanks", true,
         {Rec("  10", 'a'), Rec("   9", 'b'), Rec(" 100", 'c')},
         {Rec("  10", 'a'), Rec(" 100", 'c'), Rec("   9", 'b')}},
        {"bytes above 127 after the letters", false,
         {Rec("\xE9" "AB ", 'a'), Rec("ZZZ ", 'b'), Rec("AAA ", 'c')},
         {Rec("AAA ", 'c'), Rec("ZZZ ", 'b'), Rec("\xE9" "AB ", 'a')}},
        {"a code before the longer ones it begins, even with a zero byte", true,
         {Rec("12\x01 ", 'a'), Rec(nul, 'b'), Rec("12  ", 'c')},
         {Rec("12  ", 'c'), Rec(nul, 'b'), Rec("12\x01 ", 'a')}},
        {"a zero byte before a blank when stored", false,
         {Rec("12  ", 'a'), Rec(nul, 'b')},
         {Rec(nul, 'b'), Rec("12  ", 'a')}},
        {"equal codes keep their order", false,
         {Rec("  10", 'a'), Rec("   9", 'b'), Rec("  10", 'c'), Rec("  10", 'd')},
         {Rec("   9", 'b'), Rec("  10", 'a'), Rec("  10", 'c'), Rec("  10", 'd')}},
    };
    for (const Case& c : cases) {
        SortedRecords records(6, 0, 4, c.trimmed);
        for (const std::string& r : c.added) records.Add(r);
        test::TempDir dir;
        platform::AtomicFileWriter out(dir / "t.txt");
        ASSERT_TRUE(records.WriteTo(out)) << c.what;
        ASSERT_TRUE(out.Commit()) << c.what;
        std::string expected;
        for (const std::string& r : c.expected) expected += r;
        EXPECT_EQ(test::ReadFile(dir / "t.txt"), expected) << c.what;
    }
}

// More records than one piece of the writer, in reverse: all of them, in order.
TEST(SortedRecords, ALargeTableWhole) {
    constexpr int kCount = 20000;
    SortedRecords records(6, 0, 4, false);
    records.Reserve(kCount);
    for (int i = kCount - 1; i >= 0; --i) {
        const std::string code = std::to_string(i % 10000);
        records.Add(Rec(std::string(4 - code.size(), ' ') + code, i < 10000 ? 'a' : 'b'));
    }
    test::TempDir dir;
    platform::AtomicFileWriter out(dir / "t.txt");
    ASSERT_TRUE(records.WriteTo(out));
    ASSERT_TRUE(out.Commit());
    std::string expected;
    for (int i = 0; i < 10000; ++i) {
        const std::string code = std::to_string(i);
        const std::string padded = std::string(4 - code.size(), ' ') + code;
        expected += Rec(padded, 'b') + Rec(padded, 'a');
    }
    EXPECT_EQ(test::ReadFile(dir / "t.txt"), expected);
}

}  // namespace
}  // namespace corvadet

#include "core/text.h"

#include <gtest/gtest.h>

#include <string>

namespace corvadet {
namespace {

TEST(TextTest, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"123abc", 123}, {"  -4.5x", -4.5}, {"abc", 0}, {"", 0}, {"1 2 3", 123}, {"0012", 12}, {"1e3", 1000}, {".5", 0.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

// A number read from a damaged file must not land in a field it does not fit: a
// leading number too large for a double counts as out of range, not as 0.
TEST(TextTest, ValIntKeepsOnlyNumbersThatFit) {
    const std::string tooLong(400, '9');
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"7", 7},   {" 15 ", 15},    {"16", -1},         {"-1", -1},          {"2.5", 2},
                 {"abc", 0}, {"", 0},         {"99999999999", -1}, {"1e999", -1},       {"-1e999", -1},
                 {"1e-999", 0}, {tooLong.c_str(), -1}};
    for (const auto& c : cases) EXPECT_EQ(ValInt(c.text, 0, 15, -1), c.expected) << c.text;
}

TEST(TextTest, FormatMasksAndFields) {
    EXPECT_EQ(Format(5, "000"), "005");
    EXPECT_EQ(Format(-5, "000"), "-005");
    EXPECT_EQ(Format(1234, "00"), "1234");
    EXPECT_EQ(Format(0, "0"), "0");
    EXPECT_EQ(FormatDecimal(10.5, "0.00", ','), "10,50");
    EXPECT_EQ(FormatDecimal(0.125, "0.00", '.'), "0.13");
    EXPECT_EQ(FormatDecimal(12.4, "0.", '.'), "12.");
    EXPECT_EQ(FormatDecimal(-0.001, "0.00", '.'), "0.00");
    EXPECT_EQ(PadRight("abc", 5), "abc  ");
    EXPECT_EQ(PadRight("abcdef", 3), "abc");
    EXPECT_EQ(PadLeft("12", 4, '0'), "0012");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_TRUE(EqualsNoCase("Casse", "cASSE"));
    EXPECT_FALSE(EqualsNoCase("\xE8", "\xC8"));
}

}  // namespace
}  // namespace corvadet

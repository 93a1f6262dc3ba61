/*
 * Pins the exact results of the text helpers: number masks, padding, trimming, rounding and
 * case-blind comparison.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>

namespace corvadet {
namespace {

TEST(TextTest, FormatMasksAndFields) {
    EXPECT_EQ(Format(5, "000"), "005");
    EXPECT_EQ(Format(-5, "000"), "-005");
    EXPECT_EQ(Format(1234, "00"), "1234");
    EXPECT_EQ(Format(0, "0"), "0");
    EXPECT_EQ(FormatDecimal(10.5, "0.00", ','), "10,50");
    // FormatDecimal takes this exact half up, while RoundHalfEven below takes 2.5 down to 2.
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
    // Bytes above ASCII are not folded, so these two differ.
    EXPECT_FALSE(EqualsNoCase("\xE8", "\xC8"));
}

}  // namespace
}  // namespace corvadet

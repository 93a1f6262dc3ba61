// Every rule numbers are read by: what each reader takes, and what a value too
// large for its result becomes.
#include "platform/numparse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace corvadet {
namespace {

TEST(NumParseTest, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"123abc", 123}, {"  -4.5x", -4.5}, {"abc", 0}, {"", 0}, {"1 2 3", 123}, {"0012", 12}, {"1e3", 1000}, {".5", 0.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

// A number read from a damaged file must not land in a field it does not fit: a
// leading number too large for a double counts as out of range, not as 0.
TEST(NumParseTest, ValIntKeepsOnlyNumbersThatFit) {
    const std::string tooLong(400, '9');
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"7", 7},   {" 15 ", 15},    {"16", -1},         {"-1", -1},          {"2.5", 2},
                 {"abc", 0}, {"", 0},         {"99999999999", -1}, {"1e999", -1},       {"-1e999", -1},
                 {"1e-999", 0}, {tooLong.c_str(), -1}};
    for (const auto& c : cases) EXPECT_EQ(ValInt(c.text, 0, 15, -1), c.expected) << c.text;
}

// Leading integers: reading stops at the first non-digit; past the end of the range
// each reader does what its name says.
TEST(NumParseTest, LeadingIntegersSaturateWrapOrDefaultAsNamed) {
    const std::string huge(40, '9');
    struct Case {
        std::string text;
        std::int64_t saturated;
        std::int32_t wrapped32;
        std::int64_t orDefault;  // within -32768..32767, else 99
    } cases[] = {
        {"12abc", 12, 12, 12},
        {"-7", -7, -7, -7},
        {"+5", 5, 5, 5},
        {"abc", 0, 0, 0},
        {"- 3", 0, 0, 0},
        {" 3", 0, 0, 0},  // blanks are the caller's to trim
        {"32767", 32767, 32767, 32767},
        {"32768", 32768, 32768, 99},
        {"-32769", -32769, -32769, 99},
        {"4294967295", 4294967295LL, -1, 99},
        {"4294967296", 4294967296LL, -1, 99},  // saturated at 2^32 - 1 before the wrap
        {"2147483648", 2147483648LL, INT32_MIN, 99},
        {huge, INT64_MAX, -1, 99},
        {"-" + huge, -INT64_MAX, 1, 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingIntSaturated(c.text), c.saturated) << c.text;
        EXPECT_EQ(LeadingIntWrapped32(c.text), c.wrapped32) << c.text;
        EXPECT_EQ(LeadingIntOrDefault(c.text, INT16_MIN, INT16_MAX, 99), c.orDefault) << c.text;
    }
}

TEST(NumParseTest, ValIntWithinGivesNothingForWhatDoesNotFit) {
    EXPECT_EQ(ValIntWithin("12.5", 0, 15), 12);
    EXPECT_EQ(ValIntWithin("16", 0, 15), std::nullopt);
    EXPECT_EQ(ValIntWithin("1e999", INT32_MIN, INT32_MAX), std::nullopt);
    EXPECT_EQ(ValIntWithin("-2147483648", INT32_MIN, INT32_MAX), INT32_MIN);
    // Plain digits up to the widest that always fits, and the bounds around them.
    EXPECT_EQ(ValIntWithin("000000007", 0, 9), 7);
    EXPECT_EQ(ValIntWithin("999999999", 0, INT32_MAX), 999999999);
    EXPECT_EQ(ValIntWithin("999999999", 0, 99999999), std::nullopt);
    EXPECT_EQ(ValIntWithin("5", 6, 9), std::nullopt);
    EXPECT_EQ(ValIntWithin("2147483647", 0, INT32_MAX), INT32_MAX);
    EXPECT_EQ(ValIntWithin("2147483648", 0, INT32_MAX), std::nullopt);
    EXPECT_EQ(ValIntWithin("1 2", 0, 99), 12);
}

// A whole text is one number or none: no trailing text, the separators of its syntax only.
TEST(NumParseTest, WholeTextNumberTakesOnlyItsSyntax) {
    const NumberSyntax plain{};
    const NumberSyntax comma{',', '.', true};
    struct Case {
        const char* text;
        NumberSyntax syntax;
        std::optional<double> expected;
    } cases[] = {
        {" 12 ", plain, 12},        {"-1.5", plain, -1.5},    {".5", plain, 0.5},      {"5.", plain, 5},
        {"1e2", plain, {}},         {"1.2.3", plain, {}},     {"12x", plain, {}},      {"", plain, {}},
        {"+", plain, {}},           {"1 2", plain, {}},       {"1,000", plain, {}},
        {"1e2", comma, 100},        {"1e", comma, {}},        {"1.000", comma, 1000},  {"12.345.678,25", comma, 12345678.25},
        {"1.00", comma, {}},        {"1000.000", comma, {}},  {"1..000", comma, {}},  {"1.000.", comma, {}},
        {"1,000.5", comma, {}},     {"1e999", comma, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeTextNumber(c.text, c.syntax), c.expected) << c.text;
}

}  // namespace
}  // namespace corvadet

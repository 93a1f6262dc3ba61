// The number readers under a user locale with a decimal comma. The toolkit's
// application object sets the C library's locale from the environment; these
// tests set it so too, whatever locale the suite runs under, so that a reader
// that went through the C library's locale would stop at the "." it rebuilds.
#include "core/money.h"

#include "core/globals.h"
#include "platform/numparse.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace corvadet {
namespace {

constexpr const char* kCommaLocale = "it_IT.UTF-8";

class CommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, kCommaLocale), nullptr)
            << kCommaLocale << " is not generated on this machine (scripts/dev generates it)";
        ResetCoreGlobals();
        gstrBaseDir = dir.path();
        gSetupIni = dir / "setup.ini";
        InitDecSep(std::locale(kCommaLocale));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, saved_.c_str());
        ResetCoreGlobals();
    }
    test::TempDir dir;
    std::string saved_;
};

TEST_F(CommaLocaleTest, TypedAmountsKeepTheirDecimalsAtEveryScale) {
    ASSERT_EQ(gDecSep, ',');
    struct Case {
        const char* text;
        int decimals;
        std::int32_t scaled;  // StrToScaled at 10^decimals
        bool valid;
    } cases[] = {
        {"1,25", 2, 125, true},       {"1,50", 2, 150, true},          {"2,75", 2, 275, true},
        {"125,50", 2, 12550, true},   {"12,5", 2, 1250, true},         {"0,125", 2, 12, true},
        {"0,135", 2, 14, true},       {"-2,5", 2, -250, true},         {" 7 ", 2, 700, true},
        {"1.234,5", 2, 123450, true}, {"1,0825", 4, 10825, true},      {"1,0825", 8, 108250000, true},
        {"12,345", 3, 12345, true},   {"3,5", 0, 4, true},             {"2,5", 0, 2, true},
        {"1e3", 2, 100000, true},     {"21474836,47", 2, 2147483647, true},
        // No number under a comma locale: refused, never read as far as it goes.
        {"abc", 2, 0, false},         {"1.50", 2, 0, false},           {"1.5", 2, 0, false},
        {"", 2, 0, false},            {"1,2x", 2, 0, false},           {"1e400", 2, 0, false},
        {"21474836,48", 2, 0, false},
    };
    for (const auto& c : cases) {
        SetCurrencyDec(c.decimals);
        bool valid = !c.valid;
        EXPECT_EQ(StrToScaled(c.text, &valid), c.scaled) << c.text << " at " << c.decimals << " decimals";
        EXPECT_EQ(valid, c.valid) << c.text << " at " << c.decimals << " decimals";
    }
}

TEST_F(CommaLocaleTest, SinglePrecisionAndDoubleReadersTakeTheComma) {
    EXPECT_EQ(StrToScaledDec("12,5", 1), 125);
    EXPECT_EQ(StrToScaledDec("0,125", 2), 12);
    EXPECT_EQ(StrToScaledDec("1,0825", 4), 10825);
    EXPECT_FLOAT_EQ(StrToSng("1,5"), 1.5f);
    EXPECT_DOUBLE_EQ(StrToDbl("1,0825"), 1.0825);
    EXPECT_DOUBLE_EQ(StrToDbl("-0,5e2"), -50.0);
    bool valid = true;
    EXPECT_DOUBLE_EQ(StrToDbl("1.0825", &valid), 0.0);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(IsNumeric("1.50"));
    EXPECT_TRUE(IsNumeric("1,50"));
    // A typed amount that is no number is refused, not stored as a rounded price.
    SetCurrencyDec(2);
    EXPECT_EQ(TypedScaled("1,50"), 150);
    EXPECT_EQ(TypedScaled("99999999"), std::nullopt);
}

TEST_F(CommaLocaleTest, AmountsAreShownWithTheComma) {
    SetCurrencyDec(2);
    EXPECT_EQ(ScaledToPriceStr(1050), "10,50");
    EXPECT_EQ(ScaledToPriceStr(150), "1,50");
    EXPECT_EQ(ScaledToStr(1234, 1), "123,4");
    EXPECT_EQ(ScaledToStr(16777217, 2), "167772,16");
}

// Files and frames hold the point whatever the user's locale.
TEST_F(CommaLocaleTest, FixedFormReadersKeepThePoint) {
    EXPECT_DOUBLE_EQ(Val("1.50"), 1.5);
    EXPECT_DOUBLE_EQ(Val(" 12.345 abc"), 12.345);
    EXPECT_DOUBLE_EQ(Val("-1.5d2"), -150.0);
    EXPECT_DOUBLE_EQ(Val("1e999"), 0.0);  // too large: 0, as before
    EXPECT_EQ(ValIntWithin("2.5", 0, 9), 2);
    EXPECT_EQ(ValIntWithin("1e999", 0, 9), std::nullopt);
    EXPECT_EQ(ValInt("7.6", 0, 9, -1), 8);
    EXPECT_EQ(WholeTextNumber("0.00000100", {}), 1e-6);
    EXPECT_EQ(WholeTextNumber("+3.25", {}), 3.25);
    EXPECT_EQ(WholeTextNumber("1,50", {}), std::nullopt);
    EXPECT_EQ(WholeTextNumber("1e-999", {'.', '\0', true}), 0.0);
    EXPECT_EQ(WholeTextNumber("1e999", {'.', '\0', true}), std::nullopt);
    EXPECT_EQ(WholeTextNumber("1.234.567,5", {',', '.', false}), 1234567.5);
}

// Under the C locale the point is the decimal mark and the comma no number.
TEST(PointLocaleTest, TheCommaIsNoNumberWhereThePointIsTheMark) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    ResetCoreGlobals();
    InitDecSep(std::locale::classic());
    glMoneyScale = 100;
    bool valid = true;
    EXPECT_EQ(StrToScaled("1,50", &valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(StrToScaled("1.50", &valid), 150);
    EXPECT_TRUE(valid);
    EXPECT_EQ(StrToScaled("1,250.5", &valid), 125050);
    std::setlocale(LC_ALL, saved.c_str());
    ResetCoreGlobals();
}

}  // namespace
}  // namespace corvadet

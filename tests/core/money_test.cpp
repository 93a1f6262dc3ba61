#include "core/money.h"

#include "core/globals.h"
#include "platform/profile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace corvadet {
namespace {

class MoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        gstrBaseDir = dir.path();
        gSetupIni = dir / "setup.ini";
        gDecSep = ',';
        SetCurrencyDec(2);
    }
    void TearDown() override { gDecSep = '.'; }
    test::TempDir dir;
};

TEST_F(MoneyTest, DecimalsComeFromConfigThenSetupThenZero) {
    std::filesystem::remove(BaseConfigIni());
    InitCurrencyDec();
    EXPECT_EQ(glMoneyScale, 1);
    EXPECT_EQ(gMoneyMask, "0");

    std::filesystem::remove(BaseConfigIni());
    profile::WriteString(gSetupIni, "Locale", "CurrencyDecimals", "2");
    InitCurrencyDec();
    EXPECT_EQ(glMoneyScale, 100);
    EXPECT_EQ(gMoneyMask, "0.00");
    EXPECT_EQ(profile::GetString(BaseConfigIni(), "Locale", "CurrencyDecimals", ""), "2");

    profile::WriteString(BaseConfigIni(), "Locale", "CurrencyDecimals", "3");
    InitCurrencyDec();  // config.ini wins over setup.ini
    EXPECT_EQ(glMoneyScale, 1000);
    EXPECT_EQ(GetCurrencyDec(), 3);
}

TEST_F(MoneyTest, TextToScaledRoundsHalfToEvenAndRefusesBadText) {
    struct Case {
        char sep;
        const char* text;
        std::int32_t expected;
        bool valid;
    } cases[] = {
        {',', "1,25", 125, true},        {'.', "1.25", 125, true},     {',', "0,125", 12, true},
        {',', "0,135", 14, true},        {',', "0,005", 0, true},      {',', "-2,5", -250, true},
        {',', "1.250,5", 125050, true},  {',', " 7 ", 700, true},      {',', "abc", 0, false},
        {',', "", 0, false},             {',', "1,2x", 0, false},      {',', "30000000", 0, false},
        {',', "21474836,47", 2147483647, true}, {',', "12,345", 1234, true}, {'.', "0.135", 14, true},
        {'.', "1e400", 0, false},        {',', "-21474836,49", 0, false},
        // Grouping separators stand only between whole groups of three integer digits:
        // anything else is no number, never a price a hundred times too high.
        {'.', "1,25", 0, false},         {',', "1.25", 0, false},      {',', "1.2.3", 0, false},
        {',', "1234.567", 0, false},     {',', "1.2345", 0, false},    {',', ".250", 0, false},
        {',', "1,250.5", 0, false},      {'.', "1,250.5", 125050, true}, {',', "1.234.567,5", 123456750, true},
    };
    for (const auto& c : cases) {
        gDecSep = c.sep;
        bool valid = !c.valid;
        EXPECT_EQ(StrToScaled(c.text, &valid), c.expected) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
}

// A typed amount that is a number too large to convert is out of range, never
// the 0 the conversion gives; text that is no number stays 0.
TEST_F(MoneyTest, ATypedNumberTooLargeToConvertIsNoAmount) {
    gDecSep = '.';
    EXPECT_EQ(TypedScaled("1.5"), 150);
    EXPECT_EQ(TypedScaled("99999999"), std::nullopt);
    EXPECT_EQ(TypedScaled("abc"), 0);
    EXPECT_EQ(TypedScaled(""), 0);
    EXPECT_EQ(TypedScaledDec("12.5", 2), 1250);
    EXPECT_EQ(TypedScaledDec("1e30", 2), std::nullopt);
    EXPECT_EQ(TypedScaledDec("x", 2), 0);
}

TEST_F(MoneyTest, ScaledValuesShowWithTheLocaleSeparator) {
    EXPECT_EQ(ScaledToPriceStr(1050), "10,50");
    EXPECT_EQ(ScaledToPriceStr(-5), "-0,05");
    EXPECT_EQ(ScaledToStr(1234, 1), "123,4");
    EXPECT_EQ(ScaledToStr(12, 0), "12,");
    // Single precision: 2^24 + 1 is shown as its neighbour 2^24 (double would give 167772,17).
    EXPECT_EQ(ScaledToStr(16777217, 2), "167772,16");
    gDecSep = '.';
    SetCurrencyDec(0);
    EXPECT_EQ(ScaledToPriceStr(7), "7");
    EXPECT_EQ(StrToScaled("2.5"), 2);
    EXPECT_EQ(StrToScaled("3.5"), 4);
}

TEST_F(MoneyTest, ScaledDecimalConversionUsesSinglePrecision) {
    EXPECT_EQ(StrToScaledDec("12,5", 1), 125);
    EXPECT_EQ(StrToScaledDec("0,125", 2), 12);
    bool valid = true;
    EXPECT_EQ(StrToScaledDec("x", 2, &valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_EQ(StrToScaledDec("99999999999", 2, &valid), 0);
    EXPECT_FALSE(valid);
    EXPECT_FLOAT_EQ(StrToSng("1,5"), 1.5f);
    EXPECT_DOUBLE_EQ(StrToDbl("nope"), 0.0);
}

TEST_F(MoneyTest, DecimalsBeyondTheThirtyTwoBitScaleAreCut) {
    SetCurrencyDec(12);  // 10^12 does not fit the 32-bit scale
    EXPECT_EQ(glMoneyScale, 1000000000);
    EXPECT_EQ(GetCurrencyDec(), 9);
    SetCurrencyDec(-3);
    EXPECT_EQ(glMoneyScale, 1);
    EXPECT_EQ(gMoneyMask, "0");
}

// A user locale whose decimal point is `sep`, as a system locale would give it.
struct Point : std::numpunct<char> {
    explicit Point(char sep) : sep_(sep) {}
    char do_decimal_point() const override { return sep_; }
    char sep_;
};

TEST_F(MoneyTest, InitDecSepTakesTheUserLocalesSeparator) {
    InitDecSep(std::locale(std::locale::classic(), new Point(',')));
    EXPECT_EQ(gDecSep, ',');
    EXPECT_EQ(StrToScaled("1,25"), 125);
    InitDecSep(std::locale(std::locale::classic(), new Point('.')));
    EXPECT_EQ(gDecSep, '.');
    EXPECT_EQ(ScaledToPriceStr(1050), "10.50");
    InitDecSep(std::locale(std::locale::classic(), new Point('\xB7')));
    EXPECT_EQ(gDecSep, '.');
}

TEST_F(MoneyTest, ResetPutsBackTheStartValues) {
    SetCurrencyDec(3);
    ResetCoreGlobals();
    EXPECT_EQ(gDecSep, '.');
    EXPECT_EQ(glMoneyScale, 1);
    EXPECT_EQ(gMoneyMask, "0");
}

TEST_F(MoneyTest, InitDecSepFallsBackToPointWithoutAUserLocale) {
    // The suite's own LC_ALL (it runs under more than one locale) is put back at the end.
    const char* suite = std::getenv("LC_ALL");
    const std::string saved = suite != nullptr ? suite : "";
    setenv("LC_ALL", "C", 1);
    gDecSep = ',';
    InitDecSep();
    EXPECT_EQ(gDecSep, '.');
    setenv("LC_ALL", "xx_NONE.nothing", 1);  // a locale this system does not have
    gDecSep = ',';
    InitDecSep();
    EXPECT_EQ(gDecSep, '.');
    if (suite != nullptr) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

}  // namespace
}  // namespace corvadet

/*
 * Checks the rules an item or an offer record must pass, where 0 means valid and another number
 * names the check that failed. The table tests start from a valid 89-byte record, change a field
 * and compare the result. That result also depends on shared state: the code settings in
 * gCassaConf, the selected model and the protocol level. The two checks differ in their effect, as
 * CheckPLU leaves the record alone while CheckOffer writes its VAT index.
 */
#include "store/validation.h"

#include <gtest/gtest.h>

#include <functional>

#include "store/store_fixture.h"

namespace corvadet {
namespace {

using test::StoreTest;

// A valid item: code 13, A 9, B 3, C 30, D 4, E 5, F 9, G 1, H 3, Ea 5, Eb 5, CR LF.
constexpr std::string_view kValidItem =
    "        12345000000100001Bread                         000000000000000000"
    "9000"
    "0000000000\r\n";

class ValidationTest : public StoreTest {
protected:
    // The base setup has to run first: it resets the configuration and the model, and would undo
    // the values set here.
    void SetUp() override {
        StoreTest::SetUp();
        SelectModel(test::kTaluri80);
        // Codes may have up to 12 characters, and with gnP210 at 0 they must be digits.
        gCassaConf.gnP211 = 12;
        gCassaConf.gnP210 = 0;
    }

    // The level belongs to one register, so it is set for the active one.
    static void SetProtoLevel(std::int16_t level) { ConfigLevel::Instance().SetProtoLevel(gnCassaAttiva, level); }
};

struct Case {
    const char* what;
    std::function<void(PLURec&)> change;
    std::int16_t expected;
};

TEST_F(ValidationTest, CheckPLUReturnsTheFirstFailedCheck) {
    // The literal is joined from three pieces, and a lost blank would shift every later field, so
    // the length is checked before any case runs.
    ASSERT_EQ(kValidItem.size(), 89u);
    const Case cases[] = {
        {"valid", [](PLURec&) {}, 0},
        {"line end", [](PLURec& r) { r.Set(PLURec::lineEnd, "\r "); }, 1},
        {"separator in the code", [](PLURec& r) { r.Set(PLURec::code, "        12:45"); }, 4},
        {"letter in a numeric code", [](PLURec& r) { r.Set(PLURec::code, "          12A"); }, 4},
        {"price not numeric", [](PLURec& r) { r.Set(PLURec::A, "00000010x"); }, 5},
        {"price negative", [](PLURec& r) { r.Set(PLURec::A, "-00000001"); }, 5},
        {"department 0", [](PLURec& r) { r.Set(PLURec::B, "000"); }, 6},
        {"department 251", [](PLURec& r) { r.Set(PLURec::B, "251"); }, 6},
        {"department 250", [](PLURec& r) { r.Set(PLURec::B, "250"); }, 0},
        {"discount beyond the table", [](PLURec& r) { r.Set(PLURec::D, "0021"); }, 7},
        {"E above 9999", [](PLURec& r) { r.Set(PLURec::E, "10000"); }, 8},
        {"E with a VAT index", [](PLURec& r) { r.Set(PLURec::E, "00010"), r.Set(PLURec::G, "1"); }, 9},
        {"no E, VAT index 1", [](PLURec& r) { r.Set(PLURec::G, "1"); }, 0},
        {"VAT index 6", [](PLURec& r) { r.Set(PLURec::G, "6"); }, 9},
        {"VAT index blank", [](PLURec& r) { r.Set(PLURec::G, " "); }, 9},
        {"F not numeric", [](PLURec& r) { r.Set(PLURec::F, "abc"); }, 10},
        {"H beyond the table", [](PLURec& r) { r.Set(PLURec::H, "251"); }, 11},
        {"Ea not looked at", [](PLURec& r) { r.Set(PLURec::Ea, "ABCDE"); }, 0},
        {"colon in the description", [](PLURec& r) { r.Set(PLURec::C, "a:b;c"); }, 0},
    };
    for (const Case& c : cases) {
        PLURec rec(kValidItem);
        c.change(rec);
        // Copied after the change, so the comparison shows only what CheckPLU itself did to the
        // record.
        const std::string before = rec.Bytes();
        EXPECT_EQ(CheckPLU(rec), c.expected) << c.what;
        EXPECT_EQ(rec.Bytes(), before) << c.what;
    }
}

TEST_F(ValidationTest, CodeLengthAndAlphanumericCodes) {
    PLURec rec(kValidItem);
    EXPECT_EQ(CheckPLU(rec), 0);
    // The code 12345 has five characters once its blanks are left out, one more than this limit
    // allows.
    gCassaConf.gnP211 = 4;
    EXPECT_EQ(CheckPLU(rec), 2);
    gCassaConf.gnP211 = 12;
    rec.Set(PLURec::code, "          12A");
    gCassaConf.gnP210 = 1;
    EXPECT_EQ(CheckPLU(rec), 0);
    // Letters are now accepted, but a separator is still refused.
    rec.Set(PLURec::code, "          1;A");
    EXPECT_EQ(CheckPLU(rec), 4);
}

// Both conditions are needed: TALURI80 ignores a bad Ea even at level 1, and PELVA31 ignores it at
// level 0.
TEST_F(ValidationTest, EaAndEbOnlyForSomeModelsAtAnExtendedProtocol) {
    PLURec rec(kValidItem);
    rec.Set(PLURec::Ea, "ABCDE");
    SetProtoLevel(1);
    EXPECT_EQ(CheckPLU(rec), 0);  // TALURI80
    SelectModel(3);               // PELVA31
    SetProtoLevel(0);
    EXPECT_EQ(CheckPLU(rec), 0);
    SetProtoLevel(1);
    EXPECT_EQ(CheckPLU(rec), 8);
    rec.Set(PLURec::Ea, "00000");
    // Ea is valid again, so this 8 comes from Eb, which is one above 9999.
    rec.Set(PLURec::Eb, "10000");
    EXPECT_EQ(CheckPLU(rec), 8);
}

// A valid offer: code " 999999990001", D 0, E 3, F nine zeros.
constexpr std::string_view kValidOffer =
    " 999999990001000000000001Offerta 1                     000000003000000000"
    "9000"
    "0000000000\r\n";

TEST_F(ValidationTest, CheckOfferReturnsTheFirstFailedCheck) {
    ASSERT_EQ(kValidOffer.size(), 89u);
    // An offer code is eight nines and at most four more digits, with blanks in front: 99999999
    // and 0001 pass, 99999999 and 00001 do not.
    const Case cases[] = {
        {"valid", [](PLURec&) {}, 0},
        {"not an offer code", [](PLURec& r) { r.Set(PLURec::code, " 899999990001"); }, 4},
        {"five digits after the nines", [](PLURec& r) { r.Set(PLURec::code, "9999999900001"); }, 4},
        {"the nines alone", [](PLURec& r) { r.Set(PLURec::code, "     99999999"); }, 0},
        {"letters", [](PLURec& r) { r.Set(PLURec::code, " 99999999000A"); }, 4},
        {"department 0", [](PLURec& r) { r.Set(PLURec::B, "000"); }, 6},
        {"D set", [](PLURec& r) { r.Set(PLURec::D, "0001"); }, 7},
        {"F set", [](PLURec& r) { r.Set(PLURec::F, "000000001"); }, 10},
        {"H beyond the table", [](PLURec& r) { r.Set(PLURec::H, "999"); }, 11},
        {"line end not looked at", [](PLURec& r) { r.Set(PLURec::lineEnd, "xx"); }, 0},
        {"Ea at protocol level 0", [](PLURec& r) { r.Set(PLURec::Ea, "ABCDE"); }, 0},
    };
    for (const Case& c : cases) {
        PLURec rec(kValidOffer);
        c.change(rec);
        EXPECT_EQ(CheckOffer(rec), c.expected) << c.what;
    }
}

TEST_F(ValidationTest, CheckOfferForcesVatIndexNine) {
    PLURec rec(kValidOffer);
    rec.Set(PLURec::G, " ");
    EXPECT_EQ(CheckOffer(rec), 0);
    EXPECT_EQ(rec.Get(PLURec::G), "9");
    // Index 2 is overwritten before H is looked at, so a caller gets a changed record back even
    // when the check fails.
    rec.Set(PLURec::G, "2");
    rec.Set(PLURec::H, "999");
    EXPECT_EQ(CheckOffer(rec), 11);
    EXPECT_EQ(rec.Get(PLURec::G), "9");  // set before H failed

    SetProtoLevel(1);  // any model
    // H is made valid again, so that only Eb can fail. The model is still TALURI80, for which
    // CheckPLU does not look at these fields.
    rec.Set(PLURec::H, "000");
    rec.Set(PLURec::Eb, "1000x");
    EXPECT_EQ(CheckOffer(rec), 8);
}

// Each ':' or ';' becomes one blank, so the text keeps its length. ClearSeparators works in place
// and tells whether it changed anything, while StripSeparators returns a copy.
TEST(Separators, ClearAndStrip) {
    std::string text = "ab:cd;ef";
    EXPECT_TRUE(ClearSeparators(text));
    EXPECT_EQ(text, "ab cd ef");
    std::string plain = "abc";
    EXPECT_FALSE(ClearSeparators(plain));
    EXPECT_EQ(plain, "abc");
    const std::string seps = ":;:";
    EXPECT_EQ(StripSeparators(seps), "   ");
    EXPECT_EQ(seps, ":;:");
}

}  // namespace
}  // namespace corvadet

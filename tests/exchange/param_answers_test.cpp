// The parameter blocks the register asks for, from the settings record as it is
// when the request arrives: every variant of the link settings and the general
// options, the smaller blocks, and the receipt lines, icon periods and
// advertising lines answered group by group.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"
#include "exchange/params.h"
#include "store/advertise.h"

namespace corvadet {
namespace {

// Fills the settings record with telling values, calls the answer functions directly and compares
// the text they return. ConfigLevel holds the model, release and protocol level that choose the
// fields, so tests that depend on them set it before asking. A block of one answer is built from
// gCassaConf in a single call and takes one from gLink.nAnsPending. The grouped blocks walk a
// cursor in gRunState, one answer a call, until "*"; receipt lines and icon periods then put it
// back for the next register.
class ParamAnswers : public test::ExchangeTest {
protected:
    // The five pending answers serve tests that don't look at the count; a test that checks it
    // stores its own number first.
    void SetUp() override {
        ExchangeTest::SetUp();
        ResetAdvertise();
        gLink.nAnsPending = 5;
    }

    static void Model(int code, std::string_view release = "R013000") {
        ConfigLevel::Instance().InitOffLine(code, release);
    }
    static void ProtoLevel(std::int16_t level) { ConfigLevel::Instance().SetProtoLevel(gnCassaAttiva, level); }

    // The link settings, each a value of its own.
    static void LinkSettings() {
        CassaConf& c = gCassaConf;
        c.gnP914 = 14, c.gnP922N = 21, c.gnP922F = 22, c.gnP922S = 23, c.gnP921 = 5, c.gnP920 = 1, c.gnP923 = 3;
        c.gnP910 = 2, c.gnP930 = 1, c.gnP013 = 13, c.gnP681S = 7, c.gnP681C = 8, c.gnP681F = 9;
        c.gnP911 = 136, c.gnP911_2 = 4;
        c.gnCassaNum = 12;  // the stored P913 is not what goes out
    }
};

// P681S, P681C and P681F go out as 999 unless service mode is on, then as 7, 8 and 9. Level 1
// appends P911_2 and P681F, so the last field depends on both switches and all four combinations
// are needed.
TEST_F(ParamAnswers, TheLinkSettingsHideTheirServiceValuesAndGrowWithTheProtocolLevel) {
    struct Case {
        bool service;
        std::int16_t level;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {false, 0, "14:21:22:23:5:1:3:2:1:13:999:3:136:999"},
        {true, 0, "14:21:22:23:5:1:3:2:1:13:7:3:136:8"},
        {false, 1, "14:21:22:23:5:1:3:2:1:13:999:3:136:999:4:999"},
        {true, 1, "14:21:22:23:5:1:3:2:1:13:7:3:136:8:4:9"},
    };
    Model(107);
    LinkSettings();
    // The index counts from 0 and the wire from 1, so this goes out as 3, the twelfth field.
    gLink.nCassa = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ConfigLevel::Instance().ServiceMode(c.service);
        std::int16_t level = c.level;
        ConfigLevel::Instance().SetProtoLevel(gnCassaAttiva, level);
        // Starting from 2 tells a count lowered by one, which leaves 1, from a count cleared to 0.
        gLink.nAnsPending = 2;
        EXPECT_EQ(AnsCommConf(), c.answer);
        EXPECT_EQ(gLink.nAnsPending, 1) << "one answer counted per request";
    }
}

// Model 9 also stops after P312, without P630 and the two P348 values: 15 fields where the others
// have 19. The date's parts are padded to two digits, so 5, 3 and 9 make 050309.
TEST_F(ParamAnswers, TheGeneralOptionsPlaceP019_2ByModel) {
    struct Case {
        int model;
        std::string answer;
    };
    // P042 1, P110 2, P019 3, P019_1 4, P019_2 5, P015 6, P040 7, P012 8, P017 9, P213 10,
    // P214 1 and P215 2 (130), P915 11, P216 12, P041 13, date 5/3/9, P312 14, P630 15, P348 16 and 17.
    const std::vector<Case> cases = {
        {13, "1:2:3:4:5:6:7:8:9:10:130:11:12:13:050309:14:15:16:17"},   // VUREZAREVEZ: fifth
        {107, "1:2:3:4:6:7:8:9:10:130:11:12:13:050309:14:15:16:17:5"},  // VEK: last
        {9, "1:2:3:4:6:7:8:9:10:130:11:12:13:050309:14"},               // ZUR: absent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Model(c.model);
        // The W numbers don't follow the wire: W5 is P213, W6 and W7 share the field 130, W8 is
        // P216, W4 is P041, W10 to W12 are the date, W9 is P312, W1 is P630, and W2 and W3 are
        // P348.
        CassaConf& o = gCassaConf;
        o.gnP042 = 1, o.gnP110 = 2, o.gnP019 = 3, o.gnP019_1 = 4, o.gnP019_2 = 5, o.gnP015 = 6, o.gnP040 = 7;
        o.gnP012 = 8, o.gnP017 = 9, o.gnOpGenW5 = 10, o.gnOpGenW6 = 1, o.gnOpGenW7 = 2, o.gnP915 = 11;
        o.gnOpGenW8 = 12, o.gnOpGenW4 = 13, o.gnOpGenW10 = 5, o.gnOpGenW11 = 3, o.gnOpGenW12 = 9;
        o.gnOpGenW9 = 14, o.gnOpGenW1 = 15, o.gnOpGenW2 = 16, o.gnOpGenW3 = 17;
        EXPECT_EQ(AnsOpGen(), c.answer);
    }
}

TEST_F(ParamAnswers, TheSmallerBlocksInWireOrder) {
    CassaConf& c = gCassaConf;
    c.gnP020A = 1, c.gnP020B = 2, c.gnP020C = 3, c.gnP020D = 4;
    // P031 holds 3 and P032 holds 2, so the right wire order reads as a rising 1 to 5.
    c.gnP030 = 1, c.gnP031 = 3, c.gnP032 = 2, c.gnP033 = 4, c.gnP030_1 = 5;
    // Colons and semicolons inside a text become blanks, but outer blanks stay: " x; " still goes
    // out four characters long. The empty P519 keeps its place, which leaves the answer ending in
    // a colon.
    c.gstrP511 = "A:B", c.gstrP512 = " x; ", c.gnP510 = 5, c.gnP513 = 6, c.gstrP518 = "0", c.gstrP519 = "";
    c.gstrP514 = "1", c.gstrP515 = "", c.gstrP516 = "3 ", c.gnP517 = 226;
    c.gnP310 = 7, c.gnP311 = 4, c.gstrP050P = "999", c.gnP050 = 2, c.gstrP050C = "00012";
    c.gnP210 = 128, c.gnP211 = 12, c.gnP212 = 29, c.gstrP4101A = "150", c.gnP4101B = 20;
    // Entry 0 is not sent; the six fields are entries 1 to 6.
    c.gnP4111 = {0, 1, 2, 3, 4, 5, 6};
    // This table is sent from entry 0, and five of its six values go out.
    c.gnTabIva = {22, 10, 4, 0, 0, 0};
    struct Case {
        int model;
        // A block fits this table if its answer function takes no argument and returns the string.
        std::string (*answer)();
        std::string expected;
    };
    // Model 107 stands beside model 9 where it gets one field more: P020D in the first block,
    // P030_1 in the second.
    const std::vector<Case> cases = {
        {107, AnsScontrinoP020, "1:2:3:4"},
        {9, AnsScontrinoP020, "1:2:3"},
        {107, AnsScontrinoP030, "1:2:3:4:5"},  // P032 before P031
        {9, AnsScontrinoP030, "1:2:3:4"},
        {9, AnsGlbCassa1, "A B: x  :0:5:6:0:"},  // texts as held, separators blanked; "0" third
        {9, AnsGlbCassa2, "1::3 :226"},
        {9, AnsOpeCamCli1, "7:4"},
        {9, AnsOpeCamCli2, "999:2:00012"},
        {9, AnsPLUConf, "128:12:29"},
        {9, AnsScoMagConf, "150:20"},
        {9, AnsScoMagConf2, "1:2:3:4:5:6"},
        {9, AnsTabIva, "22:10:4:0:0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        Model(k.model);
        gLink.nAnsPending = 1;
        EXPECT_EQ(k.answer(), k.expected);
        EXPECT_EQ(gLink.nAnsPending, 0);
    }
}

// Cursor values 0, 1 and 2 are the groups A, B and C of three lines each, and F closes the block.
// With 6 lines C is passed over; a start of 2 opens at C and leaves out A and B.
TEST_F(ParamAnswers, TheReceiptLinesGoGroupByGroupFromTheirStart) {
    for (int i = 1; i <= 9; ++i) gCassaConf.gsIntScontrino[static_cast<std::size_t>(i)] = "L" + std::to_string(i);
    gCassaConf.gsIntScontrino[2] = " a:b; ";
    gCassaConf.gsIntScontrinoF = {"", "F1", "F2"};
    struct Case {
        std::int16_t lines;
        std::int16_t from;
        std::vector<std::string> answers;
    };
    const std::vector<Case> cases = {
        {6, 0, {"A:L1: a b  :L3", "B:L4:L5:L6", "F:F1:F2", "*"}},
        {9, 0, {"A:L1: a b  :L3", "B:L4:L5:L6", "C:L7:L8:L9", "F:F1:F2", "*"}},
        {9, 2, {"C:L7:L8:L9", "F:F1:F2", "*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.front());
        gnNumRigheInt = c.lines;
        // The cursor moves with the answers, while gnTxIntScoFrom keeps the place it returns to
        // after "*".
        gRunState.gnTxIntScoCur = gRunState.gnTxIntScoFrom = c.from;
        gLink.nAnsPending = 1;
        // The number of calls includes the one answered "*", since that call ends the block and
        // resets the cursor.
        EXPECT_EQ(Ask(AnsIntScontrino, static_cast<int>(c.answers.size())), c.answers);
        EXPECT_EQ(gLink.nAnsPending, 0);
        EXPECT_EQ(gRunState.gnTxIntScoCur, c.from) << "ready for the next register";
        EXPECT_EQ(ui_.StatusText(), "");
        EXPECT_FALSE(bPGBActive);
    }
    // Group C is 2, so 7 names no group and the end comes at once, although 9 lines are still set.
    gRunState.gnTxIntScoCur = 7;  // never set by a send
    EXPECT_EQ(AnsIntScontrino(), "*");
}

// R022002 sends periods 1 to 6 and R022050 sends 10, from a record filled to 10 both times. Dates
// lose their slashes, 01/02/03 becoming 010203, and the empty mask turns into six zeros.
TEST_F(ParamAnswers, TheIconPeriodsByReleaseWithUnsetDatesAsZeros) {
    for (std::size_t i = 1; i <= 10; ++i) {
        gCassaConf.gnP024[i] = static_cast<std::int16_t>(i + 20);
        gCassaConf.gsP025[i] = "01/02/03";
        gCassaConf.gsP026[i] = "__/__/__";
    }
    for (const auto& [release, periods] : {std::pair{"R022002", 6}, std::pair{"R022050", 10}}) {
        SCOPED_TRACE(release);
        ConfigLevel::Instance().SetCashVersion(gnCassaAttiva, release);
        // Periods count from 1, so a send starts the cursor there and not at 0.
        gRunState.gnTxIcoPerCur = 1;
        gLink.nAnsPending = 1;
        const std::vector<std::string> answers = Ask(AnsIconePeriodo, periods + 1);
        EXPECT_EQ(answers[0], "1:21:010203:000000");
        // The last period before the end: for R022002 it is answer 5, "6:26:010203:000000".
        EXPECT_EQ(answers[static_cast<std::size_t>(periods) - 1],
                  std::to_string(periods) + ":" + std::to_string(periods + 20) + ":010203:000000");
        EXPECT_EQ(answers.back(), "*");
        EXPECT_EQ(gRunState.gnTxIcoPerCur, 1);
        EXPECT_EQ(gLink.nAnsPending, 0);
    }
    // A cursor no send set (0 at start, or past the table) ends at once: no period
    // beyond the table is read.
    for (std::int16_t cursor : {0, 12}) {
        gRunState.gnTxIcoPerCur = cursor;
        EXPECT_EQ(AnsIconePeriodo(), "*") << cursor;
    }
}

// The cursor starts at 1 but the number sent is the table index, so gaAdvertise[0] goes out as 0.
// The lengths of both texts stand before them: "Hello: shop" gives 11, which blanking the colon
// does not change. An empty text gives length 0 and an empty field.
TEST_F(ParamAnswers, TheAdvertisingLinesThenTheEnd) {
    gaAdvertise[0] = {1, 2, 3, 4, 5, "Hello: shop", "Sale"};
    gaAdvertise[1] = {0, 0, 0, 0, 0, "", "x;y"};
    gRunState.gnTxAdvCur = 1;
    gLink.nAnsPending = 1;
    EXPECT_EQ(Ask(AnsAdvertise, 3),
              (std::vector<std::string>{"0:1:2:3:4:5:11:4:Hello  shop:Sale", "1:0:0:0:0:0:0:3::x y", "*"}));
    EXPECT_EQ(gLink.nAnsPending, 0);
}

}  // namespace
}  // namespace corvadet

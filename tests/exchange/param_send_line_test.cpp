// Parameter blocks sent end to end: the bodies the simulated register receives
// for each block, by model, protocol level, service mode and release, and the
// groups of the receipt lines sent to two registers of one line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/param_line.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;

// Runs parameter blocks over a simulated line and compares the bodies the register took. Start
// opens the link for a model, a CmdSend call gives the command, and Run carries the exchange
// through. The bodies are built while Run works, so the tests can fill gCassaConf or gaAdvertise
// after the command and still find those values in the answers. With two registers the receipt
// lines are stored in each one's settings file instead. Answers(code) lists the bodies taken for
// one code in order, with colons between fields; blocks of several bodies end with "*".
class ParamSendLine : public test::ParamLineTest {};

TEST_F(ParamSendLine, TheLinkSettingsWithoutServiceModeAndByLevel) {
    struct Case {
        std::int16_t p911;  // bit E (8) gives protocol level 1
        std::string answer;
    };
    // 136 is 128 + 8, so bit E is set and two fields follow the fourteen of the first case:
    // gnP911_2, here 4, and another 999.
    const std::vector<Case> cases = {
        {128, "14:21:22:23:5:1:3:2:1:13:999:1:128:999"},
        {136, "14:21:22:23:5:1:3:2:1:13:999:1:136:999:4:999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_NO_FATAL_FAILURE(Start(107));
        // The assignments below leave gnP911 out, so the 128 or 136 in the body comes from this
        // file, written before the command is given.
        test::WriteFile(Folder() / "Cassa.txt", "[P9]\r\n11=" + std::to_string(c.p911) + "\r\n");
        ASSERT_TRUE(CmdSendCommConf());
        CassaConf& s = gCassaConf;
        s.gnP914 = 14, s.gnP922N = 21, s.gnP922F = 22, s.gnP922S = 23, s.gnP921 = 5, s.gnP920 = 1, s.gnP923 = 3;
        // The 7, 8 and 9 given to the gnP681 settings differ from the other values, so one of them
        // leaking into the body without service mode would show at once.
        s.gnP910 = 2, s.gnP930 = 1, s.gnP013 = 13, s.gnP681S = 7, s.gnP681C = 8, s.gnP681F = 9, s.gnP911_2 = 4;
        s.gnCassaNum = 9;
        ASSERT_TRUE(Run());
        EXPECT_EQ(exchange_.Answers("72"), Answers{c.answer});
        EXPECT_EQ(exchange_.Answers("76").size(), 1u) << "the general options follow";
    }
}

TEST_F(ParamSendLine, TheGeneralOptionsByModelAndTheVatRates) {
    struct Case {
        int model;
        std::string answer;
    };
    // gnOpGenW6 and gnOpGenW7 have no field of their own: with 1 and 2 the body holds 130, which
    // is 1 * 128 + 2. In the same way 5, 3 and 9 from gnOpGenW10 to gnOpGenW12 are padded to two
    // digits and joined as 050309.
    const std::vector<Case> cases = {
        {13, "1:2:3:4:5:6:7:8:9:10:130:11:12:13:050309:14:15:16:17"},   // VUREZAREVEZ: P019_2 fifth
        {107, "1:2:3:4:6:7:8:9:10:130:11:12:13:050309:14:15:16:17:5"},  // VEK: last
        {9, "1:2:3:4:6:7:8:9:10:130:11:12:13:050309:14"},               // the older family: absent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_NO_FATAL_FAILURE(Start(c.model));
        ASSERT_TRUE(CmdSendOpGen(true));
        CassaConf& o = gCassaConf;
        o.gnP042 = 1, o.gnP110 = 2, o.gnP019 = 3, o.gnP019_1 = 4, o.gnP019_2 = 5, o.gnP015 = 6, o.gnP040 = 7;
        o.gnP012 = 8, o.gnP017 = 9, o.gnOpGenW5 = 10, o.gnOpGenW6 = 1, o.gnOpGenW7 = 2, o.gnP915 = 11;
        o.gnOpGenW8 = 12, o.gnOpGenW4 = 13, o.gnOpGenW10 = 5, o.gnOpGenW11 = 3, o.gnOpGenW12 = 9;
        o.gnOpGenW9 = 14, o.gnOpGenW1 = 15, o.gnOpGenW2 = 16, o.gnOpGenW3 = 17;
        // Six rates are set but the body carries five; the sixth is not sent.
        o.gnTabIva = {22, 10, 4, 0, 0, 0};
        ASSERT_TRUE(Run());
        EXPECT_EQ(exchange_.Answers("76"), Answers{c.answer});
        EXPECT_EQ(exchange_.Answers("89"), Answers{"22:10:4:0:0"});
    }
}

TEST_F(ParamSendLine, TheRegisterWideSettingsWithTheirConstantAndTextsBlanked) {
    ASSERT_NO_FATAL_FAILURE(Start(107));
    ASSERT_TRUE(CmdSendGlbCassa());
    CassaConf& c = gCassaConf;
    c.gstrP511 = "SHOP: A", c.gstrP512 = "B;", c.gnP510 = 5, c.gnP513 = 6, c.gstrP518 = "0", c.gstrP519 = " x ";
    c.gstrP514 = "1", c.gstrP515 = "2", c.gstrP516 = "3", c.gnP517 = 226;
    ASSERT_TRUE(Run());
    // The colon and the semicolon inside the texts each become one blank, since a colon left in
    // would shift the fields after it. Blanks around " x " are kept. The third field is the
    // constant 0; the later 0 is gstrP518.
    EXPECT_EQ(exchange_.Answers("87"), Answers{"SHOP  A:B :0:5:6:0: x "});
    EXPECT_EQ(exchange_.Answers("55"), Answers{"1:2:3:226"});
}

TEST_F(ParamSendLine, TheReceiptLinesGroupByGroupAndTheSameGroupsToASecondRegister) {
    auto lines = [] {
        for (int i = 1; i <= 9; ++i) gCassaConf.gsIntScontrino[static_cast<std::size_t>(i)] = "L" + std::to_string(i);
        gCassaConf.gsIntScontrino[1] = "Shop: 1";
        gCassaConf.gsIntScontrino[7] = "L7; x";
        gCassaConf.gsIntScontrinoF = {"", "F1", "F2"};
    };
    // The older family keeps six header lines.
    ASSERT_NO_FATAL_FAILURE(Start(9));
    ASSERT_TRUE(CmdSendIntScontrino(0));
    lines();
    ASSERT_TRUE(Run());
    EXPECT_EQ(exchange_.Answers("85"), (Answers{"A:Shop  1:L2:L3", "B:L4:L5:L6", "F:F1:F2", "*"}));

    // Nine lines, from the third group, to two registers of one RS-485 line:
    // each register's own folder holds the same lines.
    ConfigLevel::Instance().InitOffLine(107, "R013000");
    for (int index : {0, 1}) {
        test::Enable(index, true, 2);
        // A release that holds nine header lines.
        gaCasse[static_cast<std::size_t>(index)].strVersion = "R05038007";
        ASSERT_TRUE(profile::WriteString(BaseConfigIni(), "Casse", "C" + std::to_string(index),
                                         CassaLine(gaCasse[static_cast<std::size_t>(index)])));
    }
    gnNumRigheInt = 9;
    for (int index : {0, 1}) {
        // The path calls take no register argument, so the folder is switched before them. Both
        // registers share the one gCassaConf, which is why it is read, filled and written back
        // within each pass.
        gCassaDir = Folder(index);
        ReadCassaTxt(CassaTxtPath(), gCassaConf);
        lines();
        ASSERT_TRUE(WriteCassaTxt(CassaTxtPath(), gCassaConf));
    }
    ASSERT_NO_FATAL_FAILURE(Restart(true, "R05038007", {1}));
    gLink.nCassaSel = 0;
    ASSERT_TRUE(CmdSendIntScontrino(2));
    ASSERT_TRUE(Run());
    // Argument 2 counts groups from zero and so starts at C. The F group still goes, and the
    // second register gets the same three bodies after the first one's "*".
    EXPECT_EQ(exchange_.Answers("85"), (Answers{"C:L7  x:L8:L9", "F:F1:F2", "*", "C:L7  x:L8:L9", "F:F1:F2", "*"}));
    EXPECT_TRUE(gaCasse[1].bDone);
    EXPECT_EQ(Saved("P0", "217", 1), "\x84L7; x") << "the file keeps what the line could not carry";
}

TEST_F(ParamSendLine, TheIconPeriodsByReleaseWithUnsetDatesAsZeros) {
    for (const auto& [release, periods] : {std::pair{"R022002", 6}, std::pair{"R022050", 10}}) {
        SCOPED_TRACE(release);
        ASSERT_NO_FATAL_FAILURE(Start(107, false, release));
        ASSERT_TRUE(CmdSendIconePeriodoEntry());
        // Slots 1 to 10 are filled for both releases, so the release alone decides whether 6 or 10
        // periods go out.
        for (std::size_t i = 1; i <= 10; ++i) {
            gCassaConf.gnP024[i] = static_cast<std::int16_t>(i);
            gCassaConf.gsP025[i] = "__/__/__";
            gCassaConf.gsP026[i] = "31/12/99";
        }
        ASSERT_TRUE(Run());
        const Answers answers = exchange_.Answers("50");
        ASSERT_EQ(answers.size(), static_cast<std::size_t>(periods) + 1);
        EXPECT_EQ(answers.front(), "1:1:000000:311299");
        const std::string last = std::to_string(periods);
        // The last period stands just before "*". For release R022002 it is "6:6:000000:311299":
        // the period number, gnP024, then both dates without their slashes.
        EXPECT_EQ(answers[answers.size() - 2], last + ":" + last + ":000000:311299");
        EXPECT_EQ(answers.back(), "*");
    }
}

TEST_F(ParamSendLine, TheAdvertisingLinesAsClassEThenTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Start(107));
    ASSERT_TRUE(CmdSendAdvertise());
    gaAdvertise[0] = {1, 10, 20, 2, 3, "Open: 9-18", "SALE"};
    gaAdvertise[1] = {0, 0, 0, 0, 0, "", ""};
    ASSERT_TRUE(Run());
    // After the index and five numbers come the lengths of both texts, 10 and 4 here. Blanking the
    // colon replaces one character by one, so the length still fits. An entry with nothing set is
    // sent too, with zero lengths and empty texts.
    EXPECT_EQ(exchange_.Answers("01"), (Answers{"0:1:10:20:2:3:10:4:Open  9-18:SALE", "1:0:0:0:0:0:0:0::", "*"}));
}

}  // namespace
}  // namespace corvadet

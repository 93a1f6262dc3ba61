// The parameter blocks and in-memory tables a register delivers: each block's
// wire order and specials, the link settings that switch the line's RS-485
// mode (the frame's own ACK already in the new mode), frames refused whole,
// frames while no read is armed, and the end frame that saves Cassa.txt.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/vekcassaconfig.h"
#include "exchange/exchange_fixture.h"
#include "exchange/params.h"
#include "link/cassaload.h"

namespace corvadet {
namespace {

// Link settings as the register sends them: P914 14, P922N 21, P922F 22, P922S 23,
// P921 5, P920 1, P923 3, P910 2, P930 1, P013 13, P681S 7, four fields not kept,
// P681C 8, two more not kept, P913 4, then P911 and what follows it; and the two
// trailing fields that are no settings.
std::string LinkSettings(const std::string& p911AndMore) {
    // The text handed in becomes the twentieth field onwards, so it must end with a colon: "130:"
    // gives ...:4:130:X:Y, with P911 as 130 and X and Y still fields of their own. One of the
    // fields not kept is a word, so a handler that read it as a number would refuse the frame.
    return "14:21:22:23:5:1:3:2:1:13:7:text:0:0:0:8:0:0:4:" + p911AndMore + "X:Y";
}

// Each test sets a read's flag in gRunState, hands a data code and a body to Deliver, and checks
// the result and reply along with the globals the handler wrote. The flag matters because a frame
// that no read asked for gets the same ACK.
class ParamData : public test::ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        Model(107);
        // Above zero, so that an end frame can be seen to take one answer off: the end-frame test
        // expects 2.
        gLink.nAnsPending = 3;
    }
    // The model is kept in the ConfigLevel singleton and outlasts the call, so a loop over several
    // models has to set it for each case.
    static void Model(int code, std::string_view release = "R013000") {
        ConfigLevel::Instance().InitOffLine(code, release);
    }
    // The record as it stands, for "nothing changed".
    static void Remember() { gCassaConfSaved = gCassaConf; }
    // Means something only after Remember, whose copy is what the live record is compared with.
    static bool Changed() { return TestGlbChange(); }
};

TEST_F(ParamData, EachBlockInItsWireOrder) {
    struct Case {
        std::string code;
        // A pointer to member, so that a table row can name the read to arm and the loop can set
        // it through gRunState.*k.flag.
        bool CmdRunState::* flag;
        int model;
        std::string data;
        std::function<void(const CassaConf&)> check;
    };
    // A colon ends a field here and does not merely separate two, which is why each body closes
    // with one; the refusal test has a:b:c:226 turned down for lacking it.
    const std::vector<Case> cases = {
        {"28", &CmdRunState::gbRxOpGenU, 107, "1:2:3:4:6:7:8:9:10:200:11:12:13:311299:14:15:16:17:5:",
         [](const CassaConf& c) {
             // The values do not simply count up with the position: the fifth field holds 6 and
             // the nineteenth and last holds 5, which belongs to P019_2. A handler that took
             // P019_2 straight after P019_1 would put 6 there.
             EXPECT_EQ(c.gnP042, 1); EXPECT_EQ(c.gnP019_1, 4); EXPECT_EQ(c.gnP015, 6); EXPECT_EQ(c.gnOpGenW5, 10);
             // One wire field fills two settings. 200 is 128 + 72, so the top bit gives 1 and the
             // low seven bits give 72.
             EXPECT_EQ(c.gnOpGenW6, 1) << "P214: bit 128 of 200";
             EXPECT_EQ(c.gnOpGenW7, 72) << "P215: 200 and 127";
             EXPECT_EQ(c.gnP915, 11); EXPECT_EQ(c.gnOpGenW4, 13); EXPECT_EQ(c.gnOpGenW9, 14);
             // The six digits 311299 are cut into pairs, which go to three settings: 31, 12 and
             // 99.
             EXPECT_EQ(c.gnOpGenW10, 31); EXPECT_EQ(c.gnOpGenW11, 12); EXPECT_EQ(c.gnOpGenW12, 99);
             EXPECT_EQ(c.gnOpGenW1, 15); EXPECT_EQ(c.gnOpGenW2, 16); EXPECT_EQ(c.gnOpGenW3, 17);
             EXPECT_EQ(c.gnP019_2, 5);
         }},
        {"28", &CmdRunState::gbRxOpGenU, 13, "1:2:3:4:6:7:8:9:10:5:11:12:13:010203:14:15:16:17:5:",
         [](const CassaConf& c) {
             // 5 is below 128, so the flag half is 0 and the number half keeps the whole value.
             EXPECT_EQ(c.gnOpGenW6, 0); EXPECT_EQ(c.gnOpGenW7, 5);
             EXPECT_EQ(c.gnOpGenW1, 15); EXPECT_EQ(c.gnP019_2, 5) << "VUREZAREVEZ reads the tail";
         }},
        {"28", &CmdRunState::gbRxOpGenU, 9, "1:2:3:4:6:7:8:9:10:5:11:12:13:010203:14:", [](const CassaConf& c) {
             // This model's frame ends after the fifteenth field and is still accepted; the
             // settings of the tail keep the 0 from the reset.
             EXPECT_EQ(c.gnOpGenW9, 14); EXPECT_EQ(c.gnOpGenW1, 0) << "no tail for the older family";
         }},
        {"14", &CmdRunState::gbRxOpGenW, 107, "22:10:4:0:1:99:", [](const CassaConf& c) {
             // The sixth value, 99, must not land in the last element: a surplus field is passed
             // over, while a frame with only four rates is refused.
             EXPECT_EQ(c.gnTabIva, (std::array<std::int16_t, 6>{22, 10, 4, 0, 1, 0})) << "rate k at k - 1, five read";
         }},
        {"27", &CmdRunState::gbRxScontrinoT, 107, "1:2:3:4:", [](const CassaConf& c) {
             EXPECT_EQ(c.gnP020A, 1); EXPECT_EQ(c.gnP020C, 3); EXPECT_EQ(c.gnP020D, 4);
         }},
        {"27", &CmdRunState::gbRxScontrinoT, 9, "1:2:3:", [](const CassaConf& c) { EXPECT_EQ(c.gnP020C, 3); }},
        {"26", &CmdRunState::gbRxScontrinoQ, 107, "1:2:3:4:5:", [](const CassaConf& c) {
             // The wire order is not the numeric one: P032 comes second and P031 third.
             EXPECT_EQ(c.gnP030, 1); EXPECT_EQ(c.gnP032, 2); EXPECT_EQ(c.gnP031, 3); EXPECT_EQ(c.gnP033, 4);
             EXPECT_EQ(c.gnP030_1, 5);
         }},
        {"12", &CmdRunState::gbRxGlbCassaQ, 107, " a :b:skip:5:6:c\r\nd:e:", [](const CassaConf& c) {
             // Outer blanks belong to the text and stay. The third field is passed over. CR and LF
             // become one blank each, so "c", CR, LF, "d" turns into c, two blanks and d.
             EXPECT_EQ(c.gstrP511, " a "); EXPECT_EQ(c.gstrP512, "b"); EXPECT_EQ(c.gnP510, 5);
             EXPECT_EQ(c.gnP513, 6); EXPECT_EQ(c.gstrP518, "c  d") << "line break blanked"; EXPECT_EQ(c.gstrP519, "e");
         }},
        {"55", &CmdRunState::gbRxGlbCassaS, 107, "*A:x::226:", [](const CassaConf& c) {
             // An empty field still counts as a field, so 226 remains the fourth even though the
             // third holds nothing.
             EXPECT_EQ(c.gstrP514, "*A") << "only a first field of exactly * ends"; EXPECT_EQ(c.gstrP516, "");
             EXPECT_EQ(c.gnP517, 226);
         }},
        {"25", &CmdRunState::gbRxOpeCamCliO, 107, "7:4:", [](const CassaConf& c) { EXPECT_EQ(c.gnP311, 4); }},
        {"29", &CmdRunState::gbRxOpeCamCliV, 107, "12:3:7:", [](const CassaConf& c) {
             EXPECT_EQ(c.gstrP050P, "12") << "as received"; EXPECT_EQ(c.gnP050, 3); EXPECT_EQ(c.gstrP050C, "7");
         }},
        {"78", &CmdRunState::gbRxPLUConf, 107, "160:13:28:", [](const CassaConf& c) {
             EXPECT_EQ(c.gnP210, 160); EXPECT_EQ(c.gnP212, 28);
         }},
        {"69", &CmdRunState::gbRxScoMagT, 107, " 150 : 20 :", [](const CassaConf& c) {
             // Unlike the texts of block 12, this string loses its outer blanks, and the number
             // beside it may have blanks around it too.
             EXPECT_EQ(c.gstrP4101A, "150"); EXPECT_EQ(c.gnP4101B, 20);
         }},
        {"70", &CmdRunState::gbRxScoMagF, 107, "6:5:4:3:2:1:", [](const CassaConf& c) {
             // Element 0 is not on the wire and stays 0, so that field k sits at index k.
             EXPECT_EQ(c.gnP4111, (std::array<std::int16_t, 7>{0, 6, 5, 4, 3, 2, 1}));
         }},
        {"10", &CmdRunState::gbRxIntScontrino, 107, "B:X:Y\r\n:Z:", [](const CassaConf& c) {
             EXPECT_EQ(c.gsIntScontrino[4], "X"); EXPECT_EQ(c.gsIntScontrino[5], "Y  ");
             EXPECT_EQ(c.gsIntScontrino[6], "Z");
             EXPECT_EQ(c.gsIntScontrino[1], "");
         }},
        {"10", &CmdRunState::gbRxIntScontrino, 107, "F: f1 :f2:", [](const CassaConf& c) {
             // Type F has an array of its own, also filled from index 1, and its two texts keep
             // their blanks.
             EXPECT_EQ(c.gsIntScontrinoF[1], " f1 "); EXPECT_EQ(c.gsIntScontrinoF[2], "f2");
         }},
        {"10", &CmdRunState::gbRxIntScontrino, 107, "D:X:Y:Z:", [](const CassaConf& c) {
             // A type that stores nothing is still acknowledged, whereas a type A frame one text
             // short is refused.
             EXPECT_EQ(c.gsIntScontrino[4], ""); EXPECT_EQ(c.gsIntScontrinoF[1], "");
         }},
        {"50", &CmdRunState::gbRxIconePeriodo, 107, "3:7:010111:311299:", [](const CassaConf& c) {
             // The first field picks the entry, and six digits are stored with slashes: 010111
             // becomes 01/01/11.
             EXPECT_EQ(c.gnP024[3], 7); EXPECT_EQ(c.gsP025[3], "01/01/11"); EXPECT_EQ(c.gsP026[3], "31/12/99");
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code + " " + k.data);
        // The record is global, so without the reset a value from an earlier case could satisfy
        // this one, or spoil a check for 0 or an empty text.
        ResetCassaConf();
        Model(k.model);
        gRunState.*k.flag = true;
        const Delivery d = Deliver(k.code, k.data);
        EXPECT_EQ(d.result, kDataNothingMore);
        EXPECT_EQ(d.reply, "ACK");
        k.check(gCassaConf);
        EXPECT_TRUE(gRunState.*k.flag) << "the read goes on";
    }
}

TEST_F(ParamData, TheEndFrameSavesTheSettingsAndEndsTheRead) {
    gRunState.gbRxIntScontrino = true;
    gnNumRigheInt = 9;
    SetPGBRange(1, 100);
    ASSERT_EQ(Deliver("10", "A:a\r\n:b:c:").reply, "ACK");
    // The range starts at 1, so one frame brings the bar to 2.
    EXPECT_EQ(gPGB.value, 2) << "the bar advances per frame";
    EXPECT_FALSE(std::filesystem::exists(CassaTxtPath())) << "nothing saved before the end";

    const Delivery end = Deliver("10", "*", "ZZZZ", "ZZ");
    EXPECT_EQ(end.result, kDataTableDone);
    EXPECT_EQ(end.reply, "ACK");
    EXPECT_FALSE(gRunState.gbRxIntScontrino);
    EXPECT_EQ(gLink.nAnsPending, 2);
    EXPECT_FALSE(bPGBActive) << "a display read ends the bar";
    EXPECT_EQ(ui_.formRefreshes, 1);
    // A line break would have made the whole save fail.
    CassaConf saved;
    // Reads into a separate record, so that the check sees what the file holds and not what is
    // still in memory.
    ReadCassaTxt(CassaTxtPath(), saved);
    EXPECT_EQ(saved.gsIntScontrino[1], "a  ");
}

// The body is plain numbers whatever the code's layout, so code 10 gets no type letter. It still
// earns an ACK, because a NAK would ask for the frame again although nobody wants it.
TEST_F(ParamData, AFrameWhileNoReadIsArmedIsAcknowledgedAndDropped) {
    Remember();
    for (const char* code : {"24", "28", "14", "27", "26", "12", "55", "25", "29", "78", "69", "70", "57", "10", "50",
                             "60", "61"}) {
        SCOPED_TRACE(code);
        const Delivery d = Deliver(code, "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17:18:19:20:21:22:");
        EXPECT_EQ(d.result, kDataNothingMore);
        EXPECT_EQ(d.reply, "ACK");
        EXPECT_FALSE(Changed());
    }
    EXPECT_FALSE(std::filesystem::exists(CassaTxtPath()));
}

TEST_F(ParamData, TheLinkSettingsSetTheRS485ModeByP911) {
    struct Case {
        std::int16_t p911;
        bool rs485;
    };
    // Of these four values only 128 gives the direct line: 130 is 128 + 2, and 2 and 0 lack the
    // 128.
    for (const Case c : {Case{130, true}, Case{128, false}, Case{2, true}, Case{0, true}}) {
        SCOPED_TRACE(c.p911);
        // Starts in the opposite mode, so the expected one can only come from the frame.
        gLink.bRS485 = !c.rs485;
        gRunState.gbRxCommConf = true;
        port_.written.clear();
        EXPECT_EQ(Deliver("24", LinkSettings(std::to_string(c.p911) + ":")).result, kDataNothingMore);
        EXPECT_EQ(gLink.bRS485, c.rs485);
        EXPECT_EQ(gCassaConf.gnP911, c.p911);
        // The frame's own ACK already goes out in the mode it set.
        ASSERT_FALSE(port_.written.empty());
        // On the RS-485 line the ACK is addressed and takes three bytes; on the direct line it is
        // a single byte.
        EXPECT_EQ(port_.written.back().size(), c.rs485 ? 3u : 1u);
    }
    // The fields before P911 are the same in all four frames, so one look after the loop is
    // enough.
    const CassaConf& s = gCassaConf;
    EXPECT_EQ(s.gnP914, 14); EXPECT_EQ(s.gnP922S, 23); EXPECT_EQ(s.gnP930, 1); EXPECT_EQ(s.gnP013, 13);
    EXPECT_EQ(s.gnP681S, 7); EXPECT_EQ(s.gnP681C, 8); EXPECT_EQ(s.gnCassaNum, 4);
}

TEST_F(ParamData, TheLinkSettingsReadTheirOptionalFieldsByLevelWhenPresent) {
    struct Case {
        std::int16_t level;
        std::string tail;
        std::int16_t p911_2;
        std::int16_t p681f;
    };
    // After "136:5:" the frame goes on with X:Y. Those two must not be taken for P681F, which
    // therefore stays unread while the frame is accepted.
    const std::vector<Case> cases = {
        {0, "136:5:6:", -1, -1},  // level 0 reads neither
        {1, "136:5:6:", 5, 6},
        {1, "136:5:", 5, -1},     // a missing field is no error
        {1, "136:", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        std::int16_t level = c.level;
        ConfigLevel::Instance().SetProtoLevel(gnCassaAttiva, level);
        // No frame here carries -1, so finding it afterwards shows that the handler left the field
        // alone.
        gCassaConf.gnP911_2 = gCassaConf.gnP681F = -1;
        gRunState.gbRxCommConf = true;
        EXPECT_EQ(Deliver("24", LinkSettings(c.tail)).reply, "ACK");
        EXPECT_EQ(gCassaConf.gnP911_2, c.p911_2);
        EXPECT_EQ(gCassaConf.gnP681F, c.p681f);
    }
    // The end is told from the data without its two trailing fields too.
    EXPECT_EQ(Deliver("24", "*:X:Y").result, kDataTableDone);
    EXPECT_FALSE(gRunState.gbRxCommConf);
}

// A handler must read the whole frame before it stores or switches anything, since several of
// these bodies fail only after fields that read well.
TEST_F(ParamData, AFrameThatCannotBeReadIsRefusedAndChangesNothing) {
    struct Case {
        std::string code;
        bool CmdRunState::* flag;
        std::string data;
    };
    // 99999 and 40000 exceed 32767, the top of a signed 16-bit number, and 99999999999 exceeds 32
    // bits. Other bodies are one field short, as with four VAT rates for five or 15 sizes for 16.
    const std::vector<Case> cases = {
        // P911 2 would switch the line to RS-485 before the field that fails.
        {"24", &CmdRunState::gbRxCommConf, LinkSettings("2:99999:")},
        {"24", &CmdRunState::gbRxCommConf, LinkSettings("99999:")},
        {"28", &CmdRunState::gbRxOpGenU, "1:2:3:4:6:7:8:9:10:99999999999:11:12:13:010203:14:15:16:17:5:"},
        {"14", &CmdRunState::gbRxOpGenW, "22:10:4:0:"},
        {"12", &CmdRunState::gbRxGlbCassaQ, "new:b:skip:5:40000:c:e:"},
        {"55", &CmdRunState::gbRxGlbCassaS, "a:b:c:226"},
        {"70", &CmdRunState::gbRxScoMagF, "6:5:4:3:2:"},
        {"10", &CmdRunState::gbRxIntScontrino, "A:x:y:"},
        {"50", &CmdRunState::gbRxIconePeriodo, "11:7:010111:010111:"},  // entries 0 to 10
        {"50", &CmdRunState::gbRxIconePeriodo, "-1:7:010111:010111:"},
        {"57", &CmdRunState::gbRxConfig, "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:lots:"},
        {"57", &CmdRunState::gbRxConfig, "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:"},
    };
    // At level 0 the field after P911 is not read, so the 99999 in the first case would go
    // unnoticed and its frame would be accepted.
    std::int16_t level = 1;
    ConfigLevel::Instance().SetProtoLevel(gnCassaAttiva, level);
    gLink.bRS485 = false;
    // The sizes are held outside gCassaConf, where Changed does not look, so they need a copy of
    // their own.
    const VEKCassaConfig config = gVEKCassaConfig;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code + " " + k.data);
        Remember();
        gRunState.*k.flag = true;
        EXPECT_EQ(Deliver(k.code, k.data).reply, "NAK");
        EXPECT_FALSE(Changed());
        EXPECT_FALSE(gLink.bRS485);
        EXPECT_EQ(gVEKCassaConfig.objNumPlu.lngCurVal, config.objNumPlu.lngCurVal);
        EXPECT_EQ(gVEKCassaConfig.objNumOutsideComments.lngCurVal, config.objNumOutsideComments.lngCurVal);
        EXPECT_TRUE(gRunState.*k.flag) << "the read stays armed for the frame sent again";
    }
}

TEST_F(ParamData, TheCapabilitySizesAreNumbersOnly) {
    gRunState.gbRxConfig = true;
    EXPECT_EQ(Deliver("57", "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:70000:").reply, "ACK");
    // This frame moves the bar by its 16 fields, where a frame of header lines moves it by one.
    EXPECT_EQ(gPGB.value, 16);
    EXPECT_EQ(gVEKCassaConfig.objNumOutsideComments.lngCurVal, 1);
    // Departments are the eighth field and the PLU count is the sixteenth; 70000 shows that the
    // count is not held in 16 bits.
    EXPECT_EQ(gVEKCassaConfig.objNumReparti.lngCurVal, 8);
    EXPECT_EQ(gVEKCassaConfig.objNumPlu.lngCurVal, 70000);
    // Blanks around a number are allowed, and a fraction is rounded instead of refused.
    EXPECT_EQ(Deliver("57", " 3 :2:3:4:5:6:7:8:9:10:11:12:13:14:15:16.5:").reply, "ACK");
    EXPECT_EQ(gVEKCassaConfig.objNumOutsideComments.lngCurVal, 3);
    EXPECT_EQ(gVEKCassaConfig.objNumPlu.lngCurVal, 16) << "half to even";
    // Nothing, a word, digits with a letter after them and a number beyond 32 bits: "1x" is not
    // read as 1.
    for (const char* bad : {"", "x", "1x", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Deliver("57", std::string(bad) + ":2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:").reply, "NAK");
    }
}

TEST_F(ParamData, TheCardsAreShownOnceTheirReadEnds) {
    gRunState.gbRxCardOpe = gRunState.gbRxCardCam = true;
    // The new card must clear this leftover text.
    gsCardOpeTesto = "old";
    EXPECT_EQ(Deliver("60", "0012:KEY:1:2:3:4:5:6:311299:").reply, "ACK");
    EXPECT_EQ(gsCardOpeNumero, "0012");
    EXPECT_EQ(gsCardOpeChiave, "KEY");
    EXPECT_EQ(gnCardOpeValori, (std::array<std::int16_t, 7>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(gsCardOpeData, "311299");
    EXPECT_EQ(gsCardOpeTesto, "");
    EXPECT_EQ(Deliver("61", "7:K:100000:2:3:4:5:6:010120:").reply, "ACK");
    // 100000 does not fit 16 bits, so this counter is wider. The last three numbers are 16-bit,
    // which is why 40000 among them gets the next frame refused.
    EXPECT_EQ(glCardCamClienti, 100000);
    EXPECT_EQ(glCardCamVendite, 3);
    EXPECT_EQ(gnCardCamValori, (std::array<std::int16_t, 4>{0, 4, 5, 6}));
    EXPECT_EQ(gsCardCamData, "010120");
    EXPECT_EQ(Deliver("61", "8:K:1:2:3:40000:5:6:020220:").reply, "NAK");
    EXPECT_EQ(gsCardCamNumero, "7") << "a refused frame changes nothing";
    EXPECT_FALSE(gbCardOpeRx);
    EXPECT_FALSE(gbCardCamRx);

    // Each end sets the flag of its own card and refreshes the forms once, hence two refreshes.
    EXPECT_EQ(Deliver("60", "*").result, kDataTableDone);
    EXPECT_EQ(Deliver("61", "*").result, kDataTableDone);
    EXPECT_TRUE(gbCardOpeRx);
    EXPECT_TRUE(gbCardCamRx);
    EXPECT_EQ(ui_.formRefreshes, 2) << "the windows show the cards";
}

}  // namespace
}  // namespace corvadet

/*
 * Checks the state of a running command: the flags armed by a request token, the words that hold
 * file numbers, the progress counters and a few text and delay helpers. A file word holds a
 * positive number while its file is open, -1 when requested and -2 when idle. ClearRxFlags and
 * CloseAllFiles both close files through these words but differ in which words they touch. The
 * state is global, so the fixture resets it and closes leftover files before each test.
 */
#include "core/runstate.h"

#include "core/filenums.h"
#include "core/globals.h"
#include "core/uihost.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

class RunStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetRunState();
        CloseAllFileNums();
        SetUi(&host);
    }
    void TearDown() override {
        // The host is a member of the fixture, so the global pointer to it must be dropped before
        // the fixture is destroyed.
        SetUi(nullptr);
        CloseAllFileNums();
    }
    HeadlessHost host;
};

// Counts how many of its kind are open.
struct CountedFile : NumberedFile {
    // The counter belongs to the test and is held by reference, so a test must close its files
    // before its counter goes out of scope.
    explicit CountedFile(int& open) : open_(open) { ++open_; }
    ~CountedFile() override { --open_; }
    int& open_;
};

TEST_F(RunStateTest, SetRxFlagArmsTheFlagOfItsTokenOnly) {
    struct Case {
        const char* token;
        bool CmdRunState::*flag;
    } cases[] = {
        // Every token of a batch read and the one flag it arms.
        {"^i", &CmdRunState::gbRxWrGrpSta},   {"^L", &CmdRunState::gbRxGrpSta},       {"*b", &CmdRunState::gbRxWrCardCam},
        {"&b", &CmdRunState::gbRxCardCam},    {"*a", &CmdRunState::gbRxWrCardOpe},    {"&a", &CmdRunState::gbRxCardOpe},
        {"^G", &CmdRunState::gbRxPrezPeso},   {"&T", &CmdRunState::gbRxScoMagT},      {"&f", &CmdRunState::gbRxScoMagF},
        {"^F", &CmdRunState::gbRxCirCli},     {"&N", &CmdRunState::gbRxOperatori},    {"&O", &CmdRunState::gbRxIntScontrino},
        {"&o", &CmdRunState::gbRxOpeCamCliO}, {"&P", &CmdRunState::gbRxModPag},       {"&p", &CmdRunState::gbRxGrpRep},
        {"&Q", &CmdRunState::gbRxGlbCassaQ},  {"&q", &CmdRunState::gbRxScontrinoQ},  {"&R", &CmdRunState::gbRxScoMag},
        {"&r", &CmdRunState::gbRxBollini},    {"&S", &CmdRunState::gbRxGlbCassaS},    {"&s", &CmdRunState::gbRxValute},
        {"&t", &CmdRunState::gbRxScontrinoT}, {"&u", &CmdRunState::gbRxOpGenU},       {"&v", &CmdRunState::gbRxOpeCamCliV},
        {"&W", &CmdRunState::gbRxOpGenW},     {"&Z", &CmdRunState::gbRxTestoIcone},   {"&l", &CmdRunState::gbRxDirPLU},
        {"&k", &CmdRunState::gbRxTastiera},   {"&K", &CmdRunState::gbRxCamerieri},    {"&i", &CmdRunState::gbRxIconePeriodo},
        {"&m", &CmdRunState::gbRxCommConf},   {"^l", &CmdRunState::gbRxConfig},       {"&d", &CmdRunState::gbRxAdvertise},
    };
    for (const Case& c : cases) {
        ResetRunState();
        SetRxFlag(c.token);
        CmdRunState expected;
        expected.*c.flag = true;
        // The whole state is compared with one that has just this flag set, so a token that armed
        // a second flag as well would fail here.
        EXPECT_TRUE(gRunState == expected) << c.token;
        ClearRxFlags();
        EXPECT_FALSE(gRunState.*c.flag) << c.token;
    }
    // Tokens match exactly: case counts ("&A" is not "&a"), and a token that is too short, too
    // long or empty arms nothing.
    for (const char* none : {"&A", "^I", "&", "&aa", ""}) {
        ResetRunState();
        SetRxFlag(none);
        EXPECT_TRUE(gRunState == CmdRunState{}) << none;
    }
}

TEST_F(RunStateTest, ClearRxFlagsDisarmsEveryFlagAndFileWordButKeepsCursors) {
    SetRxFlag("&a");
    gRunState.gbCmdStoricoReq = gRunState.gbRxTicketAmount = gRunState.gbCmdFunMulReq = true;
    gRunState.gnFileTxPLU = -1;
    // SetUp closed all files, so 7 names no open file; the word must still go back to -2.
    gRunState.gnFileC16 = 7;
    gRunState.gnFunMulSlot = 12;
    gRunState.gnFileTxChiusura = -1;
    gRunState.gnTxRepCur = 5;
    gnPLUReadPending = 2;
    ClearRxFlags();
    EXPECT_FALSE(gRunState.gbRxCardOpe || gRunState.gbCmdStoricoReq || gRunState.gbRxTicketAmount ||
                 gRunState.gbCmdFunMulReq);
    EXPECT_EQ(gRunState.gnFileTxPLU, -2);
    EXPECT_EQ(gRunState.gnFileC16, -2);
    EXPECT_EQ(gRunState.gnFunMulSlot, -2);
    EXPECT_EQ(gRunState.gnFileTxChiusura, -2);
    // This counter lies outside gRunState and goes back to 0, not to the -2 of the file words.
    EXPECT_EQ(gnPLUReadPending, 0);
    EXPECT_EQ(gRunState.gnTxRepCur, 5);

    // A file still open under a word is closed, not left behind without a number.
    int open = 0;
    // KeepFileNum takes ownership of the file and returns its number. Closing that number destroys
    // the object, which is how the counter drops.
    gRunState.gnFileRptPLU = KeepFileNum(std::make_unique<CountedFile>(open));
    gRunState.gnFileTxChiusura = KeepFileNum(std::make_unique<CountedFile>(open));
    ASSERT_EQ(open, 2);
    ClearRxFlags();
    EXPECT_EQ(open, 0);
    EXPECT_EQ(OpenFileNumCount(), 0);
    EXPECT_EQ(gRunState.gnFileRptPLU, -2);
    EXPECT_EQ(gRunState.gnFileTxChiusura, -2);
}

TEST_F(RunStateTest, CloseFileNumClosesOnlyPositiveNumbers) {
    int open = 0;
    std::int16_t word = KeepFileNum(std::make_unique<CountedFile>(open));
    ASSERT_GT(word, 0);
    // The word is passed by reference: its file is closed and the second argument is stored in it.
    CloseFileNum(word, -2);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(word, -2);

    std::int16_t other = KeepFileNum(std::make_unique<CountedFile>(open));
    std::int16_t requested = -1;
    CloseFileNum(requested, -2);  // -1 is simply overwritten; the other file stays open
    EXPECT_EQ(requested, -2);
    EXPECT_EQ(open, 1);
    // This file was never closed through its word, so it is closed here while the counter still
    // exists.
    CloseNum(other);
}

TEST_F(RunStateTest, CloseAllFilesLeavesEveryClosedWordIdleButNotTheClosingWord) {
    int open = 0;
    gRunState.gnFileStorico = KeepFileNum(std::make_unique<CountedFile>(open));
    gRunState.gnFileTxPrezPeso = KeepFileNum(std::make_unique<CountedFile>(open));
    gRunState.gnFileTxChiusura = KeepFileNum(std::make_unique<CountedFile>(open));
    gRunState.gnFileTxPLU = -1;
    gRunState.gnFunMulSlot = 3;
    CloseAllFiles();
    EXPECT_EQ(open, 1);  // the closing data file stays open
    EXPECT_EQ(gRunState.gnFileStorico, -2);
    EXPECT_EQ(gRunState.gnFileTxPrezPeso, -2);
    EXPECT_EQ(gRunState.gnFileTxPLU, -2);
    // Unlike ClearRxFlags, CloseAllFiles leaves this slot and the closing word below as they are.
    EXPECT_EQ(gRunState.gnFunMulSlot, 3);
    EXPECT_GT(gRunState.gnFileTxChiusura, 0);
    CloseNum(gRunState.gnFileTxChiusura);
}

TEST_F(RunStateTest, ProgressCountersShowInTheBatchPanelOnlyInBatchRuns) {
    gbInteractive = false;
    SetPGBTotal(41);
    IncPGBTotal();
    IncPGBDone();
    IncPGBDone();
    EXPECT_EQ(glPGBTotal, 42);
    EXPECT_EQ(gnPGBDone, 2);
    // Label 7 shows the total (41 set, then one step) and label 8 the count done (two steps from
    // 0).
    EXPECT_EQ(host.label2[7], "42");
    EXPECT_EQ(host.label2[8], "2");

    // The labels are emptied first, so that one written during an interactive run would show up;
    // the counters themselves still change.
    host.label2.clear();
    gbInteractive = true;
    SetPGBDone(0);
    IncPGBTotal();
    EXPECT_EQ(gnPGBDone, 0);
    EXPECT_TRUE(host.label2.empty());
}

TEST_F(RunStateTest, LongToStr4GivesTheLowBytesLeastSignificantFirst) {
    // 258 is 1 * 256 + 2, so the bytes are 2, 1, 0, 0. The explicit length is needed because the
    // zero bytes would otherwise end the literal.
    EXPECT_EQ(LongToStr4(258, 4), std::string("\x02\x01\x00\x00", 4));
    EXPECT_EQ(LongToStr4(0x01020304, 4), "\x04\x03\x02\x01");
    EXPECT_EQ(LongToStr4(0x01020304, 2), "\x04\x03");
    EXPECT_EQ(LongToStr4(200, 1), "\xC8");
}

TEST_F(RunStateTest, ReplaceCharReplacesOneCharacterByAnyText) {
    EXPECT_EQ(ReplaceChar("a:b:c", ":", " "), "a b c");
    // The inserted text is not searched again, or a replacement that contains the find text would
    // never come to an end.
    EXPECT_EQ(ReplaceChar("a:b:c", ":", "::"), "a::b::c");
    EXPECT_EQ(ReplaceChar("a:b:c", "", ""), "a:b:c");
    EXPECT_EQ(ReplaceChar("a::b", "::", " "), "a::b");  // a find text of two characters replaces nothing
    EXPECT_EQ(ReplaceChar("aAa", "a", ""), "A");
}

TEST_F(RunStateTest, DelayWaitsOnTheClock) {
    platform::FakeClock clock;
    platform::SetClock(&clock);
    Delay(250);
    EXPECT_EQ(clock.TickMs(), 250u);
    // The clock is local to this test, so the global pointer to it is cleared before it goes.
    platform::SetClock(nullptr);
    EXPECT_EQ(host.eventPumps, 0);  // no window events run during the wait
}

}  // namespace
}  // namespace corvadet

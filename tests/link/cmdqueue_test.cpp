// The command queue: queueing (a full queue told) with the keyboard-lock cut, starting one entry at
// a time, the flush request, a start the link refuses, the snapshot of a run,
// and the new greeting of the communication window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/navigator.h"
#include "link/engine_fixture.h"
#include "link/handhello.h"
#include "link/nextcassa.h"
#include "link/helloerr.h"

namespace corvadet {
namespace {

class CmdQueueTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gnComPort = 1;
    }

    static bool Queue(std::string templ, std::int16_t answers = 1) { return AddCmd(templ, answers, 2.5, "d"); }

    static int QueuedCount() {
        int n = 0;
        for (int i = 1; i <= kCmdQueueSize; ++i) n += gCmdQueue[static_cast<std::size_t>(i)].nState == kCmdQueued;
        return n;
    }
};

TEST_F(CmdQueueTest, TheQueueHolds128Commands) {
    for (int i = 0; i < kCmdQueueSize; ++i) ASSERT_TRUE(Queue("*2;"));
    EXPECT_FALSE(Queue("*3;"));
    ASSERT_EQ(ui_.errors.size(), 1u) << "a command that did not go is told";
    EXPECT_TRUE(ui_.errors[0].text.ends_with(" d")) << ui_.errors[0].text;
    EXPECT_EQ(gnCmdCount, 128);
    EXPECT_EQ(QueuedCount(), 128);
    EXPECT_EQ(gCmdQueue[0].nState, kCmdFree) << "there is no entry 0";
    EXPECT_EQ(ui_.waitTimeouts.size(), 128u) << "the wait display starts with each command queued";
}

TEST_F(CmdQueueTest, WhileTheKeyboardIsHeldTheUnlockIsCutFromEveryTemplate) {
    const struct {
        bool keyLock;
        std::string templ;
        std::string stored;
    } cases[] = {
        {true, "*2;+4;*F;*3;", "*2;+4;*F;"},
        {false, "*2;+4;*F;*3;", "*2;+4;*F;*3;"},
        {true, "*2;", "*2;"},  // the lock itself is never shortened
        {true, "*2;+4;*3;x", "*2;+4;*3;x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        ResetCmdQueue();
        gbKeyLock = c.keyLock;
        std::string templ = c.templ;
        ASSERT_TRUE(AddCmd(templ, 1, 2.5, "Department send"));
        EXPECT_EQ(templ, c.stored) << "the caller's string changes too";
        const CmdQueueEntry& e = gCmdQueue[1];
        EXPECT_EQ(e, (CmdQueueEntry{kCmdQueued, c.stored, 1, 2.5, "Department send"}));
    }
}

TEST_F(CmdQueueTest, EntriesStartOneAtATimeAndAreFreedWhenTheyStart) {
    ASSERT_TRUE(Queue("*2;+4;*F;*3;", 1));
    ASSERT_TRUE(Queue("", 0));
    gLink.nAnsPending = 2;

    RunCmdQueue();
    EXPECT_EQ(gnCmdCur, 1);
    EXPECT_EQ(gCmdQueue[1].nState, kCmdFree);
    EXPECT_EQ(gCmdQueue[2].nState, kCmdQueued);
    EXPECT_TRUE(gbCmdQueueRunning);
    EXPECT_EQ(gLink.nState, 1);
    EXPECT_TRUE(gLink.bHelloReq);
    EXPECT_TRUE(gLink.bCmdPending);
    EXPECT_EQ(gLink.strCmd, "*2;+4;*F;*3;");
    EXPECT_EQ(gLink.nAnsPending, 3) << "its answers are added";
    EXPECT_EQ(gLink.sngCmdTimeout, 2.5);

    // While it runs, the queue only notes the time.
    clock_.Advance(700);
    RunCmdQueue();
    EXPECT_EQ(gnCmdCur, 1);
    EXPECT_EQ(gCmdQueue[2].nState, kCmdQueued);
    EXPECT_EQ(gsngCmdQueueTime, 0.7);

    // The empty command is a greeting alone: no body, no answers.
    gbCmdQueueRunning = false;
    RunCmdQueue();
    EXPECT_EQ(gnCmdCur, 2);
    EXPECT_FALSE(gLink.bCmdPending);
    EXPECT_TRUE(gLink.bHelloReq);
    EXPECT_EQ(gLink.strCmd, "");
    EXPECT_EQ(gLink.nAnsPending, 3);

    DecAnsPending();
    DecAnsPending();
    DecAnsPending();
    DecAnsPending();
    EXPECT_EQ(gLink.nAnsPending, 0) << "never below 0";
}

TEST_F(CmdQueueTest, AFlushRequestOnlyEmptiesTheQueue) {
    ASSERT_TRUE(Queue("*2;"));
    ASSERT_TRUE(Queue("*3;"));
    gbCmdQueueClear = true;
    gbCmdQueueRunning = true;
    RunCmdQueue();
    EXPECT_EQ(QueuedCount(), 0);
    EXPECT_FALSE(gbCmdQueueClear);
    EXPECT_FALSE(gbCmdQueueRunning);
    EXPECT_EQ(gnCmdCount, 2) << "the queued count stays";
    RunCmdQueue();
    EXPECT_EQ(gLink.nState, 0) << "the following call starts nothing";
    EXPECT_EQ(gnCmdCur, 0);
}

TEST_F(CmdQueueTest, ACommandTheLinkCannotStartIsLostAndTheRestWaits) {
    port_.refuseOpen = true;
    ASSERT_TRUE(Queue("*2;"));
    ASSERT_TRUE(Queue("*3;"));
    RunCmdQueue();
    EXPECT_EQ(gLink.nState, 0);
    EXPECT_EQ(gnCmdCount, 0);
    EXPECT_EQ(gCmdQueue[1].nState, kCmdFree);
    EXPECT_EQ(gCmdQueue[2].nState, kCmdQueued);
    EXPECT_FALSE(gbCmdQueueRunning);
    EXPECT_EQ(ui_.waitHides, 1);
    EXPECT_EQ(ui_.errors.size(), 1u) << "the port check reports it";
}

// In the windows a run whose port never opens loses its commands one by one;
// with the last one lost the run is over, and the register selected is
// current again, as at the end of any run.
TEST_F(CmdQueueTest, ARunWhosePortNeverOpensGivesTheSelectedRegisterBack) {
    test::Enable(0);
    test::Enable(2);
    gLink.nCassaSel = 2;
    ASSERT_TRUE(GestNextCassa(true));
    ASSERT_EQ(gnCassaAttiva, 0);
    port_.refuseOpen = true;
    ASSERT_TRUE(Queue("*2;"));
    ASSERT_TRUE(Queue("*3;"));
    RunCmdQueue();
    EXPECT_EQ(gnCassaAttiva, 0) << "a command is still waiting";
    RunCmdQueue();
    EXPECT_EQ(gnCassaAttiva, 2);
    EXPECT_EQ(gLink.nState, 0);
}

TEST_F(CmdQueueTest, RestorePutsTheSnapshotBackExactly) {
    ASSERT_TRUE(Queue("*2;+4;*F;*3;"));
    ASSERT_TRUE(Queue("*2;+4;&s;#H;*3;"));
    gRunState.gbRxValute = true;
    gRunState.gnFileTxPLU = -1;
    gRunState.gnTxPLUCur = 17;
    gRunState.glTxCliLast = -1;
    gnPLUReadPending = 4;
    SaveCmdQueue();
    const CmdQueue queued = gCmdQueue;
    const CmdRunState armed = gRunState;

    // The run goes on and changes everything.
    RunCmdQueue();
    gbCmdQueueRunning = false;
    RunCmdQueue();
    gRunState.gbRxValute = false;
    gRunState.gnFileTxPLU = -2;
    gRunState.gnTxPLUCur = 300;
    gnPLUReadPending = 1;
    gbCmdQueueClear = true;
    gnCmdCountLast = 2;
    gnCmdCount = 0;

    RestoreCmdQueue();
    EXPECT_EQ(gCmdQueue, queued);
    EXPECT_TRUE(gRunState == armed);
    EXPECT_FALSE(gbCmdQueueClear);
    EXPECT_EQ(gnCmdCount, 2);
    EXPECT_EQ(gnPLUReadPending, 4) << "each register is asked for the same PLU and offer reads again";
}

TEST_F(CmdQueueTest, TheCommunicationWindowGreetsItsRegisterAgain) {
    test::Enable(0);
    gLink.nCassa = 0;
    const struct {
        const char* name;
        std::string formKey;
        bool enabled;
        int state;
        bool greets;
    } cases[] = {
        {"window shown, idle", "K_FRMCOMM", true, 0, true},
        {"another window", "K_FRMREPARTI", true, 0, false},
        {"register not enabled", "K_FRMCOMM", false, 0, false},
        {"command running", "K_FRMCOMM", true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        port_.heard.clear();
        ui_.helloShows = 0;
        ASSERT_TRUE(Queue("*2;"));
        gstrFormKey = c.formKey;
        gaCasse[0].bEnabled = c.enabled;
        gLink.nState = static_cast<std::int16_t>(c.state);
        gLink.bHelloRetry = true;

        ReInitComm(0);
        EXPECT_EQ(!port_.heard.empty(), c.greets);
        EXPECT_EQ(ui_.helloShows, c.greets ? 1 : 0);
        EXPECT_EQ(QueuedCount(), c.greets ? 0 : 1) << "the queue is emptied first";
        EXPECT_TRUE(gLink.bHelloRetry);
        ResetCmdQueue();
    }
    // A register that does not answer is tried once, and nothing is shown.
    port_.silent = true;
    gLink.nState = 0;
    gaCasse[0].bEnabled = true;
    gstrFormKey = "K_FRMCOMM";
    gaCasse[0].bGreeted = true;
    port_.heard.clear();
    ReInitComm(0);
    EXPECT_EQ(port_.heard, std::vector<std::string>{"DLE"});
    EXPECT_EQ(ui_.helloShows, 0);
    EXPECT_EQ(gLink.nState, 0);
}

// While a greeting by hand waits for its register, window events run: a
// second greeting asked for then (a port picked in the communication window)
// and the main timer's tick start nothing, so a command queued meanwhile waits
// for the greeting to end instead of being started and forced back to idle.
TEST_F(CmdQueueTest, NothingStartsUnderAGreetingByHand) {
    test::Enable(0);
    gLink.nCassa = 0;
    gstrFormKey = "K_FRMCOMM";
    ASSERT_TRUE(ShowHelloErr());

    bool asked = false;
    ui_.onProcessEvents = [&] {
        if (!asked) {
            asked = true;
            ASSERT_TRUE(Queue("*2;"));
            ReInitComm(0);
        }
        RunDueTick();
    };

    EXPECT_EQ(GreetByHand(), 0);
    EXPECT_TRUE(asked) << "the greeting let events run";
    for (const std::string& h : port_.heard) EXPECT_EQ(h.find("*2;"), std::string::npos) << "no command went out";
    EXPECT_EQ(ui_.helloShows, 0) << "the second greeting never ran";
    EXPECT_EQ(gLink.nState, 0);
    EXPECT_EQ(QueuedCount(), 1) << "the command waits for the next tick";
    EXPECT_EQ(GreetByHand(), 0) << "and the next greeting by hand is free to run";
}

}  // namespace
}  // namespace corvadet

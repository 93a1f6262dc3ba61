/*
 * Checks how CheckReqPending reads the command queue. A queued entry makes it return true and
 * count one more done; with none queued it returns false and resets the run's counters. Queue and
 * counters are globals, so SetUp resets them before a test fills in its own.
 */
#include "link/reqpending.h"

#include "core/globals.h"
#include "core/runstate.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

class ReqPendingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetRunState();
        ResetCmdQueue();
        SetUi(&host);
    }
    // The global must not keep pointing at host, which is destroyed with the fixture.
    void TearDown() override { SetUi(nullptr); }
    HeadlessHost host;
};

// Two entries are queued, yet the count goes from 3 to 4: it rises once per call, not per entry.
TEST_F(ReqPendingTest, AQueuedEntryCountsOneMoreDone) {
    gCmdQueue[5].nState = kCmdQueued;
    gCmdQueue[9].nState = kCmdQueued;
    gnPGBDone = 3;
    gnCmdCount = 2;
    EXPECT_TRUE(CheckReqPending());
    EXPECT_EQ(gnPGBDone, 4);
    EXPECT_EQ(host.label2[8], "4");  // a batch run shows it
    EXPECT_EQ(gnCmdCount, 2);

    gCmdQueue[5].nState = gCmdQueue[9].nState = kCmdFree;
    gCmdQueue[128].nState = kCmdQueued;  // the last entry counts too
    EXPECT_TRUE(CheckReqPending());
}

TEST_F(ReqPendingTest, AnEmptyQueueEndsTheRunsCounters) {
    gnPGBDone = 6;
    gnCmdCur = 3;
    gnCmdCount = 7;
    gCmdQueue[0].nState = kCmdQueued;  // entry 0 is never used
    EXPECT_FALSE(CheckReqPending());
    EXPECT_EQ(gnPGBDone, 0);
    EXPECT_EQ(gnCmdCountLast, 7);
    EXPECT_EQ(gnCmdCur, 0);
    EXPECT_EQ(gnCmdCount, 0);
}

}  // namespace
}  // namespace corvadet

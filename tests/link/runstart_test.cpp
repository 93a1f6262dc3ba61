// A run as the windows meet it: told once when it starts and once when it
// ends, however many registers it serves; started by the link's register
// step, which gives the selected register back when nothing was queued and
// asks the user before a file send makes any register current.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cassalist.h"
#include "link/cassaload.h"
#include "link/department_answer.h"
#include "link/engine_fixture.h"
#include "link/runstart.h"
#include "link/runswitch.h"
#include "regsim/greeting.h"

namespace corvadet {
namespace {

// Register 1 is the selected one while a run begins at register 0, so the tests can see the
// current register move away and come back.
class RunStartTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::Enable(0);
        test::Enable(1);
        gLink.nCassaSel = 1;
        SetCassaAttiva();
        // Cleared last, so the counts hold only what the test itself causes.
        ui_.runStarts = ui_.runEnds = 0;
        test::gDepartmentsAnswered.clear();
    }
};

TEST_F(RunStartTest, ARunOverTwoRegistersIsToldOnceAtItsStartAndOnceAtItsEnd) {
    SetHandlerRows(test::kDepartmentAnswerRows);
    // The fake register answers a frame holding *F; with a B request and gives no frames in reply
    // to others.
    port_.afterFrame = [](const std::string& body) -> std::vector<std::string> {
        if (body.find("*F;") == std::string::npos) return {};
        return {regsim::RequestBody('B', "80")};
    };
    ASSERT_TRUE(test::SendDepartments());
    EXPECT_EQ(ui_.runStarts, 1) << "told as the command is queued, before any tick";
    EXPECT_EQ(gnCassaAttiva, 0) << "the first register is served first";

    int endsMidway = -1;
    // The tick limits turn a run that never moves on into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 5000 && gLink.nState == kLinkIdle; ++i) test::Tick();
    for (int i = 0; i < 5000 && test::gDepartmentsAnswered.size() < 2; ++i) {
        test::Tick();
        // Taken once, at the first tick after which exactly one register has answered. The
        // starting -1 stays if that moment never comes, and the check for 0 then fails.
        if (test::gDepartmentsAnswered.size() == 1 && endsMidway < 0) endsMidway = ui_.runEnds;
    }
    EXPECT_EQ(endsMidway, 0) << "between the registers the run goes on";
    test::RunUntilIdle();
    EXPECT_EQ(test::gDepartmentsAnswered, (std::vector<int>{0, 1}));
    EXPECT_EQ(ui_.runStarts, 1);
    EXPECT_EQ(ui_.runEnds, 1);
    EXPECT_EQ(gnCassaAttiva, 1) << "the selected register current again";
    EXPECT_FALSE(RunLasts());
}

// The callback runs with register 0 already current but queues nothing, so QueueNewRun returns
// false, puts register 1 back and announces no start.
TEST_F(RunStartTest, ANewRunThatQueuesNothingGivesTheSelectedRegisterBack) {
    bool queuedFor = false;
    EXPECT_FALSE(QueueNewRun([&] { queuedFor = gnCassaAttiva == 0; }));
    EXPECT_TRUE(queuedFor) << "the commands are queued for the first register";
    EXPECT_EQ(gnCassaAttiva, 1);
    EXPECT_EQ(ui_.runStarts, 0);
}

// The callback's answer decides: false leaves the register, the request flag and the run as they
// were, while true sets bIcoSendReq and starts the run at register 0.
TEST_F(RunStartTest, AFileSendAsksBeforeAnyRegisterIsMadeCurrentAndANoChangesNothing) {
    int askedWhileCurrent = -1;
    EXPECT_FALSE(SendPLUFile(1, 10, 10, [&] {
        askedWhileCurrent = gnCassaAttiva;
        return false;
    }));
    EXPECT_EQ(askedWhileCurrent, 1) << "asked while the selected register is current";
    EXPECT_EQ(gnCassaAttiva, 1);
    EXPECT_FALSE(gLink.bPLUSendReq);
    EXPECT_FALSE(RunLasts());

    EXPECT_TRUE(SendIconFile(2, [] { return true; }));
    EXPECT_EQ(gnCassaAttiva, 0) << "the run serves the first register";
    EXPECT_TRUE(gLink.bIcoSendReq);
    EXPECT_EQ(ui_.runStarts, 1);
}

}  // namespace
}  // namespace corvadet

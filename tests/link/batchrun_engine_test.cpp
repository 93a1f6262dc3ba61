// Batch runs through the link engine on the fake clock against a fake
// register: the whole request list for each enabled register, a bulk send
// anywhere in the list, and a register that falls silent.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "link/cassaload.h"
#include "link/department_answer.h"
#include "link/engine_fixture.h"
#include "store/pluoffer.h"

namespace corvadet {
namespace {

using test::gDepartmentsAnswered;

class BatchEngine : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gDepartmentsAnswered.clear();
        SetHandlerRows(test::kDepartmentAnswerRows);
        gbInteractive = false;
        port_.afterFrame = [](const std::string& body) {
            return body.find("*F;") != std::string::npos ? std::vector<std::string>{"B80"} : std::vector<std::string>{};
        };
    }

    static void Load(const std::vector<std::pair<std::string, std::string>>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) gaBatchReq[i] = {list[i].first, list[i].second};
        gnReqCount = static_cast<std::int16_t>(list.size());
        gnReqIndex = -1;
    }

    // Ticks until the run has ended (at most `limit`); the states the engine went
    // through, each once per change.
    std::vector<int> RunToTheEnd(int limit = 20000) {
        std::vector<int> states{gLink.nState};
        for (int i = 0; i < limit && !ended_; ++i) {
            ended_ = MainTimerTick();
            if (states.back() != gLink.nState) states.push_back(gLink.nState);
        }
        return states;
    }

    long Heard(const std::string& part) {
        return std::count_if(port_.heard.begin(), port_.heard.end(),
                             [&](const std::string& h) { return h.find(part) != std::string::npos; });
    }

    bool ended_ = false;
};

TEST_F(BatchEngine, EveryEnabledRegisterGetsTheWholeListAndTheRunEnds) {
    test::Enable(0);
    test::Enable(1);
    // "#l" would start a new run in a window; in a batch run it stays with the
    // register the run has made current.
    Load({{"*2", ""}, {"*F", ""}, {"#l1:5", ""}, {"*3", ""}});
    RunToTheEnd();
    ASSERT_TRUE(ended_);
    EXPECT_EQ(gDepartmentsAnswered, (std::vector<int>{0, 1}));
    EXPECT_EQ(Heard("#l1:5"), 2);
    EXPECT_EQ(Heard("[0;*3;]"), 2);
    EXPECT_TRUE(std::filesystem::exists(gSemFile));
    EXPECT_TRUE(test::LoggedCodes().empty());
}

TEST_F(BatchEngine, AFastPLUSendAnywhereInTheListGoesToTheBulkState) {
    test::Enable(0);
    ASSERT_TRUE(MakeCassaCurrent(0));
    test::WriteFile(PLUFilePath(), PadLeft("10", 13) + "000000100001" + PadRight("Item", 30) +
                                       "0000000000000000009000" + "0000000000" + "\r\n");
    Load({{"*2", ""}, {"#z", ""}});
    const std::vector<int> states = RunToTheEnd();
    ASSERT_TRUE(ended_);
    const auto bulk = std::find(states.begin(), states.end(), 4);
    ASSERT_NE(bulk, states.end()) << "the bulk state was reached";
    EXPECT_EQ(*(bulk - 1), 3) << "from the settle state after the first request";
    EXPECT_FALSE(gLink.bPLUSendReq);
}

TEST_F(BatchEngine, ARegisterThatFallsSilentAfterItsGreetingEndsTheRunAtItsTimeOut) {
    test::Enable(0);
    gsngCmdTimeout = 30.0;
    port_.silentWhen = [this] { return Heard("DC1") > 1; };
    // A guard: without the run's time-out the greeting would poll for ever.
    ui_.onProcessEvents = [this] {
        if (clock_.Now() > 600.0) gLink.bAbort = true;
        RunDueTick();
    };
    Load({{"*2", ""}, {"*3", ""}});
    RunToTheEnd();
    ASSERT_TRUE(ended_);
    EXPECT_LT(clock_.Now(), 60.0);
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[007]"}) << "named once, as the register left unserved";
    EXPECT_TRUE(std::filesystem::exists(gSemFile));
}

TEST_F(BatchEngine, ARegisterSilentForSixtySecondsIsGivenUpAndTheNextIsServed) {
    test::Enable(0);
    test::Enable(1);
    gsngCmdTimeout = 1800.0;
    // Register 1 greets once, then sends nothing more; register 2 answers.
    port_.silentWhen = [this] { return gLink.nCassa == 0 && Heard("DC1") > 1; };
    double givenUp = -1.0;
    ui_.onProcessEvents = [&] {
        if (givenUp < 0.0 && !test::LoggedCodes().empty()) givenUp = clock_.Now();
        if (clock_.Now() > 600.0) gLink.bAbort = true;
        RunDueTick();
    };
    Load({{"*2", ""}, {"*F", ""}});
    RunToTheEnd();
    ASSERT_TRUE(ended_);
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[005]"});
    EXPECT_GE(givenUp, 60.0);
    EXPECT_LT(givenUp, 70.0);
    EXPECT_EQ(gDepartmentsAnswered, std::vector<int>{1}) << "the next register got the whole list";
    EXPECT_TRUE(std::filesystem::exists(gSemFile));
}

TEST_F(BatchEngine, ARunPastItsTimeOutLogsError7OnceWhateverIsLeftOfTheList) {
    test::Enable(0);
    test::Enable(1);
    // Each request takes the settle time at least: the run's time-out passes
    // while the list still holds several requests, each of which steps on.
    gsngCmdTimeout = 1.2;
    Load({{"*2", ""}, {"@1", ""}, {"@1", ""}, {"@1", ""}, {"@1", ""}, {"*3", ""}});
    RunToTheEnd();
    ASSERT_TRUE(ended_);
    // Once for each register the run did not serve: the one cut short and the one after it.
    EXPECT_EQ(test::LoggedCodes(), (std::vector<std::string>{"[007]", "[007]"}));
    const std::string log = test::ReadFile(gLogErrFile);
    EXPECT_NE(log.find("  0  0  0\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("  0  1  0\r\n"), std::string::npos) << log;
    EXPECT_LT(Heard("[0;+4;@1;]"), 4) << "the run ended at its time-out";
    EXPECT_TRUE(std::filesystem::exists(gSemFile));
}

}  // namespace
}  // namespace corvadet

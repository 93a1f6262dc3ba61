// The link engine against the simulated register over a pseudo-terminal: a
// department send through every state of a command, and the empty command of
// a batch identity request.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/cmdtarget.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"

namespace corvadet {
namespace {

using Heard = std::vector<std::string>;
using States = std::vector<int>;

int gAnswers = 0;

// The register's request for the departments, answered by the end of the table.
std::string AnswerDepartments() {
    ++gAnswers;
    DecAnsPending();
    return "*";
}
const HandlerRow kRows[] = {{'B', "80", AnswerDepartments, nullptr}};

class EngineLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        test::ResetEngine(ui_, dir_.path());
        gAnswers = 0;
        SetHandlerRows(kRows);
        test::Enable(0);
        greeting_.SetHelloType(1);
        // After the department send the register asks for the first record.
        ASSERT_NO_FATAL_FAILURE(Begin(FastOptions(), [](const regsim::Received& r) {
            regsim::Reaction reaction;
            if (r.kind == regsim::EventKind::kFrame && r.frame.body == "0;*2;+4;*F;*3;") {
                reaction.answer = regsim::Answer::kAck;
                reaction.frames.emplace_back(regsim::RequestBody('B', "80"));
            }
            return reaction;
        }));
    }

    void TearDown() override {
        SetHandlerRows({});
        SimLineTest::TearDown();
    }
};

TEST_F(EngineLine, ADepartmentSendRunsThroughEveryStateWithTheLevelAfterIt) {
    ASSERT_TRUE(test::SendDepartments());
    EXPECT_EQ(gLink.nState, 0);

    EXPECT_EQ(test::RunUntilIdle(), (States{1, 2, 3, 0}));
    EXPECT_EQ(gAnswers, 1);
    EXPECT_EQ(RegisterHeard(), (Heard{"DC1", "[0;]", "DC1", "[0;*2;+4;*F;*3;]", "[*]", "DC1", "[0;+3;]"}))
        << "the first greeting, the command, the end of the table, then the protocol level";
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_TRUE(gaCasse[0].bDone);
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_FALSE(ui_.waitActive);
}

TEST_F(EngineLine, TheEmptyCommandOnlyGreetsAndGetsNoLevelFrame) {
    ResetCassaTimers();
    ASSERT_TRUE(CmdQueueTarget());

    EXPECT_EQ(test::RunUntilIdle(), (States{1, 2, 3, 0}));
    EXPECT_EQ(RegisterHeard(), (Heard{"DC1", "[0;]", "DC1", "[0;]"}));
    EXPECT_TRUE(gaCasse[0].bDone);
}

}  // namespace
}  // namespace corvadet

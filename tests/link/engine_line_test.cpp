// The link engine against the simulated register over a pseudo-terminal: a
// department send through every state of a command, the empty command of a
// batch identity request, and a run over two registers of one RS-485 line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/cmdtarget.h"
#include "link/department_answer.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"

namespace corvadet {
namespace {

using Heard = std::vector<std::string>;
using States = std::vector<int>;

class EngineLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        test::ResetEngine(ui_, dir_.path());
        test::gDepartmentsAnswered.clear();
        SetHandlerRows(test::kDepartmentAnswerRows);
    }

    // Register 0 on a direct line, greeted with DC1.
    void BeginDirect() {
        test::Enable(0);
        greeting_.SetHelloType(1);
        ASSERT_NO_FATAL_FAILURE(BeginAsking(FastOptions()));
    }

    // After the department send a register asks for the first record.
    void BeginAsking(const regsim::Options& o) {
        ASSERT_NO_FATAL_FAILURE(Begin(o, test::AskForDepartments));
    }

    // What one register heard, without the polls of the PC's waits.
    Heard HeardBy(int index) {
        Heard heard;
        for (const std::string& h : RegisterHeard(index))
            if (h != "ENQ") heard.push_back(h);
        return heard;
    }

    void TearDown() override {
        SetHandlerRows({});
        SimLineTest::TearDown();
    }
};

TEST_F(EngineLine, ADepartmentSendRunsThroughEveryStateWithTheLevelAfterIt) {
    ASSERT_NO_FATAL_FAILURE(BeginDirect());
    ASSERT_TRUE(test::SendDepartments());
    EXPECT_EQ(gLink.nState, 0);

    EXPECT_EQ(test::RunUntilIdle(), (States{1, 2, 3, 0}));
    EXPECT_EQ(test::gDepartmentsAnswered, std::vector<int>{0});
    EXPECT_EQ(RegisterHeard(), (Heard{"DC1", "[0;]", "DC1", "[0;*2;+4;*F;*3;]", "[*]", "DC1", "[0;+3;]"}))
        << "the first greeting, the command, the end of the table, then the protocol level";
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_TRUE(gaCasse[0].bDone);
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_FALSE(ui_.waitActive);
}

TEST_F(EngineLine, TheEmptyCommandOnlyGreetsAndGetsNoLevelFrame) {
    ASSERT_NO_FATAL_FAILURE(BeginDirect());
    ResetCassaTimers();
    ASSERT_TRUE(CmdQueueTarget(RegisterStep::kNextRegister));

    EXPECT_EQ(test::RunUntilIdle(), (States{1, 2, 3, 0}));
    EXPECT_EQ(RegisterHeard(), (Heard{"DC1", "[0;]", "DC1", "[0;]"}));
    EXPECT_TRUE(gaCasse[0].bDone);
}

TEST_F(EngineLine, ARunOverTwoRegistersOfOneRs485LineServesEachAddressInTurn) {
    const regsim::Options o = TwoOnRs485();
    ASSERT_NO_FATAL_FAILURE(BeginAsking(o));

    ASSERT_TRUE(test::SendDepartments());
    EXPECT_EQ(test::RunUntilIdle(), (States{1, 2, 3, 1, 2, 3, 0}));
    EXPECT_EQ(test::gDepartmentsAnswered, (std::vector<int>{2, 5}));
    const Heard each = {"DLE", "[0;#P;#H;]", "DLE", "[0;*2;+4;*F;*3;]", "[*]", "DLE", "[0;+3;]"};
    EXPECT_EQ(HeardBy(2), each);
    EXPECT_EQ(HeardBy(5), each);

    // Register 5 heard nothing before register 2 was done.
    const std::vector<regsim::Received> log = Log();
    std::size_t lastOf2 = 0;
    std::size_t firstOf5 = log.size();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].kind == regsim::EventKind::kEnqPoll) continue;
        if (log[i].registerIndex == 2) lastOf2 = i;
        if (log[i].registerIndex == 5 && firstOf5 == log.size()) firstOf5 = i;
    }
    EXPECT_LT(lastOf2, firstOf5);
    EXPECT_EQ(gnCassaAttiva, 2) << "the selected register is current again";
    EXPECT_TRUE(ui_.errors.empty());
}

}  // namespace
}  // namespace corvadet

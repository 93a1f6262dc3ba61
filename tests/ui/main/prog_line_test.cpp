// A send of the programming window over two registers of one RS-485 line (the
// register simulator): each register gets the closure first, then the ticked
// tables, one register after the other.
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/department_answer.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"
#include "ui/main/frmprog.h"

namespace corvadet::ui {
namespace {

class ProgLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        test::ResetEngine(ui_, dir_.path());
        test::gDepartmentsAnswered.clear();
        SetHandlerRows(test::kDepartmentAnswerRows);
    }
    void TearDown() override {
        SetHandlerRows({});
        SimLineTest::TearDown();
    }
    // The frames one register heard, without polls and control bytes.
    std::vector<std::string> FramesHeardBy(int index) {
        std::vector<std::string> heard;
        for (const std::string& h : RegisterHeard(index))
            if (!h.empty() && h.front() == '[') heard.push_back(h);
        return heard;
    }
};

TEST_F(ProgLine, EachRegisterGetsTheClosureThenTheTables) {
    const regsim::Options o = TwoOnRs485();
    profile::WriteString(BaseConfigIni(), "GlobProg", "chkEna07", "1");
    ASSERT_NO_FATAL_FAILURE(Begin(o, test::AskForDepartments));

    frmProg window;
    window.Load();
    QTest::mouseClick(window.cmdSend, Qt::LeftButton);
    test::RunUntilIdle();

    EXPECT_EQ(test::gDepartmentsAnswered, (std::vector<int>{2, 5}));
    for (int index : {2, 5}) {
        const std::vector<std::string> heard = FramesHeardBy(index);
        const auto closure = std::find(heard.begin(), heard.end(), "[0;*2;+3;#Z;*3;]");
        const auto departments = std::find_if(heard.begin(), heard.end(),
                                              [](const std::string& h) { return h.find("*F;") != std::string::npos; });
        ASSERT_NE(closure, heard.end()) << index;
        EXPECT_LT(closure, departments) << index;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "[0;*2;+3;#Z;*3;]"), 1) << index;
    }
    EXPECT_FALSE(gbGlobProgRun);
}

}  // namespace
}  // namespace corvadet::ui

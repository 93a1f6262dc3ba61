// Abort in the transfer window while a send runs over two registers of one
// RS-485 line (the register simulator): the register served stays the last.
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/department_answer.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"
#include "ui/main/frmprogress.h"
#include "ui/main/qthost.h"

namespace corvadet::ui {
namespace {

// Runs a real send over a simulated line and aborts it from the window between two registers. The
// engine is set up with the plain test host, and QtHost takes over just before the send, so that
// its messages reach the window. Answers are collected in a global list, which tells the test when
// the first register is done and whether the second was ever served.
class TransferLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        test::ResetEngine(ui_, dir_.path());
        // The texts are appended, so the language file keeps what it already held.
        test::WriteFile(gLangFile, test::ReadFile(gLangFile) +
                                       "[Progress]\r\ncash=Register\r\ncmd=Command\r\nabortmsg=Stopped\r\n");
        test::gDepartmentsAnswered.clear();
        SetHandlerRows(test::kDepartmentAnswerRows);
    }
    void TearDown() override {
        // The window goes before the host is changed back, and the host is changed back because
        // host_ ends with the fixture. Deleting null does nothing.
        delete ProgressLoaded();
        SetUi(&ui_);
        SetHandlerRows({});
        SimLineTest::TearDown();
    }

    QtHost host_;
};

TEST_F(TransferLine, AbortAfterTheFirstRegisterLeavesTheSecondUntouched) {
    const regsim::Options o = TwoOnRs485();
    ASSERT_NO_FATAL_FAILURE(Begin(o, test::AskForDepartments));
    SetUi(&host_);

    ASSERT_TRUE(test::SendDepartments());
    // Stops at the first answer, so the abort falls after register 2 and before register 5. The
    // limit keeps a silent line from hanging the test.
    for (int i = 0; i < 5000 && test::gDepartmentsAnswered.empty(); ++i) test::Tick();
    ASSERT_EQ(test::gDepartmentsAnswered, std::vector<int>{2});
    // From here on the log holds only what was sent after the first answer.
    sim_->ClearLogs();

    frmProgress& window = gfrmProgress();
    QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(gLink.bAbort);
    EXPECT_FALSE(window.cmdCancel->isEnabled());
    test::RunUntilIdle();

    EXPECT_EQ(test::gDepartmentsAnswered, std::vector<int>{2});
    const std::vector<std::string> heard = RegisterHeard(5);
    // "ENQ all" is allowed because it is addressed to both registers of the shared line.
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](const std::string& h) { return h != "ENQ all"; }))
        << "register 5 was neither greeted nor sent anything";
    ASSERT_EQ(ProgressLoaded(), &window);
    const std::string& errors = window.Text(frmProgress::kErrors);
    EXPECT_TRUE(errors.ends_with("\r\nRun stopped no more registers")) << errors;
    EXPECT_TRUE(window.Text(frmProgress::kMessages).ends_with("\r\nStopped"));
}

}  // namespace
}  // namespace corvadet::ui

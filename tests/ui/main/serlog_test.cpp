// The serial trace window: starting and stopping the trace, its buttons, the
// viewer, and one window a run.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "core/seriallog.h"
#include "platform/launch.h"
#include "support/tempdir.h"
#include "ui/core/qtext.h"
#include "ui/main/frmserlog.h"
#include "ui/support/keyboard.h"
#include "ui/support/screenshot.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::ui {
namespace {

// Works the trace window by its buttons and checks three things together: the state of the
// buttons, the trace flags and file number, and the trace file on disk. The trace belongs to the
// program and not to the window, so it is reset before the window loads and again after each test.
// A test ticks the boxes first and then presses Start, because the ticks decide what is traced and
// whether a file is opened at all. Viewer starts are recorded in launched instead of being carried
// out.
class SerLogWindowTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ResetSerialLog();
        SetSerLogName();
        platform::SetLauncher([this](const std::filesystem::path& file) {
            launched.push_back(file);
            return true;
        });
        window.Load();
        window.show();
    }
    void TearDown() override {
        // The recording launcher holds this and must not outlive the fixture.
        platform::SetLauncher({});
        // Several tests end while the trace is still running. This stops it, so the next test
        // starts without an open trace.
        ResetSerialLog();
        UiTest::TearDown();
    }
    // Sets both boxes on each call, so a tick from an earlier step cannot slip into the next
    // start.
    void Tick(bool frames, bool errors) {
        window.chkSerialLog[frmSerLog::kFrames]->setChecked(frames);
        window.chkSerialLog[frmSerLog::kErrors]->setChecked(errors);
    }
    // Stopped: the boxes and the viewer usable, Stop not; tracing: the reverse.
    void ExpectButtons(bool tracing, const char* when) {
        EXPECT_EQ(window.State(), tracing ? 1 : 0) << when;
        EXPECT_EQ(window.cmdSerLogStop->isEnabled(), tracing) << when;
        EXPECT_EQ(window.cmdShowSerialLog->isEnabled(), !tracing) << when;
        EXPECT_EQ(window.chkSerialLog[0]->isEnabled(), !tracing) << when;
        EXPECT_EQ(window.chkSerialLog[1]->isEnabled(), !tracing) << when;
        // Start stays usable in both states because it works as a switch: while the trace runs it
        // is labelled as Stop and ends it.
        EXPECT_TRUE(window.cmdSerLogStart->isEnabled()) << when;
        EXPECT_EQ(FromQt(window.cmdSerLogStart->text()), tracing ? "S&top" : "&Start") << when;
    }

    // Built together with the fixture, before SetUp has run. It is therefore loaded in SetUp,
    // after the trace has been reset.
    frmSerLog window;
    std::vector<std::filesystem::path> launched;
};

TEST_F(SerLogWindowTest, LoadsStoppedWithItsTexts) {
    EXPECT_EQ(FromQt(window.windowTitle()), "Serial trace");
    EXPECT_EQ(FromQt(window.chkSerialLog[frmSerLog::kFrames]->text()), "Frames sent and received");
    EXPECT_EQ(FromQt(window.chkSerialLog[frmSerLog::kErrors]->text()), "Link errors");
    EXPECT_EQ(FromQt(window.cmdSerLogStop->text()), "S&top");
    EXPECT_EQ(FromQt(window.cmdShowSerialLog->text()), "S&how serial.log");
    ExpectButtons(false, "loaded");
    EXPECT_FALSE(test::SaveScreenshot(window, "frmSerLog").empty());
    test::WalkKeyboard(window, nullptr);
    ExpectButtons(false, "Return started nothing");
    test::Press(window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape closes as OK does";
}

TEST_F(SerLogWindowTest, StartWithOnlyErrorsRecreatesTheTraceForErrorsOnly) {
    // The old content shows whether Start begins a new file or appends to the one it finds.
    test::WriteFile(gSerLogFile, "an old trace\r\n");
    Tick(false, true);
    QTest::mouseClick(window.cmdSerLogStart, Qt::LeftButton);
    ExpectButtons(true, "started");
    EXPECT_FALSE(gbSerLogTxRx);
    EXPECT_TRUE(gbSerLogErr);
    // A file number of -1 means that no trace file is open.
    EXPECT_NE(gnSerLogFileNum, -1);
    EXPECT_EQ(test::ReadFile(gSerLogFile), "") << "the old trace is gone before any line";
}

TEST_F(SerLogWindowTest, StartWithNoBoxTickedOpensNothing) {
    QTest::mouseClick(window.cmdSerLogStart, Qt::LeftButton);
    ExpectButtons(false, "nothing ticked");
    EXPECT_FALSE(std::filesystem::exists(gSerLogFile));
    EXPECT_EQ(gnSerLogFileNum, -1);
    EXPECT_FALSE(gbSerLogTxRx || gbSerLogErr);
}

TEST_F(SerLogWindowTest, StartOrStopWhileTracingStopsIt) {
    // Both buttons go through the same round. The second round also shows that a trace can be
    // started again after it was stopped.
    for (QPushButton* stop : {window.cmdSerLogStart, window.cmdSerLogStop}) {
        const char* name = stop == window.cmdSerLogStart ? "start pressed again" : "stop";
        Tick(true, true);
        QTest::mouseClick(window.cmdSerLogStart, Qt::LeftButton);
        // Without a running trace the press on Start in the first round would start one instead of
        // stopping it, and the checks below would mean nothing.
        ASSERT_TRUE(gbSerLogTxRx && gbSerLogErr) << name;
        QTest::mouseClick(stop, Qt::LeftButton);
        ExpectButtons(false, name);
        EXPECT_FALSE(gbSerLogTxRx || gbSerLogErr) << name;
        EXPECT_EQ(gnSerLogFileNum, -1) << name;
        EXPECT_TRUE(window.chkSerialLog[frmSerLog::kFrames]->isChecked()) << name << ": the ticks stay";
    }
}

TEST_F(SerLogWindowTest, ShowOpensTheTraceOnlyWhenItExists) {
    // No trace has been written yet, so this press must not reach the viewer. The second press,
    // with the file in place, must.
    QTest::mouseClick(window.cmdShowSerialLog, Qt::LeftButton);
    EXPECT_TRUE(launched.empty());
    test::WriteFile(gSerLogFile, "a trace\r\n");
    QTest::mouseClick(window.cmdShowSerialLog, Qt::LeftButton);
    EXPECT_EQ(launched, std::vector<std::filesystem::path>{gSerLogFile});
}

TEST_F(SerLogWindowTest, OneWindowARunHiddenByOkAndByItsFrame) {
    QWidget owner;
    std::vector<frmSerLog*> shown;
    // Plays the user on the dialog that ShowSerLogWindow brings up. The first time it starts a
    // trace and leaves by OK, the second time it closes the window by its frame, and both must
    // only hide it.
    driver = [&](QDialog& dialog) {
        auto& serLog = static_cast<frmSerLog&>(dialog);
        shown.push_back(&serLog);
        if (shown.size() == 1) {
            serLog.chkSerialLog[frmSerLog::kErrors]->setChecked(true);
            serLog.cmdSerLogStart_Click();
            QTest::mouseClick(serLog.OKButton, Qt::LeftButton);
        } else {
            serLog.close();
        }
        EXPECT_FALSE(serLog.isVisible());
    };
    ShowSerLogWindow(&owner);
    EXPECT_TRUE(gbSerLogErr) << "tracing goes on";
    ShowSerLogWindow(&owner);
    // Asserted because shown[1] is used below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(SerLogWindow(), shown[0]);
    EXPECT_EQ(shown[1]->State(), 1) << "shown again as the trace is";
    // isHidden asks about the button itself. isVisible would be false here whatever its state,
    // since the window around it is closed.
    EXPECT_FALSE(shown[1]->cmdSerLogStop->isHidden());
}

}  // namespace
}  // namespace corvadet::ui

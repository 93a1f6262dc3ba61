// Closing the main window against the simulated register: the first close
// offers to unlock the keyboard the program holds locked, then the engine
// finishes and the window goes; a second close meanwhile changes nothing.
#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/runmode.h"
#include "link/cmdqueue.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"
#include "ui/core/appearance.h"
#include "ui/core/msgbox.h"
#include "ui/main/formswitch.h"
#include "ui/main/mainwindow.h"
#include "ui/main/qthost.h"

namespace corvadet::ui {
namespace {

using Heard = std::vector<std::string>;

// Closes the real main window, hosted by QtHost, against the simulated register's line. Message
// boxes go to an answerer that records the request in boxes and returns reply, so a test sets
// reply before it calls close(). The main timer is stopped at the end of SetUp; from then on the
// tests advance the engine through TickUntilClosed, which leaves room to check the state between
// the close and the end.
class DeferredExit : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        previousDir_ = std::filesystem::current_path();
        // The working directory belongs to the whole process, so the old one is kept and TearDown
        // puts it back.
        std::filesystem::current_path(dir_.path());
        test::ResetEngine(ui_, dir_.path());
        ResetFormSwitch();
        ResetAppearance();
        // QSettings outlive a run. Removing the value first means that the font found at the end
        // of the first test was written during that test.
        QSettings().remove(QStringLiteral("Settings/Font"));
        SetMsgBoxAnswerer([this](const MsgBoxRequest& box) {
            boxes.push_back(box);
            return reply;
        });
        test::Enable(0);
        greeting_.SetHelloType(1);
        ASSERT_NO_FATAL_FAILURE(Begin());

        gCassaDir = dir_.path();
        SetUi(&host_);
        host_.CreateMainWindow();
        host_.ShowMainWindow();
        Main().tmrMain->stop();
    }

    void TearDown() override {
        // The answerer captures this fixture, so it has to be taken out before the object is
        // destroyed.
        SetMsgBoxAnswerer({});
        ResetFormSwitch();
        std::filesystem::current_path(previousDir_);
        SimLineTest::TearDown();
    }

    frmMain& Main() { return *host_.MainWindow(); }

    // The main timer, until the window has gone (10 s at most).
    void TickUntilClosed() {
        // Running into the deadline does not fail by itself; the caller checks isVisible()
        // afterwards.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Main().isVisible() && std::chrono::steady_clock::now() < end) {
            Main().tmrMain_Timer();
            // No event loop runs in the test, so posted events are delivered only here.
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(kMainTimerMs));
        }
    }

    // What the register heard, without the polls.
    Heard Frames() {
        Heard frames;
        // Entries that begin with '[' count as frames. front() needs at least one character, so an
        // empty entry must not occur.
        for (const std::string& h : RegisterHeard())
            if (h.front() == '[') frames.push_back(h);
        return frames;
    }

    // The unlock frames among them.
    Heard Unlocks() {
        Heard unlocks;
        for (const std::string& frame : Frames())
            if (frame.find("*3;") != std::string::npos) unlocks.push_back(frame);
        return unlocks;
    }

    QtHost host_;
    std::vector<MsgBoxRequest> boxes;
    int reply = kMbResYes;
    std::filesystem::path previousDir_;
};

TEST_F(DeferredExit, YesUnlocksTheKeyboardThenTheProgramEnds) {
    gbKeyLock = true;
    Main().close();
    ASSERT_EQ(boxes.size(), 1u);
    // The low three bits of the style hold the button set; the mask drops icon and default button
    // flags.
    EXPECT_EQ(boxes[0].style & 7, kMbYesNo);
    EXPECT_TRUE(Main().isVisible()) << "the close waits for the engine";
    // The flag is already clear before the first tick, while the unlock frame is looked for only
    // after the engine has run.
    EXPECT_FALSE(gbKeyLock);

    Main().close();
    EXPECT_EQ(boxes.size(), 1u) << "a second close before the end asks nothing";
    EXPECT_TRUE(Main().isVisible());

    TickUntilClosed();
    EXPECT_FALSE(Main().isVisible());
    EXPECT_TRUE(gbMainLoopEnd);
    EXPECT_TRUE(gbAllowExit);
    const Heard frames = Frames();
    EXPECT_NE(std::find(frames.begin(), frames.end(), "[0;*3;]"), frames.end()) << ::testing::PrintToString(frames);
    EXPECT_FALSE(LinkPort().IsOpen()) << "the unload closes the port";
    EXPECT_EQ(QSettings().value(QStringLiteral("Settings/Font")).toString(), AppearanceFontName());
}

TEST_F(DeferredExit, NoLeavesTheKeyboardLockedAndStillEnds) {
    gbKeyLock = true;
    reply = kMbResNo;
    Main().close();
    EXPECT_TRUE(gbKeyLock);
    // The answer No refuses the unlock, not the close, so the window must still go within the time
    // limit.
    TickUntilClosed();
    EXPECT_FALSE(Main().isVisible());
    EXPECT_TRUE(Unlocks().empty()) << "the keyboard was not unlocked";
}

TEST_F(DeferredExit, AnUnlockedKeyboardIsNotAskedAbout) {
    Main().close();
    EXPECT_TRUE(boxes.empty());
    TickUntilClosed();
    EXPECT_FALSE(Main().isVisible());
    EXPECT_TRUE(Unlocks().empty()) << "the keyboard was not unlocked";
}

}  // namespace
}  // namespace corvadet::ui

// The communication window against the simulated register on a
// pseudo-terminal: its first activation greets the register, the keyboard
// lock goes out on the line, and the settings the register delivers show in
// the window.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/formkeys.h"
#include "exchange/exchange.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"
#include "regsim/exchange.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmcomm.h"

namespace corvadet::ui {
namespace {

// The engine's refreshes reach the window shown, as in the program.
class WindowHost : public HeadlessHost {
public:
    // The ui:: is needed: without it the name would mean this method, which would call itself
    // without end.
    void RefreshFormKey() override { ui::RefreshFormKey(); }
    void ShowCommData() override {
        ++commDataShows;
        ShowCommWindowData();
    }
};

class CommLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        // Set after the base fixture's own set-up, so that this host is the one in place when the
        // engine is reset and the window opens.
        SetUi(&host_);
        test::ResetEngine(host_, dir_.path());
        ResetCassaConf();
        InstallExchangeHandlers();
        // Both read tokens get a table to answer from; the settings test fills table 24 before its
        // load asks for &m.
        exchange_.Map("&m", regsim::TokenKind::kRead, "24", {0, 2});
        exchange_.Map("&u", regsim::TokenKind::kRead, "28");
        ResetFormSwitch();
        gbKeyLock = false;
        area_.show();
        SetFormArea(&area_);
    }
    void TearDown() override {
        // The area is a member and dies with the fixture, so the form switch must let go of it
        // first.
        SetFormArea(nullptr);
        ResetFormSwitch();
        gbKeyLock = false;
        SimLineTest::TearDown();
    }

    // Register 0 enabled on a direct line, greeted with DC1, the window opened
    // as the navigator opens it.
    void Open() {
        ConfigLevel::Instance().InitOffLine(107, "R013000");
        test::Enable(0);
        gLink.nCassaSel = 0;
        regsim::Identity identity;
        identity.release = "R022050";
        // The identity and greeting type are in place before the line starts, so the first
        // greeting already carries them.
        greeting_.SetIdentity(identity);
        greeting_.SetHelloType(1);
        ASSERT_NO_FATAL_FAILURE(Begin(FastOptions(), exchange_.Wrap()));
        SelectFormKey(K_FRMCOMM);
        window_ = dynamic_cast<frmComm*>(FormShown());
        // A failed ASSERT leaves only this method. The tests therefore wrap Open in
        // ASSERT_NO_FATAL_FAILURE, or they would go on with a null window.
        ASSERT_NE(window_, nullptr);
    }

    // The frames the register heard, without polls and control bytes.
    std::vector<std::string> Frames() {
        std::vector<std::string> frames;
        // Frames are told by their opening bracket; the test for empty comes first because front()
        // on an empty string is undefined.
        for (const std::string& h : RegisterHeard())
            if (!h.empty() && h.front() == '[') frames.push_back(h);
        return frames;
    }

    int Greetings() {
        // Kept in a local so that both iterators below belong to the same vector.
        const std::vector<std::string> heard = RegisterHeard();
        return static_cast<int>(std::count(heard.begin(), heard.end(), "DC1"));
    }

    WindowHost host_;
    QMdiArea area_;
    regsim::TableExchange exchange_;
    frmComm* window_ = nullptr;
};

TEST_F(CommLine, TheFirstActivationGreetsTheRegister) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Greetings(), 0) << "loading the window greets nobody";
    // The greeting waits for the event loop, which Open has not run; that is why the count was
    // still 0 above.
    QCoreApplication::processEvents();
    EXPECT_GE(Greetings(), 1);
    EXPECT_EQ(host_.helloShows, 1);
    EXPECT_EQ(gaCasse[0].strVersion, "R022050");
    EXPECT_EQ(window_->lblVersione->text(), "R022050") << "the greeting's identity shows";

    // The number of DC1 is not fixed, only at least one, so the second activation is measured
    // against the count reached so far.
    const int greetings = Greetings();
    window_->Form_Activate();
    EXPECT_EQ(Greetings(), greetings) << "only the first activation greets";
}

TEST_F(CommLine, TheKeyboardLockGoesOutAndComesOff) {
    ASSERT_NO_FATAL_FAILURE(Open());
    QCoreApplication::processEvents();
    ASSERT_TRUE(window_->chkKeyLock->isEnabled());

    window_->chkKeyLock->click();
    EXPECT_TRUE(gbKeyLock);
    // The line is run empty between the clicks, so that lock and unlock go out as two frames in a
    // known order.
    test::RunUntilIdle();
    window_->chkKeyLock->click();
    EXPECT_FALSE(gbKeyLock);
    test::RunUntilIdle();
    std::vector<std::string> locks;
    for (const std::string& frame : Frames())
        if (frame.find('*') != std::string::npos) locks.push_back(frame);
    EXPECT_EQ(locks, (std::vector<std::string>{"[0;*2;]", "[0;*3;]"}));
}

TEST_F(CommLine, TheSettingsTheRegisterDeliversShow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    QCoreApplication::processEvents();
    // The numbers checked below, 13, 21, 3 and 8, each stand once in this list, so a box filled
    // from the wrong field would show it. The 128 at the end is the bit of box A.
    exchange_.SetTableData("24", {"14:21:22:23:5:1:3:2:1:13:7:text:0:0:0:8:0:0:4:128:"});
    window_->cmdLoad->click();
    test::RunUntilIdle();

    const std::vector<std::string> frames = Frames();
    // Searched for among the frames rather than compared as a list, because the line carries other
    // frames too.
    EXPECT_NE(std::find(frames.begin(), frames.end(), "[0;*2;+4;&m;#H;*3;]"), frames.end());
    EXPECT_EQ(window_->txtP013->text(), "13");
    EXPECT_EQ(window_->txtP922N->text(), "21");
    EXPECT_EQ(window_->txtP923->text(), "3");
    EXPECT_EQ(window_->txtMemPages[1]->text(), "8");
    EXPECT_TRUE(window_->chkP911A->isChecked());
}

}  // namespace
}  // namespace corvadet::ui

// The modem dialler window over the played modem: the port opener shows it
// and it dials as it becomes active; what the user does during a dial; the
// "Modem" panel, which hangs a connection up; the exit path's unload.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/formkeys.h"
#include "core/runmode.h"
#include "link/fake_modem.h"
#include "link/maintimer.h"
#include "link/modem.h"
#include "link/port.h"
#include "platform/profile.h"
#include "ui/core/qtext.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmmodemconnection.h"
#include "ui/support/keyboard.h"
#include "ui/support/window_fixture.h"

namespace corvadet::ui {
namespace {

using Strings = std::vector<std::string>;

// The main window open over register 1, then its line made a modem link (no
// DTR pause) to phone-book entry 2, on the played modem; no child window open.
class ModemWindowTest : public test::WindowTest {
protected:
    // Puts the modem under a main window that is already open. The steps depend on their order:
    // the window loads over its own line, the communication window is closed, and only then are
    // the port and the settings exchanged, so that nothing writes the old settings back over the
    // new ones.
    void SetUp() override {
        WindowTest::SetUp();
        OpenMain();
        // The communication window closed first: its unload saves what its boxes show.
        SelectFormKey(K_FRMNULL);
        // Closed while it is still the installed port; after the next line LinkPort() would be the
        // modem.
        LinkPort().Close();
        SetLinkPort(&modem_);
        gModemIni = dir_ / "modem.ini";
        gPhoneBookIni = dir_ / "PhoneBook.ini";
        // One command for each stage, so the modem hears a short, exact list: ATZ to start, ATDT
        // joined to the number, ATH0 to hang up.
        test::WriteFile(gModemIni,
                        "[Init1]\r\nCmd1=ATZ\r\n[Connect1]\r\nDial=ATDT\r\n[Disconnect1]\r\nDisconnect=ATH0\r\n");
        test::WriteFile(gPhoneBookIni, "[PhoneBook]\r\n1=Shop|0123\r\n2=Depot|0456\r\n");
        // As the communication window leaves a modem link it has saved.
        ASSERT_TRUE(profile::WriteString(CassaTxtPath(), "Communication", "PhoneBookIndex", "2"));
        // The link setting goes to the register's file as well as to memory, and the saved copy is
        // made equal to the working one. A reload and a comparison of the two then both find the
        // same modem link.
        ASSERT_TRUE(profile::WriteString(CassaTxtPath(), "P9", "11", "129"));
        gCassaConf.gnP911 = 129;
        gCassaConf.gnPhoneBookIndex = 2;
        gCassaConfSaved = gCassaConf;
        // Keeps the dial waiting for its carrier long enough for a test to act in the middle of
        // it.
        modem_.connectDelayMs = 1500;
    }

    // The dialler as the user sees it.
    struct Seen {
        std::string status;
        bool abortUsable = false;
        bool visible = false;
    };
    // Copies the values out, because the window may be unloaded by the time they are compared.
    static Seen Look(const frmModemConnection& w) {
        return {FromQt(w.lblStatus->text()), w.cmdAbort->isEnabled(), w.isVisible()};
    }

    // Lets the window's events run until the dial its activation started has ended.
    static void WaitDialEnded(frmModemConnection& w) {
        // Both conditions are needed. Before the activation arrives bDialing is also false, so
        // that flag alone would end the wait too early; a status text shows that the dial has
        // begun. The wait runs the event loop, which is what delivers the activation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.lblStatus->text().isEmpty() && !gDialler.bDialing; }));
    }

    // Counts the lines that start with the dial prefix written in SetUp, since the modem's events
    // were last cleared.
    int Dials() const {
        const Strings heard = modem_.Heard();
        return static_cast<int>(std::count_if(heard.begin(), heard.end(),
                                              [](const std::string& s) { return s.starts_with("ATDT"); }));
    }

    test::FakeModem modem_{clock_};
};

TEST_F(ModemWindowTest, ThePortOpenerShowsTheDiallerWhichDialsAsItBecomesActive) {
    std::vector<Seen> seen;
    modem_.onCommand = [&](const std::string& line) {
        // The first look is taken from inside the modem, while it is being given the dial command.
        // The driver takes the second after the dial has ended, which makes the two entries
        // expected below.
        if (line.starts_with("ATD")) seen.push_back(Look(*ModemConnectionWindow()));
    };
    driver = [&](QDialog& dialog) {
        auto& w = dynamic_cast<frmModemConnection&>(dialog);
        WaitDialEnded(w);
        seen.push_back(Look(w));
        EXPECT_EQ(FromQt(w.windowTitle()), "Modem connection");
        EXPECT_EQ(FromQt(w.txtIndCassa->text()), "2") << "the selected register";
        EXPECT_EQ(FromQt(w.txtConnection->text()), "Depot");
        EXPECT_EQ(FromQt(w.txtConnNumber->text()), "0456");
        EXPECT_EQ(FromQt(w.cmdAbort->text()), "&Abort");
        EXPECT_FALSE(test::SaveScreenshot(w, "frmModemConnection").empty());
        // Abort acts: no button is pressed by Return.
        test::WalkKeyboard(w, nullptr);
        EXPECT_EQ(Dials(), 1) << "focus moving inside the window dials nothing more";
    };
    // Returns after the driver has finished with the dialler, so the window is already unloaded in
    // the checks that follow.
    OpenPort();
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].status, "Dialing...");
    EXPECT_TRUE(seen[0].abortUsable);
    EXPECT_EQ(seen[1].status, "Connected");
    // The number comes from phone-book entry 2: ATDT and 0456 make ATDT0456. The order is checked
    // too, with the start command ahead of the dial.
    EXPECT_EQ(modem_.Heard(), (Strings{"ATZ", "emptied", "ATDT0456", "emptied"}));
    EXPECT_TRUE(gbLinkReady) << "connected when the user closed the window";
    EXPECT_EQ(modem_.Tag(), "2");
    EXPECT_EQ(ModemConnectionWindow(), nullptr) << "unloaded after the show";
}

// What the user does while the dial waits for the carrier; the window's
// events run in the dial's waits.
TEST_F(ModemWindowTest, DuringADialAbortAndClosingStopItAndAnActivationDialsNothingMore) {
    // Each case names the act done in mid-dial, what the window should show once the dial ends,
    // and whether the line was hung up. The last also decides the result of ModemConnect and the
    // number of ATH0 commands.
    const struct {
        const char* what;
        std::function<void(frmModemConnection&)> act;
        Seen after;
        bool hungUp;
    } cases[] = {
        {"Abort", [](frmModemConnection& w) { QTest::mouseClick(w.cmdAbort, Qt::LeftButton); },
         {"Not connected", false, true}, true},
        {"the close box", [](frmModemConnection& w) { w.close(); }, {"Not connected", false, true}, true},
        {"Escape", [](frmModemConnection& w) { test::Press(w, Qt::Key_Escape); }, {"Not connected", false, true},
         true},
        {"an activation",
         [](frmModemConnection& w) {
             // Sent straight to the window, as a second activation arriving while the first one's
             // dial still runs. It must be ignored, or Dials() would be 2.
             QEvent activate(QEvent::WindowActivate);
             QApplication::sendEvent(&w, &activate);
         },
         {"Connected", true, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modem_.Close();
        modem_.Open();
        // Cleared after the close and reopen, so that the counts below cover this case alone.
        modem_.events.clear();
        modem_.onCommand = [&](const std::string& line) {
            if (!line.starts_with("ATD")) return;
            frmModemConnection* w = ModemConnectionWindow();
            // The act is put off until the dial's wait runs events; done at once it would run
            // inside the modem's handling of the command. The window is the timer's context
            // object, so the shot is dropped if the window goes first.
            QTimer::singleShot(0, w, [w, &c] { c.act(*w); });
        };
        Seen after;
        driver = [&](QDialog& dialog) {
            auto& w = dynamic_cast<frmModemConnection&>(dialog);
            WaitDialEnded(w);
            after = Look(w);
        };
        // The dial connects only where nothing stopped it, which is the activation case.
        EXPECT_EQ(ModemConnect(), !c.hungUp);
        EXPECT_EQ(after.status, c.after.status);
        EXPECT_EQ(after.abortUsable, c.after.abortUsable);
        EXPECT_TRUE(after.visible) << "the dial never closes the window";
        EXPECT_EQ(Dials(), 1);
        const Strings heard = modem_.Heard();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "ATH0"), c.hungUp ? 1 : 0);
        // A flag left up would carry into the next case, as a dial under way or an abort already
        // asked for.
        EXPECT_FALSE(gDialler.bDialing || gDialler.bAbortReq);
    }
}

TEST_F(ModemWindowTest, TheModemPanelOpensTheDiallerWhoseAbortHangsUp) {
    modem_.Open();
    modem_.SetOnline();
    gbLinkReady = true;
    // Refreshes the panels without a tick; the panel does not follow the carrier until this runs.
    Main().ShowTime();
    QLabel* panel = Main().sbPanels[1];
    // Asks whether the panel would show inside the main window, whatever the state of that window
    // on the screen.
    ASSERT_TRUE(panel->isVisibleTo(&Main()));
    Seen before;
    Seen after;
    driver = [&](QDialog& dialog) {
        auto& w = dynamic_cast<frmModemConnection&>(dialog);
        // The window must be active, and its events run, before the modem's list is read.
        // Otherwise an empty list could mean only that a dial had not started yet.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QApplication::processEvents();  // what its activation starts
        before = Look(w);
        EXPECT_TRUE(modem_.events.empty()) << "connected: nothing dialled";
        QTest::mouseClick(w.cmdAbort, Qt::LeftButton);
        after = Look(w);
    };
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(before.status, "");
    EXPECT_TRUE(before.abortUsable);
    EXPECT_EQ(after.status, "Abort");
    EXPECT_FALSE(after.abortUsable);
    // The line is in a call, so the three escape characters go out one at a time before the
    // command that hangs it up.
    EXPECT_EQ(modem_.Heard(), (Strings{"+", "+", "+", "ATH0", "emptied"}));
    EXPECT_FALSE(modem_.Carrier());
    Main().ShowTime();
    EXPECT_FALSE(panel->isVisibleTo(&Main()));
}

TEST_F(ModemWindowTest, TheExitPathUnloadsTheDialler) {
    modem_.Open();
    bool closed = false;
    driver = [&](QDialog& dialog) {
        WaitDialEnded(dynamic_cast<frmModemConnection&>(dialog));
        CloseForms();
        // The dialog is still read after CloseForms(), so the unload may hide it here but must not
        // destroy it until its show has returned.
        closed = !dialog.isVisible();
    };
    // The connection was made before the forms were closed, so the call still reports success.
    EXPECT_TRUE(ModemConnect());
    EXPECT_TRUE(closed);
    EXPECT_EQ(ModemConnectionWindow(), nullptr);
}

TEST_F(ModemWindowTest, TheMainWindowsUnloadHangsUpAndClosesThePort) {
    modem_.Open();
    modem_.SetOnline();
    gbLinkReady = true;
    Main().close();
    // Closing does not finish at once: hanging up takes waits that the main timer carries forward.
    // Each pass is one tick and one timer interval, and the limit of 1000 turns a close that never
    // ends into a failure.
    for (int i = 0; i < 1000 && Main().isVisible(); ++i) {
        Main().tmrMain_Timer();
        clock_.Advance(kMainTimerMs);
    }
    ASSERT_FALSE(Main().isVisible());
    EXPECT_EQ(modem_.Heard(), (Strings{"+", "+", "+", "ATH0", "emptied"}));
    EXPECT_FALSE(modem_.IsOpen());
}

}  // namespace
}  // namespace corvadet::ui

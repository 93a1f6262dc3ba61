// The form switcher over test rows: what it closes, opens, reloads and
// refreshes, the family gate, the card refresh, and the end of the run.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/status.h"
#include "ui/core/childwindow.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmhello.h"
#include "ui/main/frmprogress.h"
#include "ui/main/notbuilt.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::ui {
namespace {

// What the test windows did, in order: "load A", "conf A", "card A", "unload A".
std::vector<std::string> gLog;

// A child window that does nothing but write its loads, refreshes and unloads to gLog, so a test
// can compare the whole order of events with one list. The switcher creates these windows through
// the rows that Row builds: SelectFormKey loads and unloads them, RefreshFormKey calls the row's
// refresh function, and CloseForms ends the run.
class TestWindow : public ChildWindow {
public:
    explicit TestWindow(std::string name) : name_(std::move(name)) {}
    void Load() override {
        // The base class loads first, so the entry stands for a load that has got through
        // ChildWindow::Load.
        ChildWindow::Load();
        gLog.push_back("load " + name_);
    }
    void ShowConf() { gLog.push_back("conf " + name_); }
    void ShowCard() { gLog.push_back("card " + name_); }

protected:
    void Form_Unload() override { gLog.push_back("unload " + name_); }

private:
    std::string name_;
};

FormKeyRow Row(std::string_view key, std::string name, bool vekOnly = false) {
    // The factory holds its own copy of the name, so it can make a new window at each selection
    // long after Row has returned. The static_cast in the refresh function holds because the same
    // row's factory makes nothing but TestWindow.
    return {key, [name] { return new TestWindow(name); },
            [](ChildWindow& w) { static_cast<TestWindow&>(w).ShowConf(); }, vekOnly};
}

class FormSwitchTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gLog.clear();
        // A model of the Vek family is the starting point, so the row marked vekOnly can open
        // until a test changes the model.
        ConfigLevel::Instance().InitOffLine(113, "Z020036");  // VEK_VORTENAPLUS
        FormKeyRow cards = Row(K_FRMOPERATORI, "O");
        // This row gets its own refresh function in place of the one from Row. It reads
        // gbCardOpeRx at the moment of the refresh, so the same open window can show either view.
        cards.refresh = [](ChildWindow& w) {
            auto& window = static_cast<TestWindow&>(w);
            gbCardOpeRx ? window.ShowCard() : window.ShowConf();
        };
        SetFormKeyRows({Row("K_A", "A"), Row("K_B", "B"), Row(K_FRMINIT, "I", true), cards});
        area.show();
        SetFormArea(&area);
    }
    void TearDown() override {
        // The area is a member of the fixture, so the switcher is reset and its pointer to the
        // area cleared while the area still exists.
        ResetFormSwitch();
        SetFormArea(nullptr);
        UiTest::TearDown();
    }

    // The child windows the area shows.
    int Shown() const {
        // The list also holds hidden subwindows, so its length would not tell how many are on
        // show.
        int shown = 0;
        for (QMdiSubWindow* w : area.subWindowList())
            if (w->isVisible()) ++shown;
        return shown;
    }

    QMdiArea area;
};

TEST_F(FormSwitchTest, ASelectionClosesTheWindowShownAndOpensItsOwn) {
    SelectFormKey("K_A");
    ASSERT_NE(FormShown(), nullptr);
    EXPECT_FALSE(FormShown()->bAllowUnload());
    SelectFormKey("K_B");
    // The order matters as much as the entries: the old window is unloaded before the new one
    // loads.
    EXPECT_EQ(gLog, (std::vector<std::string>{"load A", "unload A", "load B"}));
    EXPECT_EQ(gstrFormKey, "K_B");
    EXPECT_EQ(Shown(), 1);

    // The user cannot close it.
    FormShown()->SubWindow()->close();
    // bAllowUnload() is false while the form is shown, so a close through its frame is refused and
    // no unload reaches the log.
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(gLog.back(), "load B");
}

TEST_F(FormSwitchTest, AKeyWithoutAWindowClosesTheWindowShownAndIsStillTheKey) {
    // Two of the program's own keys and one that no row knows take the same path. The literal is
    // wrapped in a string_view because the elements of the braced list must share one type.
    for (std::string_view key : {K_FRMOPZCASSA, K_FRMNULL, std::string_view("K_NOWHERE")}) {
        SelectFormKey("K_A");
        gLog.clear();
        SelectFormKey(key);
        EXPECT_EQ(gstrFormKey, key);
        EXPECT_EQ(FormShown(), nullptr);
        EXPECT_EQ(Shown(), 0) << key;
        // With no window shown, a refresh must add nothing, so "unload A" stays the only entry.
        RefreshFormKey();
        EXPECT_EQ(gLog, std::vector<std::string>{"unload A"}) << key;
    }
}

// A program built without a window's folder still answers its navigator node.
TEST_F(FormSwitchTest, AWindowKeyWithoutARowOpensTheNotBuiltStandIn) {
    SelectFormKey("K_A");
    SelectFormKey(K_FRMGESTPLU);
    // The cast gives null both for no window and for a window of another type, so the assertion
    // after it covers both cases.
    auto* standIn = dynamic_cast<NotBuiltWindow*>(FormShown());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->FormKey(), K_FRMGESTPLU);
    EXPECT_EQ(gLog, (std::vector<std::string>{"load A", "unload A"}));
    EXPECT_EQ(Shown(), 1);
    RefreshFormKey();
    // One refresh raises the count from 0 to 1, so the replacement window takes part in refreshes
    // like a built one.
    EXPECT_EQ(standIn->showConfs, 1);

    // The row is added while its key is already the current one. Selecting the key again must look
    // it up afresh instead of keeping the window that is open.
    RegisterFormKeyRows({Row(K_FRMGESTPLU, "P")});
    SelectFormKey(K_FRMGESTPLU);
    EXPECT_EQ(gLog.back(), "load P") << "a registered row takes the key";
}

TEST_F(FormSwitchTest, SelectingTheCurrentKeyAgainLoadsItsWindowAfresh) {
    SelectFormKey("K_A");
    const ChildWindow* first = FormShown();
    SelectFormKey("K_A");
    EXPECT_EQ(gLog, (std::vector<std::string>{"load A", "unload A", "load A"}));
    // Only the addresses are compared; first must not be dereferenced here, since its window has
    // been unloaded.
    EXPECT_NE(FormShown(), first);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(FormSwitchTest, TheFamilysOwnWindowsExistOnlyForTheVekFamily) {
    SelectFormKey(K_FRMINIT);
    RefreshFormKey();
    EXPECT_EQ(gLog, (std::vector<std::string>{"load I", "conf I"}));

    // The family window is left before the model changes, so the next selection of its key meets
    // the gate with nothing of its own open.
    SelectFormKey("K_A");
    gLog.clear();
    ConfigLevel::Instance().InitOffLine(10, "Z020036");  // SAVOLT, of the older family
    SelectFormKey(K_FRMINIT);
    RefreshFormKey();
    // The refused key opens nothing and its refresh does nothing, yet the window of the previous
    // key is closed and the key is stored.
    EXPECT_EQ(gLog, std::vector<std::string>{"unload A"});
    EXPECT_EQ(gstrFormKey, K_FRMINIT);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(FormSwitchTest, OnlyTheSelectedRegistersDataRefreshesTheWindow) {
    SelectFormKey("K_A");
    Ui().SetStatusText("Loading");
    gLink.nCassaSel = 0;
    // nCassa is the register being served and nCassaSel the one selected. With 1 against 0 the
    // refresh skips the window; once both are 0 it logs "conf A".
    gLink.nCassa = 1;  // a run over several registers serves another one
    RefreshFormKey();
    EXPECT_EQ(gLog, std::vector<std::string>{"load A"});
    EXPECT_EQ(Ui().StatusText(), "") << "the status message is cleared all the same";

    gLink.nCassa = 0;
    RefreshFormKey();
    EXPECT_EQ(gLog.back(), "conf A");
}

TEST_F(FormSwitchTest, TheOperatorsWindowShowsTheCardWhenItsDataCameIn) {
    SelectFormKey(K_FRMOPERATORI);
    RefreshFormKey();
    // The flag changes between two refreshes of the same window, which is why the log shows one
    // load, then "conf O", then "card O".
    gbCardOpeRx = true;
    RefreshFormKey();
    EXPECT_EQ(gLog, (std::vector<std::string>{"load O", "conf O", "card O"}));
}

TEST_F(FormSwitchTest, TheEndOfTheRunLetsEveryWindowGoAndKeepsTheKey) {
    SelectFormKey("K_B");
    // The status and progress windows are opened beside the form, so CloseForms has three windows
    // to let go.
    ShowHello();
    gfrmProgress();
    CloseForms();
    EXPECT_TRUE(gbAllowExit);
    EXPECT_EQ(gLog.back(), "unload B");
    EXPECT_EQ(gstrFormKey, "K_B");
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(HelloWindow(), nullptr);
    // CloseForms removes the window but leaves this flag set, whereas closing the status window by
    // its button, its frame or Escape clears it.
    EXPECT_TRUE(gbHelloShown) << "the run ends right after";
    EXPECT_EQ(ProgressLoaded(), nullptr);
}

TEST_F(FormSwitchTest, TheStatusWindowShowsOnceThenRefreshes) {
    gnIdentErr = 1;
    ShowHello();
    EXPECT_TRUE(gbHelloShown);
    frmHello* window = HelloWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // An error word of 1 has only bit 0 set, which is the first label of word 1.
    EXPECT_EQ(window->lblStato[1][0]->text(), "1");

    // The area takes the activation away, so the second ShowHello has to bring the status window
    // to the front again. Activation arrives later through the window system, hence the wait of up
    // to a second.
    area.activateWindow();
    gnIdentErr = 0;
    ShowHello();
    EXPECT_EQ(HelloWindow(), window) << "the same window, refreshed";
    EXPECT_EQ(window->lblStato[1][0]->text(), "0");
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
}

}  // namespace
}  // namespace corvadet::ui

// The reports window against the command queue: what each button queues, the
// report files it opens instead, the lockout of a register not enabled, the
// history start and the history limit.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/formkeys.h"
#include "core/globals.h"
#include "core/status.h"
#include "platform/launch.h"
#include "ui/core/qtext.h"
#include "ui/main/frmrapporti.h"
#include "ui/support/registers_fixture.h"
#include "ui/support/keyboard.h"
#include "ui/support/window_fixture.h"

namespace corvadet::ui {
namespace {

using test::QueuedCmd;
using Range = std::optional<std::pair<std::string, std::string>>;

// Presses the buttons of the reports window and compares what reaches the command queue with what
// reaches the viewer. The launcher is replaced by one that records each path in opened, so a press
// ends either in Queued() or in opened, and a test can check that the other stayed empty. Range
// prompts are answered from headless_.rangeReplies, which has to be filled before the press.
// Registers, configuration and report files are likewise prepared before the window is opened. The
// second fixture runs the same window inside the main window and sets launchers of its own.
class ReportsTest : public test::RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        // Returning true reports a started viewer. The function holds this, so TearDown has to
        // take it out before the fixture is destroyed.
        platform::SetLauncher([this](const std::filesystem::path& file) {
            opened.push_back(file);
            return true;
        });
    }
    void TearDown() override {
        platform::SetLauncher({});
        RegistersTest::TearDown();
    }

    // Each call makes a separate window owned by the caller, so a test can have a second one
    // beside the first to see what a new window shows.
    std::unique_ptr<frmRapporti> Open() {
        auto window = std::make_unique<frmRapporti>();
        window->Load();
        window->show();
        return window;
    }

    std::vector<std::filesystem::path> opened;
};

TEST_F(ReportsTest, EachButtonQueuesItsTemplate) {
    // The ranges are the replies in the order of the prompts, and an empty optional is a cancelled
    // prompt. An empty queued list means that the press must queue nothing.
    struct Case {
        const char* name;
        std::function<void(frmRapporti&)> click;
        std::vector<Range> ranges;
        std::vector<QueuedCmd> queued;
    };
    // The index is captured by value, because the inner function is called long after report() has
    // returned.
    const auto report = [](int i) { return [i](frmRapporti& w) { QTest::mouseClick(w.cmdRpt[i], Qt::LeftButton); }; };
    const auto zeroing = [](int i) { return [i](frmRapporti& w) { QTest::mouseClick(w.cmdAzz[i], Qt::LeftButton); }; };
    // The bounds go into the command as text, groups before customers: 1 to 255 and 1 to
    // 999999999999 give "*q1:255:1:999999999999". Cancelling either prompt drops the whole
    // command.
    const Range groups = std::pair{"1", "255"};
    const Range customers = std::pair{"1", "999999999999"};
    const std::vector<Case> cases = {
        {"departments", report(0), {}, {{"*2;+2;*A;#H;*3;", 1, 2.5}}},
        {"daily PLU", report(1), {customers}, {{"*2;+2;*B1:999999999999;#H;*3;", 1, 15}}},
        {"customer groups", report(14), {groups, customers}, {{"*2;+2;*q1:255:1:999999999999;#H;*3;", 1, 5}}},
        {"customer groups, customers cancelled", report(14), {groups, std::nullopt}, {}},
        {"PLU cancelled", report(2), {std::nullopt}, {}},
        {"zero customers", zeroing(0), {}, {{"*2;+3;#D;*3;", 0, 25}}},
        {"zero tickets in programming mode", zeroing(4), {}, {{"*2;+4;#i;*3;", 0, 25}}},
        {"zero customer groups", zeroing(8), {groups, customers}, {{"*2;+3;#q1:255:1:999999999999;*3;", 0, 25}}},
        {"zero customer groups cancelled", zeroing(8), {std::nullopt}, {}},
        {"closure", [](frmRapporti& w) { QTest::mouseClick(w.cmdChiusura, Qt::LeftButton); }, {},
         {{"*2;+3;#Z;*3;", 0, 0.5}}},
        {"history", [](frmRapporti& w) { QTest::mouseClick(w.cmdStorico, Qt::LeftButton); }, {},
         {{"*2;#P;#H;*3;", 1, 10}}},
    };
    gCassaConf.gnP210 = 160;
    for (const Case& c : cases) {
        // Each comparison is with the full queue, so commands of the case before must not remain
        // in it.
        ClearQueue();
        headless_.rangeReplies.assign(c.ranges.begin(), c.ranges.end());
        auto window = Open();
        c.click(*window);
        EXPECT_EQ(Queued(), c.queued) << c.name;
        // A reply left over would mean that the window asked for fewer ranges than the case
        // expects, even if the command came out right.
        EXPECT_TRUE(headless_.rangeReplies.empty()) << c.name;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(ReportsTest, TheRangesShownAndTheClosingDataArmed) {
    gCassaConf.gnP210 = 161;  // alphanumeric PLU codes
    auto window = Open();
    QTest::mouseClick(window->cmdRpt[1], Qt::LeftButton);
    QTest::mouseClick(window->cmdRpt[14], Qt::LeftButton);
    // No replies were set, so both prompts count as cancelled. The daily PLU report asks once, and
    // the customer groups ask for the groups but not for the customers, which makes two prompts
    // and not three.
    ASSERT_EQ(headless_.rangeAsks.size(), 2u);  // the group pair stops at its cancelled first
    EXPECT_EQ(headless_.rangeAsks[0].first, " ");
    EXPECT_EQ(headless_.rangeAsks[0].last, "ZZZZZZZZZZZZ");
    EXPECT_EQ(headless_.rangeAsks[1].caption, "Customer groups");
    EXPECT_EQ(headless_.rangeAsks[1].last, "255");

    QTest::mouseClick(window->cmdChiusura, Qt::LeftButton);
    // The closure does more than queue its command: it also requests the transfer of the closing
    // data through this run state.
    EXPECT_EQ(gRunState.gnFileTxChiusura, kTransferRequested);
}

TEST_F(ReportsTest, ShowingOpensTheFilesAndQueuesNothing) {
    // Only these two files exist. The press on report 5 further down needs its file to be absent.
    test::WriteFile(gCassaDir / "Reparti.rpt", "x\r\n");
    test::WriteFile(gCassaDir / "Storico.txt", "x\r\n");
    auto window = Open();
    window->chkShow->setChecked(true);
    QTest::mouseClick(window->cmdRpt[0], Qt::LeftButton);
    QTest::mouseClick(window->cmdStorico, Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector{gCassaDir / "Reparti.rpt", gCassaDir / "Storico.txt"}));
    QTest::mouseClick(window->cmdRpt[5], Qt::LeftButton);
    // Still two: a missing file is reported in the status text, not handed to the viewer, and does
    // not fall back to a command in the queue.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(headless_.StatusText(), "The report file is missing-file not found [/IVA.rpt]");
    EXPECT_TRUE(Queued().empty());
}

TEST_F(ReportsTest, ARegisterNotEnabledOnlyHasItsFilesOpened) {
    // The other register is switched off as well, since the closure called at the end must find
    // none enabled.
    Configure(kOther, false);
    Configure(kSelected, false);
    test::WriteFile(gCassaDir / "Reparti.rpt", "x\r\n");
    auto window = Open();
    // The tick is what makes a report button open its file instead of queuing a command. Here it
    // is forced on and the box hidden, so it cannot be taken off.
    EXPECT_TRUE(window->chkShow->isChecked());
    EXPECT_FALSE(window->chkShow->isVisible());
    EXPECT_FALSE(window->cmdChiusura->isEnabled());
    EXPECT_FALSE(window->cmdStorico->isEnabled());
    for (QPushButton* zeroing : window->cmdAzz) EXPECT_FALSE(zeroing->isEnabled());
    for (QRadioButton* option : window->optStorico) EXPECT_FALSE(option->isVisible());
    QTest::mouseClick(window->cmdRpt[0], Qt::LeftButton);
    EXPECT_EQ(opened, std::vector{gCassaDir / "Reparti.rpt"});
    // Even reached another way, the closure finds no register to serve.
    window->cmdChiusura_Click();
    EXPECT_TRUE(Queued().empty());
}

TEST_F(ReportsTest, TheHistoryLimitAndStart) {
    // A limit of 5 is not among the choices of the list, so the list shows no selection, yet the
    // value is still the one in force.
    profile::WriteString(BaseConfigIni(), "Generiche", "hstlimit", "5");
    gnB90Type = 1;
    auto window = Open();
    EXPECT_EQ(glHstLimit, 5);
    EXPECT_EQ(window->ComboHistoryLimit->currentIndex(), -1);
    EXPECT_TRUE(window->optStorico[1]->isChecked());
    // Pairs the place in the list with the text stored for it. Place 0 is "No limit" and is stored
    // as 0.
    for (const auto& [item, stored] : {std::pair{2, "10"}, {0, "0"}, {5, "100"}}) {
        window->ComboHistoryLimit->setCurrentIndex(item);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it itself.
        emit window->ComboHistoryLimit->activated(item);
        EXPECT_EQ(profile::GetString(BaseConfigIni(), "Generiche", "hstlimit", ""), stored);
        EXPECT_EQ(glHstLimit, std::stoi(stored));
    }
    EXPECT_EQ(FromQt(window->ComboHistoryLimit->itemText(0)), "No limit");

    QTest::mouseClick(window->optStorico[2], Qt::LeftButton);
    EXPECT_EQ(gnB90Type, 2);
    // The choice goes to the register's own file, while the history limit above goes to the base
    // configuration.
    EXPECT_EQ(profile::GetString(gCassaDir / "Cassa.txt", "B90", "type", ""), "2");
    auto reopened = Open();
    EXPECT_TRUE(reopened->optStorico[2]->isChecked());
}

class ReportsWindowTest : public test::WindowTest {};

TEST_F(ReportsWindowTest, FitsItsPlaceAndTheKeyboardReachesEveryControl) {
    frmRapporti& window = OpenForm<frmRapporti>(K_FRMRAPPORTI);
    Picture(window, "frmRapporti");
    test::WalkKeyboard(window, nullptr);
}

TEST_F(ReportsWindowTest, AViewerThatCannotStartIsToldWithTheFilesPath) {
    // Returning false stands for a viewer that does not start. The file does exist, so the status
    // text is about the viewer and not about a missing file.
    platform::SetLauncher([](const std::filesystem::path&) { return false; });
    frmRapporti& window = OpenForm<frmRapporti>(K_FRMRAPPORTI);
    test::WriteFile(gCassaDir / "Reparti.rpt", "x\r\n");
    window.chkShow->setChecked(true);
    QTest::mouseClick(window.cmdRpt[0], Qt::LeftButton);
    EXPECT_EQ(Ui().StatusText(), "No viewer could be started for " + (gCassaDir / "Reparti.rpt").string());

    RunMenuEntry("mnuMsgLog");
    EXPECT_EQ(Ui().StatusText(), "No viewer could be started for " + (gstrBaseDir / "msg.log").string());
    // This fixture does not reset the launcher in a TearDown of its own, so the test does it.
    platform::SetLauncher({});
}

}  // namespace
}  // namespace corvadet::ui

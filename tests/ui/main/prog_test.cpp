// The programming of several registers: the boxes and their stored ticks, what
// load and send queue, and the copies between register folders.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/tablesizes.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"

#include "ui/core/qtext.h"
#include "ui/main/frmprog.h"
#include "ui/support/registers_fixture.h"
#include "ui/support/keyboard.h"
#include "ui/support/screenshot.h"
#include "ui/support/window_fixture.h"

namespace corvadet::ui {
namespace {

using test::QueuedCmd;

constexpr int kVortenaPlus = 113;  // of the VEK family

// Each test stores ticks in config.ini first and opens a window afterwards, because the boxes show
// what was stored before they were loaded. The command queue is shared by the window and the
// builders, so both Run and Alone empty it before they fill it. Expected lists mostly come from
// calling the builders directly: the tests then pin which commands are chosen and in what order,
// and a changed builder does not break them.
class ProgTest : public test::RegistersTest {
protected:
    // Only adds ticks: those stored earlier in the same test stay until their key is written as
    // "0". The number is padded to two digits, so box 7 is stored under chkEna07 and box 16 under
    // chkEna16.
    static void Tick(std::initializer_list<int> boxes) {
        for (int box : boxes) {
            char key[16];
            std::snprintf(key, sizeof key, "chkEna%02d", box);
            profile::WriteString(BaseConfigIni(), "GlobProg", key, "1");
        }
    }
    std::unique_ptr<frmProg> Open() {
        auto window = std::make_unique<frmProg>();
        window->Load();
        window->show();
        return window;
    }
    // What load or send queued, with the window's ticks from config.ini.
    std::vector<QueuedCmd> Run(bool send) {
        ClearQueue();
        auto window = Open();
        QTest::mouseClick(send ? window->cmdSend : window->cmdLoad, Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(gbGlobProgRun);
        return Queued();
    }
    // What the builders queue by themselves.
    static std::vector<QueuedCmd> Alone(const std::function<void()>& build) {
        // Whatever was queued before is lost here, so the result of an earlier Run has to be kept
        // in a variable before this is called.
        ClearQueue();
        build();
        return Queued();
    }
};

TEST_F(ProgTest, NothingTickedQueuesNothing) {
    EXPECT_TRUE(Run(false).empty());
    EXPECT_TRUE(Run(true).empty());
}

TEST_F(ProgTest, SendStartsWithTheClosureAndTheVatTableThenTheBoxesInOrder) {
    // Stored out of order on purpose: the departments of box 7 must still come before the
    // operators of box 16.
    Tick({16, 7, 23});
    std::vector<QueuedCmd> expected = {{"*2;+3;#Z;*3;", 0, 0.5}, {"*2;+3;#J;*3;", 0, 25}};
    // The two parts are built from left to right, each from an emptied queue, so each holds the
    // commands of its own builder alone.
    for (const auto& part : {Alone([] { EXPECT_TRUE(CmdSendReparti(1, gnNumReparti)); }),
                             Alone([] { EXPECT_TRUE(CmdSendOperatori()); })})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(Run(true), expected);

    // The load list has no closure and no VAT table in front, only the two tables. It is a copy,
    // which the Alone calls below cannot clear.
    const std::vector<QueuedCmd> loads = Run(false);
    std::vector<QueuedCmd> expectedLoads = Alone([] { EXPECT_TRUE(CmdLoadRepartiL(1, gnNumReparti)); });
    const auto operators = Alone([] { EXPECT_TRUE(CmdLoadOperatori()); });
    expectedLoads.insert(expectedLoads.end(), operators.begin(), operators.end());
    EXPECT_EQ(loads, expectedLoads);
}

TEST_F(ProgTest, NoRegisterToServeQueuesNoSend) {
    // With a box ticked, an empty queue can only come from the registers being switched off. Not
    // even the closure is queued then.
    Tick({16});
    Configure(kOther, false);
    Configure(kSelected, false);
    EXPECT_TRUE(Run(true).empty());
}

TEST_F(ProgTest, TheChangeFloatIsOnlySent) {
    Tick({25});
    EXPECT_TRUE(Run(false).empty());
    EXPECT_EQ(Run(true).front().templ, "*2;+3;#Z;*3;");
}

TEST_F(ProgTest, ThePLULoadTokenFollowsTheCodeKind) {
    Tick({8});
    // P210 = 1 must give "&M :ZZZZ" and P210 = 0 "&M1:999999999999". The semicolon added in the
    // search makes the token end there, so a field that merely begins with it does not match.
    for (const auto& [p210, token] : {std::pair{1, "&M :ZZZZ"}, {0, "&M1:999999999999"}}) {
        gCassaConf.gnP210 = static_cast<std::int16_t>(p210);
        gCassaConf.gnP211 = 4;
        const std::vector<QueuedCmd> queued = Run(false);
        ASSERT_FALSE(queued.empty());
        EXPECT_NE(queued.back().templ.find(std::string(token) + ";"), std::string::npos) << queued.back();
    }
}

TEST_F(ProgTest, HeaderLinesAndAdvertisingFollowTheRelease) {
    ConfigLevel::Instance().InitOffLine(kVortenaPlus, "R05038006");
    for (const auto& [release, lines] : {std::pair{"R05038006", 6}, {"R05038007", 8}, {"", 6}}) {
        gaCasse[kSelected].strVersion = release;
        // Set back to 8 in each round, so that no round depends on the one before: R05038006 and
        // an empty release must bring it down to 6, R05038007 must end with 8.
        gnNumRigheInt = 8;
        PrepareHeaderLines();
        EXPECT_EQ(gnNumRigheInt, lines) << release;
    }
    Tick({4});
    EXPECT_EQ(Run(false).back().templ, "*2;+4;&O;#H;*3;");
    // Box 4 has to be unticked by hand, or its header load would still be queued and the empty
    // load expected below would fail.
    profile::WriteString(BaseConfigIni(), "GlobProg", "chkEna04", "0");
    Tick({28});
    Configure(kSelected, true, "");
    EXPECT_TRUE(Run(false).empty());
    EXPECT_EQ(Run(true).size(), 1u);  // the closure alone
}

TEST_F(ProgTest, TheStoredTicksAndTheirClicks) {
    // A stored "2" does not count as ticked. The click therefore turns the box on and stores "1".
    profile::WriteString(BaseConfigIni(), "GlobProg", "chkEna03", "2");
    Tick({11});
    auto window = Open();
    EXPECT_FALSE(window->chkEna[3]->isChecked());
    EXPECT_TRUE(window->chkEna[11]->isChecked());
    QTest::mouseClick(window->chkEna[3], Qt::LeftButton);
    QTest::mouseClick(window->chkEna[11], Qt::LeftButton);
    // The window is still open here: a click is stored at once, not when the window closes.
    EXPECT_EQ(profile::GetString(BaseConfigIni(), "GlobProg", "chkEna03", ""), "1");
    EXPECT_EQ(profile::GetString(BaseConfigIni(), "GlobProg", "chkEna11", ""), "0");
    EXPECT_EQ(FromQt(window->chkEna[0]->text()), "Communication settings");
}

TEST_F(ProgTest, ADisabledBoxTakesNoPart) {
    // A model without some capability of the boxes' gates.
    int disabled = -1;
    // Models are tried until one disables a box. The break leaves that model in force, so the
    // windows opened further down have the same box disabled; -1 after the loop means no model
    // did.
    for (int model : {119, 113, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
        ConfigLevel::Instance().InitOffLine(model, "Z020036");
        auto window = Open();
        for (int i = 0; i < kProgBoxes && disabled < 0; ++i) {
            if (!window->chkEna[i]->isEnabled()) disabled = i;
        }
        if (disabled >= 0) break;
    }
    ASSERT_GE(disabled, 0);
    Tick({disabled});
    auto window = Open();
    EXPECT_TRUE(window->chkEna[disabled]->isChecked());
    // Select none passes over a disabled box, so its tick stays. TakingPart, not the tick,
    // decides: with this box alone ticked, send does not even queue the closure.
    QTest::mouseClick(window->cmdSelectNone, Qt::LeftButton);
    EXPECT_TRUE(window->chkEna[disabled]->isChecked());
    EXPECT_FALSE(window->TakingPart()[static_cast<std::size_t>(disabled)]);
    EXPECT_TRUE(Run(false).empty());
    EXPECT_TRUE(Run(true).empty());
}

// Registers are numbered from 1 in Copy and In, but from 0 in Configure and Folder: register 2 is
// Folder(1) and ChkCopyTo[1]. SetUp switches on registers 2 to 4. Unlike load and send, a copy
// leaves the window open.
class ProgCopyTest : public ProgTest {
protected:
    void SetUp() override {
        ProgTest::SetUp();
        for (int i = 1; i < 4; ++i) Configure(i, true);
    }
    // Copies from register `source` (1 to 16) to `destinations`.
    void Copy(int source, std::initializer_list<int> destinations) {
        auto window = Open();
        window->ComboCopyFrom->setCurrentText(QString::number(source));
        for (int n : destinations) window->ChkCopyTo[n - 1]->setChecked(true);
        QTest::mouseClick(window->cmdCopy, Qt::LeftButton);
        EXPECT_TRUE(window->isVisible());
    }
    static std::filesystem::path In(int number, const char* name) { return Folder(number - 1) / name; }
};

TEST_F(ProgCopyTest, FilesSectionsAndKeysReachEveryDestinationButTheSource) {
    Tick({14, 21, 3, 7});
    // Long enough to show a value cut short by a fixed buffer on its way to the destination.
    const std::string longValue(3000, 'v');
    test::WriteFile(In(2, "ScoMag.txt"), "discounts\r\n");
    test::WriteFile(In(2, "Reparti.txt"), "departments\r\n");
    test::WriteFile(In(2, "Cassa.txt"), "[P4]\r\n101=7\r\nbig=" + longValue + "\r\n[P0]\r\n20A=3\r\n30=x y\r\n");
    // Seeds for two kinds of copy: P4 is replaced whole, so old=1 must vanish, while P0 is copied
    // key by key, so 20B must end up empty because the source lacks it.
    test::WriteFile(In(3, "Cassa.txt"), "[P4]\r\nold=1\r\n[P0]\r\n20B=keep\r\n");
    test::WriteFile(In(3, "FunMul.txt"), "own\r\n");
    test::WriteFile(In(2, "RepFid.txt"), "fid\r\n");
    std::filesystem::remove(In(2, "FunMul.txt"));
    // The source is ticked as a destination too, and must come through without a message.
    Copy(2, {2, 3, 4});
    for (int n : {3, 4}) {
        EXPECT_EQ(test::ReadFile(In(n, "ScoMag.txt")), "discounts\r\n");
        EXPECT_EQ(test::ReadFile(In(n, "Reparti.txt")), "departments\r\n");
        EXPECT_EQ(profile::GetSection(In(n, "Cassa.txt"), "P4"),
                  (std::vector<std::string>{"101=7", "big=" + longValue}));
        // The default "-" tells a key that is absent from one that is there but empty.
        EXPECT_EQ(profile::GetString(In(n, "Cassa.txt"), "P0", "20A", "-"), "3");
        EXPECT_EQ(profile::GetString(In(n, "Cassa.txt"), "P0", "30", "-"), "x y");
        EXPECT_EQ(profile::GetString(In(n, "Cassa.txt"), "P0", "20B", "-"), "");  // missing in the source
    }
    EXPECT_EQ(test::ReadFile(In(3, "FunMul.txt")), "own\r\n");  // no source file
    EXPECT_FALSE(std::filesystem::exists(In(2, "FunMul.txt")));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProgCopyTest, AFailedFileCopyIsToldAndLaterBoxesAreCopied) {
    Tick({7, 13});
    test::WriteFile(In(2, "Reparti.txt"), "departments\r\n");
    test::WriteFile(In(2, "Valute.txt"), "currencies\r\n");
    // Register 4 fails once for each of the two ticked files, which makes the two messages counted
    // below. Register 3 comes first and must get both files all the same.
    std::filesystem::remove_all(Folder(3));  // register 4 has no folder
    Copy(2, {3, 4});
    EXPECT_EQ(test::ReadFile(In(3, "Reparti.txt")), "departments\r\n");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].prompt.rfind("CashCopy - ", 0), 0u) << boxes[0].prompt;
    EXPECT_EQ(test::ReadFile(In(3, "Valute.txt")), "currencies\r\n");
}

TEST_F(ProgCopyTest, ACopyIntoTheCurrentRegisterSurvivesItsNextSave) {
    Tick({3});
    test::WriteFile(In(2, "Cassa.txt"), "[P0]\r\n30=5\r\n");
    Copy(2, {1});
    // The save must not put an older value of key 30 back over the copied 5.
    ASSERT_TRUE(SaveCassaConf());
    EXPECT_EQ(profile::GetString(In(1, "Cassa.txt"), "P0", "30", "-"), "5");
}

// Opened by its menu entry over the main window, as the user opens it.
class ProgWindowTest : public test::WindowTest {};

TEST_F(ProgWindowTest, ReturnStartsNoCopyLoadOrSendEscapeCloses) {
    OpenMain();
    Configure(1, true);
    profile::WriteString(BaseConfigIni(), "GlobProg", "chkEna07", "1");  // the departments
    // The two folders differ, so a copy set off by Return would show in register 2's file.
    test::WriteFile(Folder(0) / "Reparti.txt", "register 1\r\n");
    test::WriteFile(Folder(1) / "Reparti.txt", "register 2\r\n");
    // Emptied after the main window is up, so that only commands queued from the programming
    // window can be found at the end.
    ClearQueue();
    bool shown = false;
    // Has to be set before the menu entry is run, since it works the dialog while that is open.
    // The flag shows that it ran at all; without it, a window that never opened would pass the
    // checks at the end.
    driver = [&shown](QDialog& dialog) {
        auto& window = dynamic_cast<frmProg&>(dialog);
        shown = true;
        window.ChkCopyTo[1]->setChecked(true);  // register 2 a destination
        test::WalkKeyboard(window, nullptr);    // Return on every control, the boxes ticked
        EXPECT_TRUE(window.isVisible());
        test::Press(window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << "Escape is the end button";
    };
    RunMenuEntry("mnuCarica");
    EXPECT_TRUE(shown);
    EXPECT_EQ(test::ReadFile(Folder(1) / "Reparti.txt"), "register 2\r\n") << "nothing copied";
    EXPECT_TRUE(Queued().empty()) << "nothing loaded or sent";
}

TEST_F(ProgTest, Screenshot) {
    Configure(2, true);
    Tick({0, 7, 16});
    auto window = Open();
    EXPECT_FALSE(test::SaveScreenshot(*window, "frmProg").empty());
}

}  // namespace
}  // namespace corvadet::ui

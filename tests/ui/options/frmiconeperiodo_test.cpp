// The icon periods window: the periods offered by release, a period's icon
// and dates into the settings record and Cassa.txt, what is refused, the
// change question and the send.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "platform/profile.h"
#include "ui/core/qtext.h"
#include "ui/options/forms.h"
#include "ui/options/frmiconeperiodo.h"
#include "link/cassaload.h"
#include "ui/support/keyboard.h"
#include "ui/support/run_end.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"

namespace corvadet::ui {
namespace frmiconeperiodo_test {

// Edits icon periods through the window and checks three places that must agree: the fields shown,
// the record gCassaConf and section P0 of the selected register's Cassa.txt. Choosing another
// period is itself an action, because unsaved changes bring up a question and either answer writes
// the file. Edit therefore chooses the period before it types. Replies are set before the click or
// choice that asks, and after a send or load test::EndRun must end the run before the window is
// used again.
class IconePeriodoTest : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterOptionForms();
    }

    frmIconePeriodo& Open() {
        OpenMain();
        frmIconePeriodo& w = OpenForm<frmIconePeriodo>(K_FRMICONEPERIODO);
        QApplication::processEvents();
        if (HelloWindow() != nullptr) HelloWindow()->cmdEnd_Click();
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        // The greeting wrote the fake register's release; ten periods from here on.
        SetRelease(w, "");
        return w;
    }

    // The release is set both in the register list and in ConfigLevel, so the two cannot disagree.
    // InitForm then rebuilds the list of periods and ShowConf fills the fields again, which leaves
    // no period chosen.
    static void SetRelease(frmIconePeriodo& w, const std::string& release) {
        gaCasse[kSelected].strVersion = release;
        ConfigLevel::Instance().SetCashVersion(kSelected, release);
        w.InitForm();
        w.ShowConf();
    }

    static void Choose(QComboBox& combo, int index) { test::Choose(combo, index); }
    static void Type(QLineEdit& box, const std::string& text) { test::ReplaceText(box, text); }
    static void Click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    // A key of Cassa.txt [P0]; "-" when it is not there.
    static std::string P0(const std::string& key) {
        return profile::GetString(Selected() / "Cassa.txt", "P0", key, "-");
    }
    // Period n typed: icon, first and last day.
    void Edit(frmIconePeriodo& w, int n, const std::string& icon, const std::string& start, const std::string& end) {
        // Periods count from 1 and list entries from 0. The choice comes first because it loads
        // that period's values over whatever is in the fields.
        Choose(*w.cbxNPeriodo, n - 1);
        Type(*w.txtNIcona, icon);
        Type(*w.medDataInizio, start);
        Type(*w.medDataFine, end);
    }
};

TEST_F(IconePeriodoTest, ThePeriodsOfferedFollowTheRelease) {
    frmIconePeriodo& w = Open();
    EXPECT_EQ(w.cbxNPeriodo->currentIndex(), -1);
    struct Case {
        const char* release;
        // The number of periods changes between R022002, which has 6, and R022003, which has 10.
        // The last entry must carry the count as its text, so the list runs without a gap at its
        // end.
        int periods;
    } cases[] = {{"R022002", 6}, {"", 10}, {"R022003", 10}};
    for (const Case& c : cases) {
        SetRelease(w, c.release);
        EXPECT_EQ(w.cbxNPeriodo->count(), c.periods) << c.release;
        EXPECT_EQ(FromQt(w.cbxNPeriodo->itemText(c.periods - 1)), std::to_string(c.periods));
    }
}

TEST_F(IconePeriodoTest, ASavedPeriodWritesItsThreeKeys) {
    frmIconePeriodo& w = Open();
    Edit(w, 10, "7", "010124", "311224");
    Click(*w.cmdSave);
    // A key is 24, 25 or 26 followed by the period number without padding: period 10 gives 2410
    // and period 2 gives 242. The record uses the same number as its index, so entry 10 is period
    // 10.
    EXPECT_EQ(P0("2410"), "7");
    EXPECT_EQ(P0("2510"), "01/01/24");
    EXPECT_EQ(P0("2610"), "31/12/24");
    EXPECT_EQ(gCassaConf.gnP024[10], 7);
    Edit(w, 2, "0", "", "000000");
    Click(*w.cmdSave);
    EXPECT_EQ(P0("242"), "0");
    // An empty date and a date of zeros are both accepted but stay distinct: the first is stored
    // as the bare mask, the second as 00/00/00.
    EXPECT_EQ(P0("252"), "__/__/__");
    EXPECT_EQ(P0("262"), "00/00/00");
    EXPECT_EQ(P0("2410"), "7") << "the whole record is written";
}

// What a period takes and what it refuses; a refused one changes nothing,
// in memory or in the file.
TEST_F(IconePeriodoTest, IconsAndDatesTakenAndRefused) {
    frmIconePeriodo& w = Open();
    // Dates are typed as day, month, year. 290224 is taken because 2024 is a leap year, while
    // 290225 is not; 310425 fails as April has 30 days, 011325 on month 13, and 120 because it is
    // incomplete.
    struct Case {
        const char* icon;
        const char* start;
        bool taken;
    } cases[] = {
        {"0", "", true},          {"99", "000000", true},  {"5", "290224", true},   {"-1", "", false},
        {"5", "290225", false},   {"5", "310425", false},  {"5", "120", false},     {"5", "320125", false},
        {"5", "011325", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " " + c.start);
        // Each case starts from a saved period with icon 3 and no dates, so a refusal has a known
        // state to be compared with.
        Edit(w, 1, "3", "", "");
        Click(*w.cmdSave);
        ASSERT_EQ(P0("241"), "3");
        const std::string file = test::ReadFile(Selected() / "Cassa.txt");
        Type(*w.txtNIcona, c.icon);
        Type(*w.medDataInizio, c.start);
        Click(*w.cmdSave);
        if (c.taken) {
            EXPECT_EQ(P0("241"), c.icon);
            EXPECT_EQ(P0("251"), FromQt(w.medDataInizio->displayText()));
        } else {
            EXPECT_EQ(test::ReadFile(Selected() / "Cassa.txt"), file);
            // A period is taken or refused as a whole: with icon 5 and a bad date, the valid icon
            // must not reach the record either.
            EXPECT_EQ(gCassaConf.gnP024[1], 3);
            EXPECT_EQ(gCassaConf.gsP025[1], "__/__/__");
            EXPECT_EQ(Ui().StatusText(), GetLangText("Msg", "9") + " - " + GetLangText("Msg1", "3"));
        }
        // Leaving the period shows that neither a saved nor a refused entry counts as a pending
        // change. It also makes the next round choose period 1 anew.
        Choose(*w.cbxNPeriodo, 1);
        EXPECT_TRUE(boxes.empty()) << "nothing new to ask about";
    }
}

TEST_F(IconePeriodoTest, NoToTheChangeQuestionRestoresAndWritesTheRecord) {
    frmIconePeriodo& w = Open();
    Edit(w, 1, "4", "010124", "");
    replies = {kMbResNo};
    Choose(*w.cbxNPeriodo, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "81"));
    // Answering no puts back the value from before the typing, and the file is written all the
    // same, with the restored values.
    EXPECT_EQ(gCassaConf.gnP024[1], 0);
    EXPECT_EQ(P0("241"), "0");
    EXPECT_EQ(P0("251"), "__/__/__");
    EXPECT_EQ(FromQt(w.txtNIcona->text()), "0") << "period 2 shown";

    replies = {kMbResYes};
    Type(*w.txtNIcona, "8");
    Choose(*w.cbxNPeriodo, 0);
    // The answer concerns the period being left: 8 goes to period 2, though period 1 has just been
    // chosen.
    EXPECT_EQ(P0("242"), "8");
}

TEST_F(IconePeriodoTest, SaveWithNoPeriodWritesNothingAndSendQueuesThePeriods) {
    frmIconePeriodo& w = Open();
    // The whole file is compared, so a rewrite that changed any other key would show too.
    const std::string file = test::ReadFile(Selected() / "Cassa.txt");
    Click(*w.cmdSave);
    EXPECT_EQ(test::ReadFile(Selected() / "Cassa.txt"), file);

    Edit(w, 3, "12", "", "");
    replies = {kMbResYes};
    Click(*w.cmdSend);
    // The send stores the edited period before it queues, so the register gets what is on the
    // screen.
    EXPECT_EQ(P0("243"), "12");
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*N;*3;", 1, 12.5}}));
    EXPECT_EQ(w.cbxNPeriodo->currentIndex(), -1);
    EXPECT_EQ(FromQt(w.medDataInizio->displayText()), "__/__/__");

    // Ends the first send's run and clears its command; otherwise the empty queue expected below
    // would prove nothing.
    test::EndRun(w);
    Edit(w, 3, "-1", "", "");
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty()) << "a refused period sends nothing";
}

TEST_F(IconePeriodoTest, ASettingsFileThatCannotBeWrittenSendsNothing) {
    frmIconePeriodo& w = Open();
    std::filesystem::remove(Selected() / "Cassa.txt");
    // The file had to be removed first, since a directory cannot be created under a name in use.
    std::filesystem::create_directory(Selected() / "Cassa.txt");  // no file can take its place
    Edit(w, 1, "5", "", "");
    Click(*w.cmdSend);
    // The write comes before the queueing, and its failure stops the send: the register must not
    // get values the file does not hold.
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(w.cbxNPeriodo->currentIndex(), 0) << "the period stays shown";
}

// The fixture's two enabled registers, the second selected: Load and Send run
// over both and begin by making the first current, with its own settings, while the second's
// period is shown.
TEST_F(IconePeriodoTest, LoadAndSendNeverWriteIntoTheFirstRegistersSettings) {
    frmIconePeriodo& w = Open();
    // Made current under this model, the other register's settings file is
    // written whole once, as any run over the registers writes it.
    ASSERT_TRUE(MakeCassaCurrent(kOther));
    SetCassaAttiva();
    // Taken after the one permitted rewrite, so from here on any difference in the first
    // register's file is an error.
    const std::string first = test::ReadFile(Folder(kOther) / "Cassa.txt");
    struct Case {
        const char* button;
        int period;
        const char* icon;
    } cases[] = {{"cmdSend", 3, "12"}, {"cmdLoad", 4, "34"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        test::EndRun(w);
        boxes.clear();
        Edit(w, c.period, c.icon, "010124", "");
        replies = {kMbResYes};
        // The buttons are found by object name, so one table covers both. They share the risk:
        // each has to store the shown period before the run makes the first register current.
        Click(*w.findChild<QPushButton*>(c.button));
        EXPECT_EQ(Queued().size(), 1u);
        EXPECT_EQ(gLink.nCassa, 0) << "the run begins with the first register";
        ASSERT_EQ(boxes.size(), 1u) << "the change is asked about once";
        EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "81"));
        EXPECT_EQ(w.cbxNPeriodo->currentIndex(), -1);
        EXPECT_EQ(FromQt(w.txtNIcona->text()), "");
        EXPECT_EQ(test::ReadFile(Folder(kOther) / "Cassa.txt"), first);
        const std::string n = std::to_string(c.period);
        // The edit must land in the second register's file, under 243 for the send and 244 for the
        // load, although the run has by now moved on to the first.
        EXPECT_EQ(profile::GetString(Selected() / "Cassa.txt", "P0", "24" + n, "-"), c.icon);
        EXPECT_EQ(profile::GetString(Selected() / "Cassa.txt", "P0", "25" + n, "-"), "01/01/24");
        // A period picked while the run serves the first register would show
        // its settings as the second's: the pick is undone.
        const std::string second = test::ReadFile(Selected() / "Cassa.txt");
        Choose(*w.cbxNPeriodo, 1);
        EXPECT_EQ(w.cbxNPeriodo->currentIndex(), -1);
        EXPECT_EQ(FromQt(w.txtNIcona->text()), "");
        EXPECT_EQ(test::ReadFile(Folder(kOther) / "Cassa.txt"), first);
        EXPECT_EQ(test::ReadFile(Selected() / "Cassa.txt"), second);
    }
}

TEST_F(IconePeriodoTest, KeyboardAndPicture) {
    frmIconePeriodo& w = Open();
    // A period with all its fields filled, so that the picture shows the icon and both dates in
    // their masks.
    Edit(w, 2, "14", "010324", "310324");
    Picture(w, "frmIconePeriodo");
    test::WalkKeyboard(w, nullptr);
}

}  // namespace frmiconeperiodo_test
}  // namespace corvadet::ui

// The change float window: the pieces of each denomination, their resets and
// the send for a register that keeps a change float.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/uihost.h"
#include "people_fixture.h"
#include "ui/support/run_end.h"
#include "ui/main/formswitch.h"
#include "ui/people/frmcaricaresto.h"

namespace corvadet::ui {
namespace {

// One digit for the denomination, three for the count, then CR LF.
constexpr std::size_t kChangeFloatLength = 6;
// Record 4 reads as denomination 4 with 999 pieces, the most that three digits hold, and record 8
// as denomination 8 with 3.
const std::string kStart = "1005\r\n2010\r\n3000\r\n4999\r\n5123\r\n6001\r\n7002\r\n8003\r\n";

class ChangeFloatTest : public test::PeopleTest {
protected:
    // The table has to be on disk before the window opens, so that the window starts from these
    // counts.
    frmCaricaResto& Open() {
        test::WriteFile(Selected() / "RResto.txt", kStart);
        return PeopleTest::Open<frmCaricaResto>(K_FRMCARRESTO);
    }
    // Records count from 1 and the entries of the chooser from 0, so entry 2 is checked with
    // Stored(3).
    static std::string Stored(int n) { return Record("RResto.txt", n, kChangeFloatLength); }
};

TEST_F(ChangeFloatTest, OpensWithTheEightDenominationsNamedAndNoneShown) {
    frmCaricaResto& w = Open();
    EXPECT_EQ(ui::FromQt(w.windowTitle()), GetLangText("frmCaricaResto", "frmCaricaResto"));
    ASSERT_EQ(w.Chooser()->count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ui::FromQt(w.Chooser()->itemText(i)), GetLangText("frmCaricaResto", "taglio" + std::to_string(i + 1)));
    }
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_FALSE(w.cmdLoad->isVisible());
    // Entry 4 is the fifth record, "5123", of which only the count is shown. It comes up focused
    // and selected, so that typing replaces it.
    Choose(*w.Chooser(), 4);
    EXPECT_EQ(Text(*w.txtNumPezzi), "123");
    EXPECT_TRUE(w.txtNumPezzi->hasFocus());
    EXPECT_EQ(w.txtNumPezzi->selectedText(), "123");
}

TEST_F(ChangeFloatTest, ACountIsStoredWithThreeDigitsAndTextThatIsNoCountIsRefused) {
    frmCaricaResto& w = Open();
    Choose(*w.Chooser(), 2);
    Type(*w.txtNumPezzi, "12");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(3), "3012\r\n");
    // Each refusal must leave the 3012 saved before it. The status names the table, then
    // denomination 3, then the error text.
    for (const char* refused : {"", "a", "-1", "1x"}) {
        Type(*w.txtNumPezzi, refused);
        Click(*w.cmdSave);
        EXPECT_EQ(Stored(3), "3012\r\n") << refused;
        EXPECT_EQ(Status(), GetLangText("frmCaricaResto", "rresto") + " 3-" + GetLangText("Errori", "8")) << refused;
    }
}

TEST_F(ChangeFloatTest, AResetIsStoredByTheNextSaveAfterTheQuestion) {
    frmCaricaResto& w = Open();
    Click(*w.cmdReset);
    // With no denomination chosen there is no count to set to 0, so the box stays empty.
    EXPECT_EQ(Text(*w.txtNumPezzi), "") << "nothing shown, nothing reset";
    Choose(*w.Chooser(), 2);
    Type(*w.txtNumPezzi, "7");
    Click(*w.cmdSave);
    Click(*w.cmdReset);
    EXPECT_EQ(Text(*w.txtNumPezzi), "0");
    EXPECT_EQ(Stored(3), "3007\r\n") << "the reset writes nothing yet";
    // The reset count is an unsaved change, so moving to another denomination asks once. The Yes
    // turns 3007 into 3000.
    replies = {kMbResYes};
    Choose(*w.Chooser(), 0);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Stored(3), "3000\r\n");
}

TEST_F(ChangeFloatTest, ResetAllEmptiesEveryCountAndDropsTheEntryShown) {
    frmCaricaResto& w = Open();
    Choose(*w.Chooser(), 1);
    Type(*w.txtNumPezzi, "55");
    Click(*w.cmdResetAll);
    EXPECT_TRUE(boxes.empty());
    // The 55 typed for denomination 2 was never saved. It must not come back: record 2 is 2000
    // here and still 2000 after the next choice, which finds nothing to ask about.
    EXPECT_EQ(Table("RResto.txt"), "1000\r\n2000\r\n3000\r\n4000\r\n5000\r\n6000\r\n7000\r\n8000\r\n");
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(Text(*w.txtNumPezzi), "");
    Choose(*w.Chooser(), 5);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(2), "2000\r\n");
}

TEST_F(ChangeFloatTest, TheSendNeedsTheChangeFloatOfP019) {
    frmCaricaResto& w = Open();
    Choose(*w.Chooser(), 0);
    Type(*w.txtNumPezzi, "9");
    // 0x07 sets the three bits below 0x08 and leaves that one clear. The click then ends before
    // the typed 9 is saved or asked about, so record 1 stays 1005.
    gCassaConf.gnP019 = 0x07;
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(1), "1005\r\n");

    gCassaConf.gnP019 = 0x08;
    // With the bit set, the send first settles the unsaved 9, and the Yes stores it as 1009 before
    // the command is queued.
    replies = {kMbResYes};
    Click(*w.cmdSend);
    EXPECT_EQ(Stored(1), "1009\r\n");
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;^b;*3;", 1, 2.5}}));

    // The run of the first send has to end before another click can be judged by what it queues.
    test::EndRun(w);
    Type(*w.txtNumPezzi, "x");
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty()) << "a refused count sends nothing";
    // P019 still has its bit set and the 9 typed next is a valid count, so an empty queue can only
    // come from the model.
    ConfigLevel::Instance().InitOffLine(114, "Z020036");  // a late model: no change float
    Type(*w.txtNumPezzi, "9");
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(ChangeFloatTest, TheUserCannotCloseItAndASwitchSavesAsking) {
    frmCaricaResto& w = Open();
    Choose(*w.Chooser(), 3);
    Picture(w, "frmCaricaResto");
    test::WalkKeyboard(w, nullptr);
    Type(*w.txtNumPezzi, "42");
    // The typed 42 is still unsaved when the switch comes, and record 4 goes from 4999 to 4042.
    CloseThenSwitch(w, K_FRMCAMERIERI);
    EXPECT_EQ(Stored(4), "4042\r\n");
}

}  // namespace
}  // namespace corvadet::ui

// The waiters window: one name at a time, the change question, the table's
// load and send, and the waiter card.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/runstate.h"
#include "core/uihost.h"
#include "core/vekcassaconfig.h"
#include "people_fixture.h"
#include "ui/support/run_end.h"
#include "ui/core/qtext.h"
#include "ui/main/formswitch.h"
#include "ui/people/frmcamerieri.h"

namespace corvadet::ui {
namespace {

// The two-digit number, 30 characters of name and CR LF make 2 + 30 + 2 = 34 bytes, so record n
// begins at byte (n - 1) * 34.
constexpr std::size_t kWaitersLength = 34;

// Record n of Camerieri.txt: the number, the name in 30 characters, CR LF.
std::string Waiter(int n, const std::string& name) {
    // A number below 10 gets its leading zero and the name is padded on the right: Waiter(3,
    // "Anna") is "03Anna", 26 spaces and CR LF. The name must not pass 30 characters, since the
    // unsigned difference would wrap round to a huge count.
    return (n < 10 ? "0" : "") + std::to_string(n) + name + std::string(30 - name.size(), ' ') + "\r\n";
}

class WaitersTest : public test::PeopleTest {
protected:
    // The table is written before the window is made, so that the window finds all 20 records when
    // it fills its list. The base has to be named in the call, because this Open hides the base's
    // template of the same name.
    frmCamerieri& Open() {
        WriteTable("Camerieri.txt", 20, [](int n) { return Waiter(n, "Waiter " + std::to_string(n)); });
        return PeopleTest::Open<frmCamerieri>(K_FRMCAMERIERI);
    }
    // Records count from 1 and the rows of the chooser from 0, so the waiter picked with row 2 is
    // read back with Stored(3).
    static std::string Stored(int n) { return Record("Camerieri.txt", n, kWaitersLength); }
};

TEST_F(WaitersTest, OpensWithEveryWaiterListedAndNoneShown) {
    frmCamerieri& w = Open();
    ASSERT_EQ(w.Chooser()->count(), 20);
    EXPECT_EQ(w.Chooser()->itemText(0), "1");
    EXPECT_EQ(w.Chooser()->itemText(19), "20");
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(Text(*w.txtP330), "");
    Choose(*w.Chooser(), 2);
    EXPECT_EQ(Text(*w.txtP330), "Waiter 3");
}

TEST_F(WaitersTest, LeavingAnEditedWaiterAsksAndNoKeepsTheRecord) {
    frmCamerieri& w = Open();
    const std::string before = Table("Camerieri.txt");
    Choose(*w.Chooser(), 2);
    Type(*w.txtP330, "Anna");
    // The answer is laid ready before the choice, since the question comes up and is answered
    // while Choose is still running.
    replies = {kMbResNo};
    Choose(*w.Chooser(), 3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "Save the changes?");
    EXPECT_EQ(Table("Camerieri.txt"), before);
    EXPECT_EQ(Text(*w.txtP330), "Waiter 4");

    Choose(*w.Chooser(), 2);
    EXPECT_EQ(boxes.size(), 1u) << "waiter 4 was not changed";
    // The blanks round the name must not reach the file: the record holds the 4 letters from its
    // first name character on, then 26 blanks.
    Type(*w.txtP330, "  Anna  ");
    replies = {kMbResYes};
    Choose(*w.Chooser(), 3);
    EXPECT_EQ(Stored(3), "03Anna                          \r\n");
    // The record before it and the total of 20 * 34 = 680 bytes show that the write neither
    // shifted nor lengthened the table.
    EXPECT_EQ(Stored(2), "02Waiter 2                      \r\n");
    EXPECT_EQ(Table("Camerieri.txt").size(), 20 * kWaitersLength);
}

TEST_F(WaitersTest, SaveAsksNothingAndSendAsksOnlyOnADifference) {
    frmCamerieri& w = Open();
    Choose(*w.Chooser(), 4);
    Type(*w.txtP330, "Bruno");
    Click(*w.cmdSave);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(5), "05Bruno                         \r\n");

    // The save has made the file equal to the box, so this send finds no difference to ask about.
    Click(*w.cmdSend);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*J;*3;", 1, 2.5}}));

    // Ending the run empties the queue, so the one command counted at the end of the test belongs
    // to the second send.
    test::EndRun(w);
    Type(*w.txtP330, "Carla");
    replies = {kMbResYes};
    Click(*w.cmdSend);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Stored(5), "05Carla                         \r\n");
    EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(WaitersTest, ANameIsStoredInThirtyCharactersWhateverTheModelAllowsToType) {
    OpenMain(kEveryNodeModel);  // its description lengths are the register's
    gVEKCassaConfig.bytDescLen = 35;
    frmCamerieri& w = Open();
    Choose(*w.Chooser(), 0);
    // 26 letters and 9 digits fill the limit of 35 set above. The file keeps the first 30, the
    // letters and "0123", and loses "45678".
    const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";  // 35 characters
    Type(*w.txtP330, typed);
    EXPECT_EQ(Text(*w.txtP330), typed);
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(1), "01ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\r\n");
}

TEST_F(WaitersTest, TheRefreshAfterALoadDropsEditsWithoutAsking) {
    frmCamerieri& w = Open();
    Choose(*w.Chooser(), 1);
    Type(*w.txtP330, "Not kept");
    std::string delivered;
    for (int n = 1; n <= 20; ++n) delivered += Waiter(n, "From register " + std::to_string(n));
    // The file changes behind the open window while the edit of waiter 2 is still unsaved, which
    // is when a careless refresh would ask or write.
    test::WriteFile(Selected() / "Camerieri.txt", delivered);
    RefreshFormKey();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(Text(*w.txtP330), "");
    // Comparing the whole file shows that the pending "Not kept" was not written over the new
    // record 2.
    EXPECT_EQ(Table("Camerieri.txt"), delivered);
}

TEST_F(WaitersTest, AFileThatCannotBeWrittenSendsNothingAndOneThatCannotBeReadShowsNoWaiter) {
    frmCamerieri& w = Open();
    Choose(*w.Chooser(), 2);
    Type(*w.txtP330, "Lost");
    std::filesystem::remove(Selected() / "Camerieri.txt");
    // A directory under the file's name makes opening it as a file fail for writing and for
    // reading alike. The file has to be removed first, because a directory cannot be created where
    // a file stands.
    std::filesystem::create_directory(Selected() / "Camerieri.txt");
    replies = {kMbResYes, kMbResYes};  // the edits kept, and written over what replaced the file
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
    EXPECT_NE(Status().find("Waiter 3"), std::string::npos) << Status();

    // The choice needs the record from the table, and when that fails the chooser goes back to no
    // row, so neither waiter 6 nor the typed "Lost" stays in view.
    Choose(*w.Chooser(), 5);
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(Text(*w.txtP330), "");
}

// A waiter card is read, as every command, from each enabled register in
// turn: the card an answer leaves is shown only while the register selected
// is the one the run serves.
TEST_F(WaitersTest, ACardReadIsShownByTheRefreshAndALaterLoadShowsTheTable) {
    frmCamerieri& w = Open();
    Choose(*w.Chooser(), 2);
    Click(*w.cmdRead);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&b;#H;*3;", 1, 2.5}}));
    // The other register answers first.
    gsCardCamNumero = "9";
    // These values differ from the "7" and "K1" of the selected register's card below, so a card
    // shown too early could not be mistaken for the right one.
    gsCardCamChiave = "K9";
    gbCardCamRx = true;
    RefreshFormKey();
    EXPECT_EQ(Text(*w.txtNumero), "");
    EXPECT_EQ(Text(*w.txtChiave), "");

    // Then the run serves the selected register, whose card answer leaves this.
    SetCassaAttiva();
    gsCardCamNumero = "7";
    gsCardCamChiave = "K1";
    glCardCamClienti = 12;
    glCardCamArticoli = 345;
    glCardCamVendite = 6789;
    gsCardCamData = "010224";
    gbCardCamRx = true;
    RefreshFormKey();
    EXPECT_EQ(Text(*w.txtNumero), "7");
    EXPECT_EQ(Text(*w.txtChiave), "K1");
    EXPECT_EQ(Text(*w.txtClienti), "12");
    EXPECT_EQ(Text(*w.txtArticoli), "345");
    EXPECT_EQ(Text(*w.txtVendite), "6789");
    // The displayed text is compared because it includes the separators of the input mask: the six
    // digits 010224 appear as 01/02/24.
    EXPECT_EQ(ui::FromQt(w.mskData->displayText()), "01/02/24");
    EXPECT_EQ(Text(*w.txtP330), "Waiter 3") << "the card leaves the waiter shown";

    test::EndRun(w);
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&K;#H;*3;", 1, 2.5}}));
    // The load takes the flag of the earlier card down, so the refresh below goes by the table and
    // clears the waiter.
    EXPECT_FALSE(gbCardCamRx);
    EXPECT_EQ(Text(*w.txtP330), "Waiter 3") << "a load keeps the waiter shown until the table is in";
    SetCassaAttiva();  // the selected register's table comes in
    RefreshFormKey();
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(Text(*w.txtP330), "");
}

// A card shown from the register leaves each card box its typing limit.
TEST_F(WaitersTest, ACardShownKeepsTheLimitsOfTheCardBoxes) {
    frmCamerieri& w = Open();
    gsCardCamNumero = "7";
    gsCardCamChiave = "K1";
    glCardCamClienti = 12;
    gbCardCamRx = true;
    RefreshFormKey();
    // The test stops here if the card was not shown, since the limits below matter only for boxes
    // that a card has filled.
    ASSERT_EQ(Text(*w.txtChiave), "K1");
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {w.txtNumero, "12345", "12"},
        {w.txtChiave, "ABCDE", "ABC"},
        {w.txtClienti, "1234567890", "12345678"},
        {w.txtArticoli, "1234567890", "12345678"},
        {w.txtVendite, "1234567890", "12345678"},
    };
    // Each typed text is longer than its box allows, so what remains gives the limit: 2
    // characters, 3 characters, and 8 in the last three boxes.
    for (const auto& c : cases) {
        SCOPED_TRACE(ui::FromQt(c.box->objectName()));
        Type(*c.box, c.typed);
        EXPECT_EQ(Text(*c.box), c.kept);
    }
}

TEST_F(WaitersTest, ACardWriteTakesTheCardControlsAndAClearAsksFirst) {
    // The entries cover the conversions of a write: "07" becomes "7", " AB" loses its blank,
    // "12.6" is rounded to 13, and both an empty box and "x" count as 0.
    frmCamerieri& w = Open();
    Type(*w.txtNumero, "07");
    Type(*w.txtChiave, " AB");
    Type(*w.txtClienti, "12.6");
    Type(*w.txtArticoli, "");
    Type(*w.txtVendite, "x");
    Type(*w.mskData, "150324");
    // The values and the flag start out set, so that the zeros and the false expected after the
    // click can only come from the write.
    gnCardCamValori = {0, 1, 2, 3};
    gbCardCamRx = true;
    Click(*w.cmdWrite);
    EXPECT_EQ(gsCardCamNumero, "7");
    EXPECT_EQ(gsCardCamChiave, "AB");
    EXPECT_EQ(glCardCamClienti, 13);
    EXPECT_EQ(glCardCamArticoli, 0);
    EXPECT_EQ(glCardCamVendite, 0);
    EXPECT_EQ(gnCardCamValori, (std::array<std::int16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(gsCardCamData, "150324");
    EXPECT_FALSE(gbCardCamRx);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*b;#H;*3;", 1, 10}}));

    test::EndRun(w);
    replies = {kMbResNo};
    Click(*w.cmdClear);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "75"));
    EXPECT_EQ(boxes[0].title, GetLangText("Msg", "74"));
    EXPECT_TRUE(Queued().empty());
    replies = {kMbResYes};
    Click(*w.cmdClear);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;#F;*3;", 0, 25}}));
}

TEST_F(WaitersTest, TheSendNeedsAModelWithWaiters) {
    frmCamerieri& w = Open();
    // The model changes after the window is open, so the send has to go by the model in force at
    // the click.
    ConfigLevel::Instance().InitOffLine(114, "Z020036");  // a late model: no waiters
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(WaitersTest, TheUserCannotCloseItAndASwitchSavesAsking) {
    frmCamerieri& w = Open();
    Picture(w, "frmCamerieri");
    // The walk comes before the edit, so its Return presses meet a window with no waiter chosen
    // and nothing to save.
    test::WalkKeyboard(w, nullptr);
    Choose(*w.Chooser(), 1);
    Type(*w.txtP330, "Dora");
    CloseThenSwitch(w, K_FRMOPERATORI);
    EXPECT_EQ(Stored(2), "02Dora                          \r\n");
}

}  // namespace
}  // namespace corvadet::ui

// The customer groups window: the groups of ClientG.txt, their load and
// send, and the deletion of groups in the register by range.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/uihost.h"
#include "people_fixture.h"
#include "ui/support/run_end.h"
#include "ui/main/formswitch.h"
#include "ui/people/frmgclienti.h"

namespace corvadet::ui {
namespace {

// Drives the frmGClienti window over a ClientG.txt written with numbered groups, and checks the
// stored records, the questions asked and the commands queued. Open writes the file before it
// makes the window, and Stored reads single records back by their fixed length. The chooser counts
// from 0 and the groups from 1, so item 3 is group 4 throughout. A click that queues a command
// starts a run, and EndRun has to finish it before the next step.
constexpr std::size_t kGroupsLength = 26;

// Record n of ClientG.txt: three digits, the description in 21, CR LF.
std::string Group(int n, const std::string& description) {
    // Group(7, "Group 7") gives "007", the text, 14 blanks and CR LF: 3 + 21 + 2 = 26 bytes. The
    // number may have at most three digits and the description at most 21 characters, or the count
    // of padding characters would wrap around.
    std::string number = std::to_string(n);
    return std::string(3 - number.size(), '0') + number + description + std::string(21 - description.size(), ' ') +
           "\r\n";
}

class GroupsTest : public test::PeopleTest {
protected:
    // Hides the template of the base class, which is why the call below names PeopleTest.
    frmGClienti& Open(int groups = 255) {
        WriteTable("ClientG.txt", groups, [](int n) { return Group(n, "Group " + std::to_string(n)); });
        return PeopleTest::Open<frmGClienti>(K_FRMGCLIENTI);
    }
    static std::string Stored(int n) { return Record("ClientG.txt", n, kGroupsLength); }
    // The range typed with "all" cleared, then Delete answered Yes.
    void DeleteRange(frmGClienti& w, const std::string& from, const std::string& to) {
        // Toggled only while checked: a second call in the same test would otherwise turn "all" on
        // again and disable the range boxes.
        if (w.chkAll->isChecked()) Toggle(*w.chkAll);
        Type(*w.txtFrom, from);
        Type(*w.txtTo, to);
        replies = {kMbResYes};
        Click(*w.cmdDel);
    }
};

TEST_F(GroupsTest, OpensWithEveryGroupListedAndNoneShown) {
    frmGClienti& w = Open();
    EXPECT_EQ(ui::FromQt(w.windowTitle()), "Customer groups");
    // ASSERT, because the next line reads the last item, index 254.
    ASSERT_EQ(w.Chooser()->count(), 255);
    EXPECT_EQ(w.Chooser()->itemText(254), "255");
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_TRUE(w.chkAll->isChecked());
    EXPECT_FALSE(w.txtFrom->isEnabled());
    Choose(*w.Chooser(), 6);
    EXPECT_EQ(Text(*w.txtGroupDesc1), "Group 7");
}

TEST_F(GroupsTest, DeleteAllAsksThenQueuesEveryGroup) {
    frmGClienti& w = Open();
    // No comes first, so that the queue is still empty when the refusal is checked.
    replies = {kMbResNo};
    Click(*w.cmdDel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, DeletionQuestion("1,2,"));
    EXPECT_TRUE(Queued().empty());
    replies = {kMbResYes};
    Click(*w.cmdDel);
    // "All" has no token of its own here; it is sent as the full range 1:255.
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;#F1:255;*3;", 0, 2.5}}));
}

// The deletion would run on the other, enabled register: refused, with the
// message that says where a register is enabled; the group shown is saved.
TEST_F(GroupsTest, ARegisterNotEnabledDeletesNothingAnywhere) {
    frmGClienti& w = Open();
    Configure(kSelected, false);
    Choose(*w.Chooser(), 3);
    Type(*w.txtGroupDesc1, "Kept");
    // The first Yes answers the save question. The second would let a deletion question through,
    // if one were asked, and the queue would show it.
    replies = {kMbResYes, kMbResYes};
    Click(*w.cmdDel);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "81")) << "the group shown is saved first";
    EXPECT_EQ(boxes[1].prompt, GetLangText("Msg", "82"));
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(gnCassaAttiva, kSelected) << "no run was started";
    // The save reaches the file although the deletion is refused.
    EXPECT_EQ(Stored(4), "004Kept                 \r\n");
    ExpectOtherFolderUntouched();
}

TEST_F(GroupsTest, ARangeIsSentAsTyped) {
    frmGClienti& w = Open();
    // The ends are neither compared nor swapped, and below "007" keeps its zeros.
    DeleteRange(w, "10", "5");
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;#F10:5;*3;", 0, 2.5}}));
    test::EndRun(w);
    DeleteRange(w, "007", "255");
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;#F007:255;*3;", 0, 2.5}}));
}

TEST_F(GroupsTest, ARangeEndThatNamesNoGroupIsRefused) {
    frmGClienti& w = Open();
    // An end has to be plain digits from 1 to 255. "1.4", "+5" and "5e1" could pass as numbers in
    // a looser reading, and "1:2" would bring a separator of its own into the token.
    const std::pair<std::string, std::string> ranges[] = {
        {"0", "5"}, {"1", "256"}, {"1.4", "5"}, {"+5", "9"}, {"5e1", "60"}, {"1:2", "5"}, {"", "5"}, {"3", ""},
    };
    for (const auto& [from, to] : ranges) {
        DeleteRange(w, from, to);
        EXPECT_EQ(Status(), GetLangText("Msg", "8") + " - " + GetLangText("Msg1", "6")) << from << " " << to;
        EXPECT_TRUE(Queued().empty()) << from << " " << to;
    }
    // From copies the group shown: none, "0".
    Click(*w.cmdFrom);
    // With no group shown the copied "0" is itself an invalid end, so the deletion below is
    // refused.
    EXPECT_EQ(Text(*w.txtFrom), "0");
    replies = {kMbResYes};
    Click(*w.cmdDel);
    EXPECT_TRUE(Queued().empty());
    Choose(*w.Chooser(), 11);
    Click(*w.cmdTo);
    EXPECT_EQ(Text(*w.txtTo), "12");
}

TEST_F(GroupsTest, LoadAndSendLeaveNoGroupShown) {
    frmGClienti& w = Open();
    Choose(*w.Chooser(), 2);
    // The two leading blanks are dropped when the group is saved.
    Type(*w.txtGroupDesc1, "  Regulars");
    replies = {kMbResYes};
    Click(*w.cmdSend);
    EXPECT_EQ(Stored(3), "003Regulars             \r\n");
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*o;*3;", 1, 2.5}}));
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);

    test::EndRun(w);
    Choose(*w.Chooser(), 3);
    Type(*w.txtGroupDesc1, "Dropped");
    // Send saves the edit first, whereas Load drops it: record 4 keeps "Group 4" and the box is
    // emptied.
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&b;#H;*3;", 1, 2.5}}));
    EXPECT_EQ(Stored(4), Group(4, "Group 4"));
    EXPECT_EQ(Text(*w.txtGroupDesc1), "");

    test::EndRun(w);
    ConfigLevel::Instance().InitOffLine(114, "Z020036");  // a late model: no customer groups
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(GroupsTest, AShortFileListsItsMissingGroupsAsZeroAndSavesThemInPlace) {
    frmGClienti& w = Open(3);
    ASSERT_EQ(w.Chooser()->count(), 255);
    EXPECT_EQ(w.Chooser()->itemText(2), "3");
    // Items past the three stored records are listed as "0", yet their position still names the
    // group: item 5 is saved as number 006 in record 6.
    EXPECT_EQ(w.Chooser()->itemText(3), "0");
    Choose(*w.Chooser(), 5);
    EXPECT_EQ(Text(*w.txtGroupDesc1), "");
    Type(*w.txtGroupDesc1, "Sixth");
    Click(*w.cmdSave);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(6), "006Sixth                \r\n");
    EXPECT_EQ(Stored(3), Group(3, "Group 3"));
}

TEST_F(GroupsTest, TheUserCannotCloseItAndASwitchSavesAsking) {
    frmGClienti& w = Open();
    Picture(w, "frmGClienti");
    test::WalkKeyboard(w, nullptr);
    Choose(*w.Chooser(), 0);
    // The edit comes after the keyboard walk, so it is still unsaved when the switch asks.
    Type(*w.txtGroupDesc1, "Friends");
    CloseThenSwitch(w, K_FRMCAMERIERI);
    EXPECT_EQ(Stored(1), "001Friends              \r\n");
}

}  // namespace
}  // namespace corvadet::ui

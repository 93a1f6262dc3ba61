// The customers window's exchange with the register: what Load, Send and the
// deletion in the register queue for a code range, the range buttons, the
// chip-card report, and the pick list of the archive.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runstate.h"
#include "core/uihost.h"
#include "customers_fixture.h"
#include "platform/launch.h"
#include "ui/core/modal.h"
#include "ui/core/picklist.h"
#include "ui/support/keyboard.h"

namespace corvadet::ui {
namespace customers_range_test {

using test::Cust;
using test::QueuedCmd;
using Queue = std::vector<QueuedCmd>;

// Clicks the buttons of a frmClienti window opened over a hand-written Clienti.txt and compares
// what reaches the register's queue, the status bar, the message boxes or the run state. A test
// calls UseVersion before Open, because the archive is written in the record layout of version_.
// Whole and SetRange then put the range controls into one of their two states before a click.
// Where a test clicks more than once, it empties the queue in between, so that Queued() shows one
// click alone.
class CustomerRanges : public test::CustomersTest {
protected:
    void TearDown() override {
        // A test's launcher may capture a local variable of its body by reference. That variable
        // is gone once the body ends, so the launcher is replaced here before another test can
        // call it.
        platform::SetLauncher({});
        CustomersTest::TearDown();
    }
    // setChecked does not emit clicked, so the click handler is called by hand, as SetRange does
    // for the cleared box.
    void Whole(frmClienti& w) {
        w.chkAll->setChecked(true);
        w.chkAll_Click();
    }
};

TEST_F(CustomerRanges, LoadAndDeletionPassTheCodesAsTypedOrRefuseTheRange) {
    UseVersion(3);
    frmClienti& w = Open({Cust("10"), Cust("20")});
    // The refused rows include ends holding ':' or ';', the characters that part the two ends and
    // the commands in the queued string. Passed on as typed, "1;#M" would put a second command
    // into it.
    const struct {
        bool all;
        const char* from;
        const char* to;
        // The token as it stands inside the whole command: "&I10:20" is expected as
        // "*2;+4;&I10:20;#H;*3;".
        const char* load;    // nullptr: refused
        const char* remove;  // the deletion's token
    } cases[] = {
        {true, "", "", "&I1:999999999999", "#M"},
        {false, "10", "20", "&I10:20", "#N10:20"},
        // Plain text order: "12" lies between "1" and "999999999999", and the
        // two ends are not compared.
        {false, "5", "12", "&I5:12", "#N5:12"},
        {false, "20", "10", "&I20:10", "#N20:10"},
        {false, "0", "5", nullptr, nullptr},
        {false, "", "5", nullptr, nullptr},
        {false, "A1", "5", nullptr, nullptr},
        {false, "5", "", nullptr, nullptr},
        {false, "1;#M", "5", nullptr, nullptr},
        {false, "1:2", "5", nullptr, nullptr},
        {false, "5", "9:9", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
        if (c.all) Whole(w);
        else SetRange(w, c.from, c.to);
        // Both buttons are tried on the same typed range, so a range refused by one must be
        // refused by the other.
        for (const bool load : {true, false}) {
            ClearQueue();
            // Cleared so that the message of an earlier refusal cannot satisfy the status check of
            // this one.
            headless_.SetStatusText("");
            if (load) {
                Click(*w.cmdLoad);
            } else {
                // Assigned anew for each deletion, so that an answer not used by a refused range
                // is not carried along.
                replies = {kMbResYes};
                Click(*w.cmdDelArc);
            }
            if (c.load == nullptr) {
                EXPECT_EQ(Queued(), Queue{});
                EXPECT_EQ(Status(), StatusOf("8", "6"));
            } else if (load) {
                EXPECT_EQ(Queued(), (Queue{{"*2;+4;" + std::string(c.load) + ";#H;*3;", 1, 5}}));
            } else {
                EXPECT_EQ(Queued(), (Queue{{"*2;+4;" + std::string(c.remove) + ";*3;", 0, 2.5}}));
                // The boxes pile up over the cases, so the question of this click is the last one.
                EXPECT_EQ(boxes.back().prompt, DeletionQuestion("1,2,"));
            }
        }
    }
    // The deletion answered No queues nothing.
    Whole(w);
    ClearQueue();
    // The range is valid here, so the answer alone keeps the queue empty.
    replies = {kMbResNo};
    Click(*w.cmdDelArc);
    EXPECT_EQ(Queued(), Queue{});
}

// The deletion would run on the other, enabled register: refused with the
// message that says where a register is enabled, and no question.
TEST_F(CustomerRanges, ARegisterNotEnabledDeletesNothingAnywhere) {
    UseVersion(3);
    frmClienti& w = Open({Cust("10"), Cust("20")});
    const std::string archive = test::ReadFile(Selected() / "Clienti.txt");
    // Disabled only after the window has opened, so the window meets the changed setting at the
    // click.
    Configure(kSelected, false);
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        // Emptied for each kind of range, since exactly one box is expected per click.
        boxes.clear();
        if (all) Whole(w);
        else SetRange(w, "10", "20");
        // A Yes stands ready, so that a question wrongly asked would go on to a deletion and show
        // up in the queue.
        replies = {kMbResYes};
        Click(*w.cmdDelArc);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "82"));
        EXPECT_TRUE(Queued().empty());
        EXPECT_EQ(gnCassaAttiva, kSelected) << "no run was started";
    }
    EXPECT_EQ(test::ReadFile(Selected() / "Clienti.txt"), archive);
    ExpectOtherFolderUntouched();
}

// The queued command is the same for the whole archive and for a range. The range travels beside
// it in gRunState, as record numbers counted from 1.
TEST_F(CustomerRanges, SendPassesTheRecordNumbersOfArchiveCodes) {
    UseVersion(4);
    frmClienti& w = Open({Cust("10"), Cust("20"), Cust("30")});
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (Queue{{"*2;+4;*M;*3;", 1, 180}}));
    EXPECT_EQ(gRunState.gnTxCliCur, 1);
    // With "all" checked no last record is named: -1 stands in its place.
    EXPECT_EQ(gRunState.glTxCliLast, -1);

    ClearQueue();
    SetRange(w, "20", "30");
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (Queue{{"*2;+4;*M;*3;", 1, 180}}));
    // In the archive 10, 20, 30 the code "20" is record 2 and "30" is record 3.
    EXPECT_EQ(gRunState.gnTxCliCur, 2);
    EXPECT_EQ(gRunState.glTxCliLast, 3);

    // Each pair has one end that no record holds: 15, 31 and the empty code. Unlike Load, which
    // takes codes as typed, Send has to find both ends in the archive, and it refuses without a
    // status message.
    for (const auto& [from, to] : {std::pair{"15", "30"}, std::pair{"10", "31"}, std::pair{"", "30"}}) {
        SCOPED_TRACE(from);
        ClearQueue();
        headless_.SetStatusText("");
        SetRange(w, from, to);
        Click(*w.cmdSend);
        EXPECT_EQ(Queued(), Queue{});
        EXPECT_EQ(Status(), "");
    }
}

TEST_F(CustomerRanges, TheRangeButtonsCopyTheCodeLastChosen) {
    UseVersion(3);
    frmClienti& w = Open({Cust("10"), Cust("20")});
    EXPECT_TRUE(w.chkAll->isChecked());
    EXPECT_FALSE(w.cmdFrom->isEnabled());
    EXPECT_FALSE(w.txtTo->isEnabled());
    Toggle(*w.chkAll);
    EXPECT_TRUE(w.cmdFrom->isEnabled());
    // Item 1 of the list is the code "20"; this pick is what the From button must remember.
    PickCode(w, 1);
    test::ClickInto(*w.cbxCode);
    // The cursor goes to the end first, so that "99" is appended to "20" and gives "2099".
    test::TypeKey(Qt::Key_End);
    test::TypeText("99");
    EXPECT_EQ(w.nModState(), 1);
    // Nothing is shown while a code is typed, and the code typed stays.
    EXPECT_EQ(w.cbxCode->lineEdit()->text(), "2099");
    EXPECT_EQ(w.cbxCode->currentIndex(), -1);
    Click(*w.cmdFrom);
    // The typed "2099" was never confirmed, so From still copies the picked "20".
    EXPECT_EQ(w.txtFrom->text(), "20");
    // A code confirmed with Enter counts as chosen just like a pick from the list.
    EnterCode(w, "10");
    Click(*w.cmdTo);
    EXPECT_EQ(w.txtTo->text(), "10");
    // Twelve is the width of the code field in the record.
    EXPECT_EQ(w.txtFrom->maxLength(), 12);
}

TEST_F(CustomerRanges, TheChipCardReportIsReadAndShown) {
    UseVersion(4);
    frmClienti& w = Open({Cust("10")});
    EXPECT_TRUE(w.fraChipCard->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdChipCardLoad->isEnabled());
    Click(*w.cmdChipCardLoad);
    EXPECT_EQ(Queued(), (Queue{{"*2;+4;&c;#H;*3;", 1, 2.5}}));

    std::vector<std::filesystem::path> opened;
    // Stands in for the system's file opening: it notes the path and reports success, so no
    // program is started.
    platform::SetLauncher([&opened](const std::filesystem::path& file) {
        opened.push_back(file);
        return true;
    });
    // The folder name holds a blank, which has to reach the launcher unchanged. The report is not
    // there yet, so the first click may only give the status message.
    gCassaDir = dir_ / "My shop";
    std::filesystem::create_directories(gCassaDir);
    Click(*w.cmdChipCardDisplay);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Status(), GetLangText("Msg", "80") + "-" + GetLangText("Msg1", "18") + " [/ClientChipCard.rpt]");

    test::WriteFile(gCassaDir / "ClientChipCard.rpt", "card report\r\n");
    Click(*w.cmdChipCardDisplay);
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{dir_ / "My shop" / "ClientChipCard.rpt"});
}

TEST_F(CustomerRanges, TheChipCardFrameFollowsTheVersionAndTheCapability) {
    UseVersion(1);
    frmClienti& v1 = Open({Cust("10")});
    EXPECT_FALSE(v1.fraChipCard->isVisibleTo(&v1));

    // A late model of the register family lacks the chip-card capability.
    ConfigLevel::Instance().InitOffLine(114, "Z020036");
    Configure(kSelected, true);
    SetCassaAttiva();
    // UseVersion is bypassed here, so version_ is set by hand; Open writes the archive in that
    // layout.
    version_ = ConfigLevel::Instance().GetClientType(0);
    ASSERT_EQ(version_, 3);
    // Open destroys the window before it, so v1 must not be used from here on.
    frmClienti& late = Open({Cust("10")});
    EXPECT_TRUE(late.fraChipCard->isVisibleTo(&late));
    // The record version decides whether the frame is shown, the capability whether its buttons
    // can be used.
    EXPECT_FALSE(late.cmdChipCardLoad->isEnabled());
    EXPECT_FALSE(late.cmdChipCardDisplay->isEnabled());
}

TEST_F(CustomerRanges, ThePickListShowsTheStoredCodesAndShowsThePick) {
    for (const bool groups : {true, false}) {
        SCOPED_TRACE(groups ? "with groups" : "without groups");
        UseVersion(4, groups);
        test::Customer third = Cust("300", "Three hundred");
        third.desc2 = "second line";
        third.group = "7";
        frmClienti& w = Open({Cust("5", "Five"), Cust("40", "Forty"), third});
        int columns = 0;
        std::vector<std::string> cells;
        // The driver works on the list while it is open. The cells are copied out before OK,
        // because the dialog is not at hand after the click on cmdList.
        driver = [&](QDialog& dialog) {
            auto& list = dynamic_cast<frmList&>(dialog);
            QAbstractItemModel& rows = *list.ModelView->model();
            columns = rows.columnCount();
            // Row 2 is the third customer, the only one with a second description and a group.
            for (int col = 0; col < columns; ++col) cells.push_back(list.List(2, col));
            test::KeyToRow(*list.ModelView, rows.index(2, 0));
            Click(*list.OKButton);
        };
        Click(*w.cmdList);
        EXPECT_EQ(columns, groups ? 4 : 3);
        // The list shows the code as stored, right-aligned in 12: nine blanks and "300". The code
        // box shows it trimmed.
        std::vector<std::string> expected = {"         300", "Three hundred", "second line"};
        if (groups) expected.push_back("7");
        EXPECT_EQ(cells, expected);
        EXPECT_EQ(w.cbxCode->currentText(), "300");
        EXPECT_EQ(w.txtDesc1->text(), "Three hundred");
        EXPECT_EQ(w.nModState(), 2);
    }
}

TEST_F(CustomerRanges, TheListReadsTheArchiveAgain) {
    UseVersion(3);
    frmClienti& w = Open({Cust("10")});
    // A load has replaced the archive since the window read it.
    WriteArchive({Cust("10"), Cust("11")});
    // The list is cancelled, so the new code "11" can only come from reading the file again, not
    // from a pick.
    driver = [](QDialog& dialog) { dynamic_cast<frmList&>(dialog).CancelButton_Click(); };
    Click(*w.cmdList);
    EXPECT_EQ(Listed(w), (std::vector<std::string>{"10", "11"}));
}

}  // namespace customers_range_test
}  // namespace corvadet::ui

// The PLU items window's transfers: what Load, Send and the deletion in the
// register queue for a range of codes, the fast send of the whole file, the
// import of a text file through the file dialog, and an item of a file of
// 32000 chosen in the list window.
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runstate.h"
#include "ui/core/picklist.h"
#include "ui/items/frmgestplu.h"
#include "ui/items/items_support.h"
#include "ui/items/plu_fixture.h"

namespace corvadet::ui {
namespace plu_transfers_test {

using test::Click;
using test::CodesIn;
using test::ComboItems;
using test::FileOf;
using test::Item;
using test::QueuedCmd;
using test::Type;
using Codes = std::vector<std::string>;
using Queue = std::vector<QueuedCmd>;

// Drives the items window over files written by hand, then compares the queued commands, the link
// and run globals, the status text or the files on disk. The table is written before the window
// loads, and answers go into `replies` or `driver` before the click that raises the box or dialog.
// Load and the register deletion put the codes themselves into the command text, while Send turns
// them into positions in the file. A test with several steps clears the queue between them, so
// that one step's commands cannot pass for the next one's. The constant is the command Load queues
// ahead of its own.
const QueuedCmd kSettingsRead{"*2;+4;&z;#H;*3;", 1, 2.5};

class PLUTransfersTest : public test::PLUEditTest {
protected:
    // The file has to be there before the window is made, because loading is what fills the list.
    // An earlier table of the selected register is replaced.
    std::unique_ptr<frmGestPLU> Open(const std::vector<test::PLUItem>& items) {
        test::WriteFile(PLUFile(), FileOf(items));
        return test::Loaded<frmGestPLU>();
    }

    // Codes run from 1 without gaps, so a code equals its 1-based position: 32000 is the last
    // record and sits in row 31999.
    static std::vector<test::PLUItem> Numbered(int count) {
        std::vector<test::PLUItem> items;
        for (int n = 1; n <= count; ++n) items.push_back(Item(std::to_string(n), "Item " + std::to_string(n)));
        return items;
    }
};

// A code goes into the token as typed, between `&M`, `:` and `;`, so a code holding either
// separator is refused: "1:2" to "5" would read `&M1:2:5`. An empty From becomes a blank when
// gnP210 is 1 and is refused when it is 0. The whole table runs to twelve nines or twelve Zs, the
// length set in gnP211. The codes need not be in the file: 5 to 77 passes over a table that holds
// only 10.
TEST_F(PLUTransfersTest, LoadPassesTheCodesAsTypedOrRefusesTheRange) {
    const struct {
        bool all;
        int p210;
        const char* from;
        const char* to;
        const char* token;  // nullptr: refused
    } cases[] = {
        {true, 0, "", "", "&M1:999999999999"},
        {true, 1, "", "", "&M :ZZZZZZZZZZZZ"},
        {false, 0, "5", "77", "&M5:77"},
        {false, 1, "", "77", "&M :77"},
        {false, 0, "1;#Z", "5", nullptr},
        {false, 0, "1:2", "5", nullptr},
        {false, 1, "A", "B;", nullptr},
        {false, 0, "0", "5", nullptr},
        {false, 0, "", "5", nullptr},
        {false, 0, "9999999999999", "5", nullptr},
        {false, 0, "5", "", nullptr},
    };
    auto w = Open({Item("10")});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
        ClearQueue();
        // Without this a refusal left by the case before would satisfy the status check of the
        // next one.
        headless_.SetStatusText("");
        // Set after the window has loaded and before the range is entered, so the window has to
        // follow the values as they change, not a copy taken at load.
        gCassaConf.gnP210 = static_cast<std::int16_t>(c.p210);
        gCassaConf.gnP211 = 12;
        if (c.all) {
            w->chkAll->setChecked(true);
            // setChecked emits no clicked(), so the handler is called by hand, as SetRange does
            // for the unticked case.
            w->chkAll_Click();
        } else {
            test::SetRange(*w, c.from, c.to);
        }
        Click(w->cmdLoad);
        if (c.token != nullptr) {
            EXPECT_EQ(Queued(), (Queue{kSettingsRead, {"*2;+4;" + std::string(c.token) + ";#H;*3;", 1, 20}}));
        } else {
            EXPECT_EQ(Queued(), Queue{});
            EXPECT_EQ(headless_.StatusText(), test::StatusOf("8", "6"));
        }
    }
}

// The whole table goes out as `#C`, a range as `#L5:77`.
TEST_F(PLUTransfersTest, TheDeletionInTheRegisterAsksFirst) {
    auto w = Open({Item("10")});
    replies = {kMbResYes};
    Click(w->cmdDelArc);
    EXPECT_EQ(Queued(), (Queue{{"*2;+4;#C;*3;", 0, 2.5}}));
    EXPECT_EQ(Prompts().back(), test::DeletionQuestion("1,2,"));

    ClearQueue();
    test::SetRange(*w, "5", "77");
    replies = {kMbResYes};
    Click(w->cmdDelArc);
    EXPECT_EQ(Queued(), (Queue{{"*2;+4;#L5:77;*3;", 0, 2.5}}));

    ClearQueue();
    // The range 5 to 77 still stands from the step before, so the empty queue can only come from
    // the No.
    replies = {kMbResNo};
    Click(w->cmdDelArc);
    EXPECT_EQ(Queued(), Queue{});

    test::SetRange(*w, "5", "7:7");
    // Yes is ready here, which pins the empty queue on the `:` in "7:7" and not on the answer.
    replies = {kMbResYes};
    Click(w->cmdDelArc);
    EXPECT_EQ(Queued(), Queue{});
    EXPECT_EQ(headless_.StatusText(), test::StatusOf("8", "6"));
}

// With 10, 20 and 30 in the file, the range 20 to 30 becomes positions 2 to 3, counted from 1 and
// kept in gRunState; the command itself carries no code.
TEST_F(PLUTransfersTest, SendPassesPositionsAndRefusesACodeNotInTheFile) {
    auto w = Open({Item("10"), Item("20"), Item("30")});
    test::SetRange(*w, "20", "30");
    Click(w->cmdSend);
    ASSERT_FALSE(Queued().empty());
    EXPECT_EQ(Queued().back(), (QueuedCmd{"*2;+4;*G;*3;", 1, 10}));
    EXPECT_EQ(gRunState.gnTxPLUFrom, 2);
    EXPECT_EQ(gRunState.gnTxPLUTo, 3);

    // One pair has an unknown start, the other an unknown end. 15 lies between two stored codes
    // and is still refused, not moved on to 20.
    for (const auto& [from, to] : {std::pair{"15", "30"}, std::pair{"10", "31"}}) {
        SCOPED_TRACE(from);
        ClearQueue();
        test::SetRange(*w, from, to);
        Click(w->cmdSend);
        EXPECT_EQ(Queued(), Queue{});
        EXPECT_EQ(headless_.StatusText(), test::StatusOf("8", "6"));
    }
}

TEST_F(PLUTransfersTest, TheFastSendCopiesTheFileAndQueuesTheWholeCount) {
    // Configure counts registers from 0 and the prompt from 1: index 2 off and index 3 on give the
    // list `<1,2,4,>`.
    Configure(2, false);
    Configure(3, true);
    auto w = Open(Numbered(32000));
    w->chkFastSend->setChecked(true);
    // click() is used so that the handler runs and sets the global flag.
    w->chkAckRequired->click();
    EXPECT_TRUE(gbPLUAckRequired);

    // The copy is made before the question, so a No leaves FastPLU.txt behind but no command and
    // no send request.
    replies = {kMbResNo};
    EXPECT_TRUE(w->cmdSend->isEnabled());
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), Queue{});
    EXPECT_FALSE(gLink.bPLUSendReq);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files on a mismatch, 32000
    // records of 89 bytes each.
    EXPECT_TRUE(test::ReadFile(gstrBaseDir / "FastPLU.txt") == test::ReadFile(PLUFile())) << "the copy stays";
    EXPECT_EQ(gCassaDir, Selected()) << "the window stays on the selected register";

    replies = {kMbResYes};
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), (Queue{{"*1;+4;#z32000;*3;", 1, 60}}));
    EXPECT_TRUE(gLink.bPLUSendReq);
    EXPECT_EQ(gRunState.gnTxPLUCur, 1);
    EXPECT_EQ(gRunState.gnTxPLULast, 32000);
    EXPECT_EQ(gstrFastPLUFile, gstrBaseDir / "FastPLU.txt");
    EXPECT_TRUE(test::ReadFile(gstrFastPLUFile) == test::ReadFile(PLUFile()));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().prompt,
              GetLangText("Msg", "62") + " <2> " + GetLangText("Msg", "63") + " <1,2,4,>");
    EXPECT_EQ(boxes.back().title, GetLangText("Msg", "64"));
    EXPECT_TRUE(gbPLUAckRequired);

    // The list stays as it is while the file is streamed.
    test::WriteFile(PLUFile(), FileOf({Item("1")}));
    // bPLUSendReq is still set at this point; a reload would cut the list to the single record
    // just written.
    w->ShowConf(false);
    EXPECT_EQ(w->Rows().RowCount(), 32000);
}

// Both codes are in the file, but 20 to 10 means positions 2 to 1, which holds no record. The
// refusal has to come before the copy, hence the check that FastPLU.txt does not exist.
TEST_F(PLUTransfersTest, AFastSendOfNoRecordIsRefusedBeforeAnythingIsCopied) {
    auto w = Open({Item("10"), Item("20"), Item("30")});
    w->chkFastSend->setChecked(true);
    test::SetRange(*w, "20", "10");
    replies = {kMbResYes};
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), Queue{});
    EXPECT_EQ(headless_.StatusText(), test::StatusOf("8", "6"));
    EXPECT_FALSE(std::filesystem::exists(gstrBaseDir / "FastPLU.txt"));
    EXPECT_FALSE(gLink.bPLUSendReq);
}

// The flag is a global and outlives the window, so it is set beforehand to show that loading
// clears it, and read again after the unload.
TEST_F(PLUTransfersTest, TheAcknowledgedSendIsOffWhenTheWindowLoadsAndUnloads) {
    gbPLUAckRequired = true;
    auto w = Open({Item("10")});
    EXPECT_FALSE(gbPLUAckRequired);
    w->chkAckRequired->click();
    EXPECT_TRUE(gbPLUAckRequired);
    w->bAllowUnload(true);
    EXPECT_TRUE(w->Unload());
    // The pointer must let go before the scope ends, or the window would be deleted a second time.
    w.release();  // destroyed by its unload
    EXPECT_FALSE(gbPLUAckRequired);
}

class PLUImportTest : public PLUTransfersTest {
protected:
    // The file dialog answered with `file`, or cancelled.
    void Choose(const std::filesystem::path& file) {
        // `file` is captured by value because the driver runs after Choose has returned. An empty
        // path stands for Cancel.
        driver = [file](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            if (file.empty()) {
                files->reject();
                return;
            }
            files->selectFile(QString::fromStdString(file.string()));
            // accept() is protected in QFileDialog and public in QDialog; being virtual, the call
            // still reaches the file dialog's own version.
            static_cast<QDialog*>(files)->accept();
        };
    }
};

TEST_F(PLUImportTest, AnUnsortedFileIsSortedWithItsRejectsListed) {
    test::PLUItem bad = Item("40", "Bad");
    bad.b = "000";
    const std::vector<test::PLUItem> source = {Item("30", "Thirty"), Item("10", "Ten"), Item("20", "Twenty"),
                                               Item("10", "Ten again"), bad};
    const std::filesystem::path file = dir_ / "import.txt";
    test::WriteFile(file, FileOf(source));
    auto w = Open({Item("99")});
    Choose(file);
    replies = {kMbResNo};  // the rejects are not shown
    Click(w->cmdCFile);
    EXPECT_EQ(CodesIn(PLUFile()), (Codes{"10", "20", "30"}));
    EXPECT_EQ(ComboItems(*w), (Codes{"10", "20", "30"}));
    // The description starts at 25, after 13 characters of code, 9 of `a` and 3 of `b`.
    EXPECT_EQ(test::Record(PLUFile(), kPLURecLen, 1).substr(25, 9), "Ten again");
    // Source lines count from 1, and 87 is the record of 89 without its CR LF.
    const auto shown = [&](int line) { return FileOf({source[static_cast<std::size_t>(line - 1)]}).substr(0, 87); };
    EXPECT_EQ(test::ReadFile(Selected() / "PLUErr.txt"),
              "E <06> " + shown(5) + " line 5\r\n" + "D -    " + shown(2) + " line 2\r\n");
}

// Three different codes, 1, 2 and 7, show which file was written: the import lands in folder 1
// although chkGlobPLU was clicked, and folder 0 keeps its own.
TEST_F(PLUImportTest, TheImportWritesTheRegisterFolderEvenWithTheSharedFile) {
    Configure(1, true);
    test::WriteFile(PLUFile(0), FileOf({Item("1")}));
    test::WriteFile(PLUFile(1), FileOf({Item("2")}));
    gLink.nCassaSel = 1;
    SetCassaAttiva();
    gCassaConf.gnP211 = 13;
    auto w = test::Loaded<frmGestPLU>();
    w->chkGlobPLU->click();
    const std::filesystem::path file = dir_ / "import.txt";
    test::WriteFile(file, FileOf({Item("7")}));
    Choose(file);
    Click(w->cmdCFile);
    EXPECT_EQ(CodesIn(PLUFile(1)), Codes{"7"});
    EXPECT_EQ(CodesIn(PLUFile(0)), Codes{"1"});
}

TEST_F(PLUImportTest, ACancelledDialogChangesNothing) {
    auto w = Open({Item("10")});
    const std::string before = test::ReadFile(PLUFile());
    Choose({});
    Click(w->cmdCFile);
    EXPECT_EQ(test::ReadFile(PLUFile()), before);
    EXPECT_EQ(ComboItems(*w), Codes{"10"});
}

TEST_F(PLUTransfersTest, TheLastOf32000ChosenInTheListIsShown) {
    auto w = Open(Numbered(32000));
    driver = [](QDialog& dialog) {
        auto& list = dynamic_cast<frmList&>(dialog);
        ASSERT_EQ(list.RowCount(), 32000);
        // The list shows the code as stored, right-aligned to 13, while the combo box later shows
        // it trimmed.
        EXPECT_EQ(list.List(31999, 0), "        32000");
        EXPECT_EQ(list.List(31999, 2), "Item 32000");
        QAbstractItemModel& rows = *list.ModelView->model();
        test::ClickInto(*list.ModelView);
        list.ModelView->setCurrentIndex(rows.index(31999, 0));
        Click(list.OKButton);
    };
    Click(w->cmdList);
    EXPECT_EQ(w->cbxCode->currentText(), "32000");
    EXPECT_EQ(w->boxes.txtP220C->text(), "Item 32000");
    // State 2 is the one a code found in the file leads to, the same as after Enter or a pick.
    EXPECT_EQ(w->nEditState, 2);
}

}  // namespace plu_transfers_test
}  // namespace corvadet::ui

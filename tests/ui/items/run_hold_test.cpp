// While a run lasts the windows behind the transfer window hold still. Two
// enabled registers, the second selected; a department send serves the first
// register (whose folder is then the current one) and, halfway through its
// table, the user works the window behind by mouse and by keyboard: a pick,
// Delete, Modify, Add, Save, a menu entry that closes the window. Nothing of
// it reaches either register's folder or the line; once the run is over the
// window takes input again and shows the selected register's entry.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/globals.h"
#include "core/runmode.h"
#include "exchange/exchange.h"
#include "link/cmdsend.h"
#include "link/handlers.h"
#include "ui/core/codeeditor.h"
#include "ui/core/msgbox.h"
#include "ui/core/tableeditor.h"
#include "ui/items/departments_fixture.h"
#include "ui/items/frmgrprep.h"
#include "ui/people/customers_fixture.h"
#include "ui/people/forms.h"
#include "ui/support/keyboard.h"

namespace corvadet::ui {
namespace {

using test::Dept;

enum class Act { kDelete, kModify, kAdd, kSave };

// A window of the table: how to reach its chooser and its buttons.
struct HeldWindow {
    const char* name;
    std::string_view key;
    std::function<QComboBox*(ChildWindow&)> chooser;
    std::function<QAbstractButton*(ChildWindow&, Act)> button;  // nullptr: the window has none
};

QAbstractButton* CodeEditorButton(ChildWindow& w, Act act) {
    auto& editor = dynamic_cast<CodeEditor&>(w);
    switch (act) {
        case Act::kDelete: return editor.cmdDel;
        case Act::kModify: return editor.cmdMod;
        case Act::kAdd: return editor.cmdAdd;
        case Act::kSave: return editor.cmdSave;
    }
    return nullptr;
}

QAbstractButton* SaveOnly(ChildWindow& w, Act act) {
    return act == Act::kSave ? dynamic_cast<EditorWindow&>(w).cmdSave : nullptr;
}

QComboBox* CodeChooser(ChildWindow& w) { return dynamic_cast<CodeEditor&>(w).cbxCode; }
QComboBox* TableChooser(ChildWindow& w) { return dynamic_cast<TableEditor&>(w).Chooser(); }

const std::vector<HeldWindow>& Windows() {
    static const std::vector<HeldWindow> windows = {
        {"plu", K_FRMGESTPLU, CodeChooser, CodeEditorButton},
        {"offers", K_FRMGESTOFFERTE, CodeChooser, CodeEditorButton},
        {"customers", K_FRMCLIENTI, CodeChooser, CodeEditorButton},
        {"discounts", K_FRMSCOMAG, TableChooser, SaveOnly},
        {"departments", K_FRMREPARTI, TableChooser, SaveOnly},
        {"groups", K_FRMGRPREP, [](ChildWindow& w) { return dynamic_cast<frmGrpRep&>(w).cbxGrpRep; }, SaveOnly},
    };
    return windows;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = test::ReadFile(entry.path());
    return files;
}

// What the window's boxes and lists show, by control name.
std::map<std::string, std::string> Shown(QWidget& w) {
    std::map<std::string, std::string> shown;
    for (QLineEdit* box : w.findChildren<QLineEdit*>())
        if (!box->objectName().isEmpty()) shown[FromQt(box->objectName())] = FromQt(box->text());
    for (QComboBox* list : w.findChildren<QComboBox*>())
        if (!list->objectName().isEmpty()) shown[FromQt(list->objectName())] = FromQt(list->currentText());
    return shown;
}

class RunHold : public test::DepartmentsTest {
protected:
    void SetUp() override {
        DepartmentsTest::SetUp();
        RegisterPeopleForms();
        InstallExchangeHandlers();
        AnswerDepartmentRequests();
        Dept milk{.number = "0001", .description = "Milk", .p123 = "00000150", .p125 = "3"};
        Dept bread{.number = "0002", .description = "Bread"};
        test::WriteFile(Folder(kOther) / "Reparti.txt", milk.Bytes() + bread.Bytes());
        Dept wine{.number = "0001", .description = "Wine", .p129 = "00000999"};
        Dept cheese{.number = "0002", .description = "Cheese", .p128 = "007"};
        test::WriteFile(Selected() / "Reparti.txt", wine.Bytes() + cheese.Bytes());
        // The same PLU code and offer in both folders, each register's own text.
        for (const char* table : {"PLU.txt", "Offerte.txt"}) {
            std::string bytes = test::ReadFile(Folder(kOther) / table);
            bytes.replace(bytes.find("Other register"), 14, "Selected item ");
            test::WriteFile(Selected() / table, bytes);
        }
        // The same customer code in both folders, each register's own name.
        for (const auto& [index, name] : {std::pair{kOther, "Other register"}, std::pair{kSelected, "Selected customer"}})
            test::WriteFile(Folder(index) / "Clienti.txt",
                            test::Cust("77", name).Bytes(ConfigLevel::Instance().GetClientType(index)));
        // The first discount named in each register's own words.
        for (const auto& [index, name] : {std::pair{kOther, "Other register"}, std::pair{kSelected, "Selected discount"}}) {
            std::string bytes = test::ReadFile(Folder(index) / "ScoMag.txt");
            const std::string field = std::string(name) + std::string(30 - std::string(name).size(), ' ');
            bytes.replace(21, 30, field);
            test::WriteFile(Folder(index) / "ScoMag.txt", bytes);
        }
        OpenMain(kModel);
    }
    void TearDown() override {
        SetHandlerRows({});
        DepartmentsTest::TearDown();
    }

    // The window from its node, its first entry picked as the user picks it.
    ChildWindow& OpenPicked(const HeldWindow& row) {
        ChildWindow& w = OpenForm<ChildWindow>(row.key);
        Main().activateWindow();
        if (QComboBox* chooser = row.chooser(w); chooser->count() > 0) test::Choose(*chooser, 0);
        return w;
    }

    // The user picks the first entry with the mouse and types at the focus
    // widget, as one who would edit it.
    static void PickAndType(const HeldWindow& row, ChildWindow& w) {
        QComboBox* chooser = row.chooser(w);
        if (chooser->count() > 0) test::Choose(*chooser, 0);
        test::TypeKey(Qt::Key_Down);
        test::TypeText("12");
    }

    // A department send over both registers, run until the first register,
    // the one not selected, has had the first of its records: its folder is
    // the current one and the line is in the middle of the table.
    void StartRunAndStopHalfway(ChildWindow& w) {
        departmentsGot.clear();
        before_ = FolderBytes(Folder(kOther));
        selectedBefore_ = FolderBytes(Selected());
        holdAfterRecords = 1;
        ASSERT_TRUE(CmdSendReparti(1, 2));
        for (int tick = 0; tick < 20000 && departmentsGot[kOther].empty(); ++tick) {
            clock_.Advance(10);
            Main().tmrMain_Timer();
            QApplication::processEvents();
        }
        ASSERT_EQ(departmentsGot[kOther].size(), 1U) << "the first register is being served";
        ASSERT_EQ(gCassaDir, Folder(kOther));
        EXPECT_FALSE(w.SubWindow()->isEnabled()) << "the window behind is held";
        ASSERT_NE(ProgressLoaded(), nullptr);
        EXPECT_TRUE(ProgressLoaded()->SubWindow()->isEnabled()) << "the transfer window takes input";
        EXPECT_TRUE(ProgressLoaded()->cmdCancel->isEnabled());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
    }

    // The run went on to its end untouched: each register got its own table
    // whole, no folder changed, the window takes input again.
    void ExpectRunWhole(ChildWindow& w) {
        RunToTheEnd();
        EXPECT_EQ(departmentsGot[kOther], (std::vector<std::string>{"1:Milk:0:150:0:0:3:0:0:0:0:0:0:0",
                                                                    "2:Bread:0:0:0:0:0:0:0:0:0:0:0:0", "*"}));
        EXPECT_EQ(departmentsGot[kSelected], (std::vector<std::string>{"1:Wine:0:0:0:0:0:0:0:0:0:0:999:0",
                                                                       "2:Cheese:0:0:0:0:0:0:0:0:0:7:0:0", "*"}));
        EXPECT_TRUE(FolderBytes(Folder(kOther)) == before_) << "the register served: its folder was written";
        EXPECT_TRUE(FolderBytes(Selected()) == selectedBefore_) << "the selected register's folder was written";
        EXPECT_EQ(gCassaDir, Selected());
        EXPECT_TRUE(w.SubWindow()->isEnabled());
        EXPECT_TRUE(boxes.empty()) << "no box from the user's action: " << (boxes.empty() ? "" : boxes[0].prompt);
        for (const auto& [control, text] : Shown(w))
            EXPECT_EQ(text.find("Other register"), std::string::npos) << control << " shows the other register's";
    }

    // The key of a button's access letter at the focus widget, as a user
    // reaches a button without the mouse.
    static void TypeAccessKey(QAbstractButton& button) {
        const QKeySequence key = QKeySequence::mnemonic(button.text());
        if (key.isEmpty()) return;
        // Where the transfer window's Abort holds the same letter ("&Add",
        // "&Abort"), the only button that takes it during a run is Abort: the
        // user stops the run, which is what the key does then.
        if (ProgressLoaded() != nullptr && key == QKeySequence::mnemonic(ProgressLoaded()->cmdCancel->text())) return;
        test::TypeKey(static_cast<Qt::Key>(key[0].key()), Qt::AltModifier);
        // The letter may be a menu's too (the menus stay, Exit is in one):
        // the user closes the menu it opened.
        for (int i = 0; i < 3 && QApplication::activePopupWidget() != nullptr; ++i) test::TypeKey(Qt::Key_Escape);
    }

    std::map<std::string, std::string> before_;
    std::map<std::string, std::string> selectedBefore_;
};

TEST_F(RunHold, APickShowsNothingOfTheRegisterServedAndTheEntryComesBackAfterTheRun) {
    for (const HeldWindow& row : Windows()) {
        SCOPED_TRACE(row.name);
        ChildWindow& w = OpenPicked(row);
        const std::map<std::string, std::string> shownBefore = Shown(w);
        ASSERT_NO_FATAL_FAILURE(StartRunAndStopHalfway(w));
        Picture(*w.SubWindow(), std::string("held_") + row.name);
        PickAndType(row, w);
        EXPECT_EQ(Shown(w), shownBefore);
        ExpectRunWhole(w);
        // The run's end read the window afresh: the selected register's entry.
        if (QComboBox* chooser = row.chooser(w); chooser->count() > 0) test::Choose(*chooser, 0);
        EXPECT_EQ(Shown(w), shownBefore);
    }
}

// One kind of button in every window that has it: clicked on the window behind
// and reached by its access key at the focus widget.
class RunHoldButtons : public RunHold {
protected:
    void Press(Act act) {
        int pressed = 0;
        for (const HeldWindow& row : Windows()) {
            SCOPED_TRACE(row.name);
            ChildWindow& w = OpenPicked(row);
            QAbstractButton* button = row.button(w, act);
            if (button == nullptr) continue;
            ++pressed;
            replies = {kMbResYes, kMbResYes, kMbResYes};
            ASSERT_NO_FATAL_FAILURE(StartRunAndStopHalfway(w));
            PickAndType(row, w);
            QTest::mouseClick(button, Qt::LeftButton);
            TypeAccessKey(*button);
            ExpectRunWhole(w);
        }
        EXPECT_GT(pressed, 0);
    }
};

TEST_F(RunHoldButtons, DeleteRemovesNothing) { Press(Act::kDelete); }
TEST_F(RunHoldButtons, ModifyWritesNothing) { Press(Act::kModify); }
TEST_F(RunHoldButtons, AddWritesNothing) { Press(Act::kAdd); }
TEST_F(RunHoldButtons, SaveWritesNothing) { Press(Act::kSave); }

// The entries that close the window shown (and open a modal one or start a
// long operation) are off; Exit stays, and is put off to the run's end.
TEST_F(RunHold, MenuEntriesThatCloseTheWindowAreOff) {
    const HeldWindow& row = Windows()[3];  // discounts: its save is the pane's own
    ChildWindow& w = OpenPicked(row);
    ASSERT_NO_FATAL_FAILURE(StartRunAndStopHalfway(w));
    for (std::string_view entry : {"mnuHelpAbout", "mnuCarica", "mnuConnTest", "mnuPhoneBook", "mnuService", "mnuFont",
                                   "mnuSerLog", "mnuMsgLog"}) {
        SCOPED_TRACE(std::string(entry));
        EXPECT_FALSE(Main().Menu().Action(entry)->isEnabled());
        RunMenuEntry(entry);
        EXPECT_EQ(FormShown(), &w) << "the window shown stays";
    }
    EXPECT_TRUE(Main().Menu().Action("mnuFine")->isEnabled());
    ExpectRunWhole(w);
    for (std::string_view entry : {"mnuHelpAbout", "mnuCarica", "mnuFont"})
        EXPECT_TRUE(Main().Menu().Action(entry)->isEnabled()) << entry;
}

// Exit during a run is put off to the run's end, its question with it: no
// box opens while the run lasts.
TEST_F(RunHold, ExitDuringARunAsksItsQuestionOnceTheRunIsOver) {
    ChildWindow& w = OpenPicked(Windows()[4]);
    ASSERT_NO_FATAL_FAILURE(StartRunAndStopHalfway(w));
    gbKeyLock = true;
    replies = {kMbResNo};
    Main().close();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(gbCloseReq || gbStopReq) << "the engine is asked to stop once the run is over";
    EXPECT_TRUE(Main().isVisible());
    RunToTheEnd();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "keylockunlock"));
    EXPECT_TRUE(gbCloseReq || gbStopReq) << "the engine is asked to stop";
    EXPECT_EQ(departmentsGot[kOther].size(), 3U) << "the table went out whole";
}

// A question of the engine's own during a run holds the ticks while it is
// open (3.5 s here, more than a command's 2.5 s answer time): that time is
// the program's, and the register being served is not blamed for it.
TEST_F(RunHold, AnEngineBoxOpenLongerThanTheAnswerTimeDoesNotEndTheTable) {
    ChildWindow& w = OpenPicked(Windows()[4]);
    ASSERT_NO_FATAL_FAILURE(StartRunAndStopHalfway(w));
    SetMsgBoxAnswerer([this](const MsgBoxRequest&) {
        clock_.Advance(3500);
        return static_cast<int>(kMbResYes);
    });
    EXPECT_EQ(Ui().MessageBox("Go on?", kMbYesNo, ""), kMbResYes);
    // The register takes half a second more before it asks for the next
    // record (the engine's own waits move the clock too).
    const double asks = clock_.Now() + 0.5;
    while (clock_.Now() < asks) {
        clock_.Advance(10);
        Main().tmrMain_Timer();
    }
    ExpectRunWhole(w);
}

}  // namespace
}  // namespace corvadet::ui

// The PLU items window's editing: add, modify and delete at the search
// position with the combo box in step with the sorted file, the edit states,
// the checks of the fields, the shared PLU file, and the sound behaviour where
// a lookup misses or the store refuses.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/langtext.h"
#include "core/linkrec.h"
#include "platform/profile.h"
#include "ui/items/frmgestplu.h"
#include "ui/items/items_support.h"
#include "ui/items/plu_fixture.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace plu_edit_test {

using test::Click;
using test::CodesIn;
using test::ComboItems;
using test::EnterCode;
using test::FileOf;
using test::Item;
using test::PickCode;
using test::Type;
using Codes = std::vector<std::string>;

// The tests follow the window through nEditState: 0 when no item is shown, 2 for an item as
// stored, 3 once it is changed, 4 for a new code with its defaults, 5 once the new item is edited.
// A successful add or modify leads back to 2. Each test writes its file first and then opens the
// window on it.
class PLUEditingTest : public test::PLUEditTest {
protected:
    std::unique_ptr<frmGestPLU> Open(const std::vector<test::PLUItem>& items) {
        // The items are written in the order given, without sorting, so a test must list them in
        // code order unless it wants the search to miss.
        test::WriteFile(PLUFile(), FileOf(items));
        return test::Loaded<frmGestPLU>();
    }
    // The file sorted as `codes`, and the combo box listing the same.
    void ExpectInStep(const frmGestPLU& w, const Codes& codes) {
        // Both are compared with the same list, because a row of the combo box stands for a record
        // of the file. If one fell behind, a click would show or delete the wrong item.
        EXPECT_EQ(CodesIn(PLUFile()), codes);
        EXPECT_EQ(ComboItems(w), codes);
    }
};

TEST_F(PLUEditingTest, AddModifyAndDeleteKeepTheFileSortedAndTheComboInStep) {
    auto w = Open({Item("10", "Ten"), Item("20", "Twenty"), Item("30", "Thirty")});
    ExpectInStep(*w, {"10", "20", "30"});
    EXPECT_FALSE(w->cmdAdd->isEnabled());

    EnterCode(*w, "25");
    EXPECT_EQ(w->nEditState, 4);
    // A new item shows the defaults.
    EXPECT_EQ(w->boxes.txtP220B->text(), "1");
    EXPECT_EQ(w->boxes.txtP220G->text(), "9");
    EXPECT_EQ(w->boxes.txtP220A->text(), "0");
    EXPECT_EQ(w->boxes.txtP220C->text(), "");
    Type(*w->boxes.txtP220C, "Twenty-five");
    EXPECT_EQ(w->nEditState, 5);
    Click(w->cmdAdd);
    EXPECT_EQ(w->nEditState, 2);
    // glPosPLU counts from 1 and the rows from 0, so the new item, third in the file, is row 2.
    EXPECT_EQ(glPosPLU, 3);
    EXPECT_EQ(w->Rows().Text(2), "25");
    ExpectInStep(*w, {"10", "20", "25", "30"});
    // The code is right-aligned in 13 characters, and the price after it has nine digits. The
    // description has 30 characters, filled with blanks on the right.
    EXPECT_EQ(test::Record(PLUFile(), kPLURecLen, 3),
              "           25" "000000000" "001" "Twenty-five                   " "0000" "00000" "000000000" "9" "000"
              "00000" "00000\r\n");

    // One code before the first item and one after the last: the two ends of the insertion. 5
    // before 10 also shows that the order is by number, since as plain text "10" would come first.
    for (const char* code : {"5", "35"}) {
        EnterCode(*w, code);
        Click(w->cmdAdd);
    }
    ExpectInStep(*w, {"5", "10", "20", "25", "30", "35"});

    PickCode(*w, 2);  // 20
    EXPECT_EQ(w->nEditState, 2);
    EXPECT_EQ(w->boxes.txtP220C->text(), "Twenty");
    Type(*w->boxes.txtP220A, "7");
    EXPECT_EQ(w->nEditState, 3);
    Click(w->cmdMod);
    EXPECT_EQ(w->nEditState, 2);
    // The price starts after the 13 characters of the code.
    EXPECT_EQ(test::Record(PLUFile(), kPLURecLen, 3).substr(13, 9), "000000007");

    // The last deleted: the new last is shown.
    PickCode(*w, 5);
    Click(w->cmdDel);
    ExpectInStep(*w, {"5", "10", "20", "25", "30"});
    // The position of the deleted item no longer exists, so the window steps back to the item that
    // is now last.
    EXPECT_EQ(w->cbxCode->currentText(), "30");
    EXPECT_EQ(w->boxes.txtP220C->text(), "Thirty");
    EXPECT_EQ(w->nEditState, 2);
    // One in the middle: the item that takes its place.
    PickCode(*w, 1);
    Click(w->cmdDel);
    ExpectInStep(*w, {"5", "20", "25", "30"});
    EXPECT_EQ(w->cbxCode->currentText(), "20");
}

TEST_F(PLUEditingTest, TheEditsOfADeletedItemNeverReachItsNeighbour) {
    auto w = Open({Item("10", "Ten"), Item("20", "Twenty"), Item("30", "Thirty")});
    const std::string thirty = test::Record(PLUFile(), kPLURecLen, 3);
    PickCode(*w, 1);  // 20
    Type(*w->boxes.txtP220C, "Changed");
    ASSERT_EQ(w->nEditState, 3);
    // Should the window ask by mistake, these replies would accept, and "Changed" would be saved
    // over item 30, which has moved up into the deleted position.
    replies = {kMbResYes, kMbResYes};
    Click(w->cmdDel);
    EXPECT_TRUE(boxes.empty()) << "no question for the deleted item's edits";
    ExpectInStep(*w, {"10", "30"});
    // Item 30 is now the second record and must match byte for byte the copy taken before the
    // deletion.
    EXPECT_EQ(test::Record(PLUFile(), kPLURecLen, 2), thirty);
    EXPECT_EQ(w->boxes.txtP220C->text(), "Thirty");
    EXPECT_EQ(w->nEditState, 2);
}

TEST_F(PLUEditingTest, DeletingTheOnlyItemEmptiesTheWindow) {
    auto w = Open({Item("10", "Ten")});
    EXPECT_TRUE(w->cmdSend->isEnabled());
    PickCode(*w, 0);
    Click(w->cmdDel);
    ExpectInStep(*w, {});
    EXPECT_EQ(w->nEditState, 0);
    EXPECT_EQ(w->cbxCode->currentText(), "");
    EXPECT_EQ(w->boxes.txtP220C->text(), "");
    EXPECT_FALSE(w->boxes.txtP220C->isEnabled());
    EXPECT_FALSE(w->cmdSend->isEnabled());
}

TEST_F(PLUEditingTest, AnEmptyFileListsNothingAndCannotBeSent) {
    auto w = Open({});
    EXPECT_EQ(w->Rows().RowCount(), 0);
    EXPECT_FALSE(w->cmdSend->isEnabled());
    // Load stays on, since it does not need items in the file.
    EXPECT_TRUE(w->cmdLoad->isEnabled());
}

TEST_F(PLUEditingTest, AnAddOfACodeInTheFileWritesNothing) {
    auto w = Open({Item("10"), Item("20"), Item("30")});
    EnterCode(*w, "20");
    const std::string before = test::ReadFile(PLUFile());
    // Called directly, because 20 is already stored and shown. The check for an existing code has
    // to hold in GestAdd itself and not depend on the state of a button.
    w->GestAdd();
    EXPECT_EQ(headless_.StatusText(), test::StatusOf("5", "10"));
    EXPECT_EQ(test::ReadFile(PLUFile()), before);
    // After the refusal the window treats the code as new again, although the file holds it.
    EXPECT_EQ(w->nEditState, 4);
    ExpectInStep(*w, {"10", "20", "30"});
}

TEST_F(PLUEditingTest, TheStatesDecideTheButtonsAndTheFields) {
    auto w = Open({Item("10", "Ten")});
    // 10 is the code in the file and 15 the one that is not; the walk needs one of each.
    test::WalkEditStates(*w, *w->boxes.txtP220C, "10", "15");
}

TEST_F(PLUEditingTest, TheCodeIsCheckedByTheRegistersPLUOptions) {
    const struct {
        int p210;
        const char* code;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {0, "12A", nullptr},
        {1, "12A", "          12A"},
        {0, "123456789012", " 123456789012"},
        {0, "1234567890123", nullptr},  // longer than P211 (12)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // With 0 the letter in 12A is refused, with 1 it is accepted. The options are set before
        // the window is made.
        gCassaConf.gnP210 = static_cast<std::int16_t>(c.p210);
        gCassaConf.gnP211 = 12;
        auto w = Open({Item("10")});
        EnterCode(*w, c.code);
        // A code that breaks the rules still reaches the new-item state; the check comes with Add.
        EXPECT_EQ(w->nEditState, 4);
        Click(w->cmdAdd);
        if (c.stored == nullptr) {
            EXPECT_EQ(headless_.StatusText(), test::StatusOf("5", "3"));
            EXPECT_EQ(CodesIn(PLUFile()), Codes{"10"});
            EXPECT_EQ(w->nEditState, 4);
        } else {
            // The whole file is searched, so the test does not depend on where the new code is
            // sorted. The 13-character field shows the fill: 12A gets ten blanks before it, a code
            // of twelve digits gets one.
            EXPECT_EQ(test::ReadFile(PLUFile()).find(c.stored) != std::string::npos, true);
            EXPECT_EQ(w->nEditState, 2);
        }
    }
}

TEST_F(PLUEditingTest, FieldsOutOfRangeAreRefusedAndNothingIsWritten) {
    const struct {
        const char* what;
        std::function<void(frmGestPLU&)> edit;
        bool unread = false;  // no number: the status says it was not read
    } cases[] = {
        {"department 0", [](frmGestPLU& w) { Type(*w.boxes.txtP220B, "0"); }},
        {"department above the count",
         [](frmGestPLU& w) { Type(*w.boxes.txtP220B, QString::number(gnNumReparti + 1)); }},
        {"a letter in a number", [](frmGestPLU& w) { Type(*w.boxes.txtP220D, "1x"); }, true},
        {"H above the multiple-function keys",
         [](frmGestPLU& w) { Type(*w.boxes.txtP220H, QString::number(gnNumFMult + 1)); }},
        {"a separator in the description", [](frmGestPLU& w) { Type(*w.boxes.txtP220C, "a:b;c"); }},
        {"an empty price", [](frmGestPLU& w) { Type(*w.boxes.txtP220A, ""); }, true},
        {"the other decimal mark than the locale's",
         [](frmGestPLU& w) { Type(*w.boxes.txtP220A, test::SuiteDecimalMark() == '.' ? "1,50" : "1.50"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window and a new file for each case, so that a field refused in one cannot make
        // the next one fail too.
        auto w = Open({Item("10")});
        EnterCode(*w, "40");
        c.edit(*w);
        const std::string before = test::ReadFile(PLUFile());
        Click(w->cmdAdd);
        // A text that is no number gets a message of its own that names the decimal mark in force,
        // whereas a number out of range gets the general one.
        const std::string unread = "Item not added - number not read; the decimal mark is " + std::string(1, test::SuiteDecimalMark());
        EXPECT_EQ(headless_.StatusText(), c.unread ? unread : test::StatusOf("5", "3"));
        EXPECT_EQ(test::ReadFile(PLUFile()), before);
    }
    // The separators are blanked in the record built, which is not written.
    auto w = Open({Item("10")});
    EnterCode(*w, "40");
    Type(*w->boxes.txtP220C, "a:b;c");
    // SetDati returns false but leaves the record it built in rec, which is why the blanked
    // separators can be looked at without a write.
    EXPECT_FALSE(w->SetDati());
    EXPECT_EQ(w->rec.GetTrimmed(PLURec::C), "a b c");
}

TEST_F(PLUEditingTest, TheHighestDepartmentAndKeyAreTakenAndALinkedOfferSetsTheVatIndex) {
    auto w = Open({Item("10")});
    EnterCode(*w, "40");
    // Exactly the highest values allowed; the test above refuses the same two fields at one more.
    Type(*w->boxes.txtP220B, QString::number(gnNumReparti));
    Type(*w->boxes.txtP220H, QString::number(gnNumFMult));
    // G is typed as 1 on purpose: with an offer linked in E, the add has to replace it by 9, both
    // in the box and in the record.
    Type(*w->boxes.txtP220G, "1");
    Type(*w->boxes.txtP220E, "3");
    Click(w->cmdAdd);
    EXPECT_EQ(w->boxes.txtP220G->text(), "9");
    // 40 is sorted after 10, so it is the second record.
    const std::string rec = test::Record(PLUFile(), kPLURecLen, 2);
    EXPECT_EQ(rec.substr(22, 3), Format(gnNumReparti, "000"));
    EXPECT_EQ(rec.substr(59, 5), "00003");
    EXPECT_EQ(rec.substr(73, 1), "9");
    EXPECT_EQ(rec.substr(74, 3), Format(gnNumFMult, "000"));
}

TEST_F(PLUEditingTest, AStoredPriceLongerThanItsBoxStaysAndATypedOneTooLargeFails) {
    SetCurrencyDec(2);
    gDecSep = ',';
    test::PLUItem dear = Item("10", "Dear");
    // Nine nines fill the price field. With two decimals they show as 9999999,99, ten characters,
    // and the box must hold them all.
    dear.a = "999999999";
    auto w = Open({dear});
    PickCode(*w, 0);
    EXPECT_EQ(w->boxes.txtP220A->text(), "9999999,99");
    // Only the description changes, but Modify builds the whole record again, so the long price
    // has to survive the way from the box back to the file.
    Type(*w->boxes.txtP220C, "Still dear");
    Click(w->cmdMod);
    EXPECT_EQ(test::Record(PLUFile(), kPLURecLen, 1).substr(13, 9), "999999999");
    EXPECT_EQ(headless_.StatusText(), "");

    // Typed without a decimal mark the figure counts as whole units: times 100 it is 99999999900,
    // eleven digits for a field of nine. Modify has to refuse it, not cut it.
    Type(*w->boxes.txtP220A, "999999999");
    Click(w->cmdMod);
    EXPECT_EQ(headless_.StatusText(), test::StatusOf("6", "3"));
    EXPECT_EQ(test::Record(PLUFile(), kPLURecLen, 1).substr(13, 9), "999999999");
}

TEST_F(PLUEditingTest, TheSharedFileIsTheFirstRegistersForEveryRegister) {
    Configure(1, true);
    test::WriteFile(PLUFile(0), FileOf({Item("10"), Item("20")}));
    test::WriteFile(PLUFile(1), FileOf({Item("77")}));
    // Registers count from 0 here, so this is the second one, whose own file holds 77.
    gLink.nCassaSel = 1;
    SetCassaAttiva();
    gCassaConf.gnP211 = 13;
    auto w = test::Loaded<frmGestPLU>();
    EXPECT_EQ(ComboItems(*w), Codes{"77"});
    EXPECT_EQ(w->windowTitle(), "PLU items");

    // click() acts as the user does and emits clicked, which setChecked would not.
    w->chkGlobPLU->click();
    EXPECT_EQ(profile::GetString(BaseConfigIni(), "Globali", "globplu", ""), "1");
    EXPECT_TRUE(gbGlobPLU);
    EXPECT_EQ(ComboItems(*w), (Codes{"10", "20"}));
    // The title counts registers from 1: the shared file, PLUFile(0), belongs to [1].
    EXPECT_EQ(w->windowTitle(), "PLU items -> [1]");
    EnterCode(*w, "15");
    Click(w->cmdAdd);
    // While the file is shared, an add goes to the first register's file although the second
    // register is active.
    EXPECT_EQ(CodesIn(PLUFile(0)), (Codes{"10", "15", "20"}));
    EXPECT_EQ(CodesIn(PLUFile(1)), Codes{"77"});

    w->chkGlobPLU->click();
    EXPECT_EQ(profile::GetString(BaseConfigIni(), "Globali", "globplu", ""), "0");
    EXPECT_EQ(ComboItems(*w), Codes{"77"});
    // The next window starts from the setting.
    w->chkGlobPLU->click();
    w.reset();
    // The global is put back to false by hand, so only the setting saved in the ini file can turn
    // sharing on in the next window.
    gbGlobPLU = false;
    auto again = test::Loaded<frmGestPLU>();
    EXPECT_TRUE(again->chkGlobPLU->isChecked());
    EXPECT_TRUE(gbGlobPLU);
}

TEST_F(PLUEditingTest, AClickWhoseSearchMissesShowsNothing) {
    // Out of order (written without sorting): the search cannot find 20.
    auto w = Open({Item("10", "Ten"), Item("30", "Thirty"), Item("20", "Twenty")});
    // Item 10 is found and shown first, so that state 0 and the empty box after the next click
    // prove that the window was cleared.
    PickCode(*w, 0);
    EXPECT_EQ(w->nEditState, 2);
    PickCode(*w, 2);
    EXPECT_EQ(w->nEditState, 0);
    EXPECT_EQ(w->boxes.txtP220C->text(), "");
    EXPECT_FALSE(w->cmdAdd->isEnabled());
    EXPECT_FALSE(w->cmdMod->isEnabled());
}

TEST_F(PLUEditingTest, ARefusedAddLeavesTheComboAndTheState) {
    auto w = Open({Item("10"), Item("20")});
    EnterCode(*w, "15");
    // The file is no longer whole records: the store refuses the insert.
    test::WriteFile(PLUFile(), test::ReadFile(PLUFile()) + "xx");
    Click(w->cmdAdd);
    EXPECT_EQ(ComboItems(*w), (Codes{"10", "20"}));
    // The item is still a new one, and the combo box has no entry for a record that was never
    // written.
    EXPECT_EQ(w->nEditState, 4);
    EXPECT_FALSE(boxes.empty()) << "the store told the user";
}

TEST_F(PLUEditingTest, AChangedItemIsSavedOnTheQuestionWhenTheUserMovesOn) {
    auto w = Open({Item("10", "Ten"), Item("20", "Twenty")});
    PickCode(*w, 0);
    Type(*w->boxes.txtP220C, "Ten, changed");
    replies = {kMbResYes};
    // Going to another item while this one has changes brings the question. On Yes the change must
    // be saved to the record being left, not to the one about to be shown.
    PickCode(*w, 1);
    // The description starts at 25: 13 for the code, 9 for the price and 3 for the department.
    EXPECT_EQ(test::Record(PLUFile(), kPLURecLen, 1).substr(25, 12), "Ten, changed");
    EXPECT_EQ(w->boxes.txtP220C->text(), "Twenty");

    Type(*w->boxes.txtP220C, "Dropped");
    replies = {kMbResNo};
    PickCode(*w, 0);
    EXPECT_EQ(test::Record(PLUFile(), kPLURecLen, 2).substr(25, 6), "Twenty");

    // Edits that fail their checks are dropped with the status text, unasked.
    Type(*w->boxes.txtP220B, "0");
    // The count is taken before the move, because boxes still holds the questions asked above.
    const std::size_t asked = boxes.size();
    PickCode(*w, 1);
    EXPECT_EQ(boxes.size(), asked);
    // The status holds the bare reason here, without the first part that a refused Add or Modify
    // puts before it.
    EXPECT_EQ(headless_.StatusText(), GetLangText("Msg1", "3"));
}

// PLU.txt replaced while the window shows an item (a load from another window,
// another program): Modify and Delete act on the item shown, wherever it is
// now, and the combo box is read again; an item no longer in the file is
// refused, saying so, and nothing in the file changes.
TEST_F(PLUEditingTest, ModifyAndDeleteAfterPLUtxtWasReplacedActOnTheItemShown) {
    auto w = Open({Item("10", "Ten"), Item("20", "Twenty"), Item("30", "Thirty")});

    EnterCode(*w, "20");  // at position 2
    ASSERT_EQ(w->nEditState, 2);
    // Item 5 comes in front, so 20 moves from position 2 to 3 and position 2 now holds 10. A
    // Modify that trusted the old position would overwrite item 10.
    test::WriteFile(PLUFile(),
                    FileOf({Item("5", "Five"), Item("10", "Ten"), Item("20", "Twenty"), Item("30", "Thirty")}));
    Type(*w->boxes.txtP220C, "Changed");
    Click(w->cmdMod);
    EXPECT_EQ(test::ReadFile(PLUFile()),
              FileOf({Item("5", "Five"), Item("10", "Ten"), Item("20", "Changed"), Item("30", "Thirty")}));
    // The combo box has to list 5 as well, which this window never added itself.
    ExpectInStep(*w, {"5", "10", "20", "30"});
    EXPECT_EQ(w->cbxCode->currentText(), "20");
    EXPECT_EQ(w->boxes.txtP220C->text(), "Changed");
    EXPECT_EQ(w->nEditState, 2);

    EnterCode(*w, "10");  // at position 2
    // This time the file gets shorter: 10 goes from position 2 to 1. A Delete at the old position
    // would remove item 20.
    test::WriteFile(PLUFile(), FileOf({Item("10", "Ten"), Item("20", "Changed"), Item("30", "Thirty")}));
    Click(w->cmdDel);
    EXPECT_EQ(test::ReadFile(PLUFile()), FileOf({Item("20", "Changed"), Item("30", "Thirty")}));
    ExpectInStep(*w, {"20", "30"});
    EXPECT_EQ(w->cbxCode->currentText(), "20") << "the item that took its place";

    EnterCode(*w, "30");
    // Item 30 is gone, and 25 stands at the second position. Neither Modify nor Delete may take
    // the nearest item in its place.
    const std::string without = FileOf({Item("20", "Changed"), Item("25", "Twenty-five")});
    test::WriteFile(PLUFile(), without);
    Type(*w->boxes.txtP220C, "Lost");
    Click(w->cmdMod);
    EXPECT_EQ(test::ReadFile(PLUFile()), without);
    EXPECT_EQ(headless_.StatusText(), "Item 30 is no longer in PLU.txt: nothing was changed");
    // Blanked so that the same message, checked again below, must come from Delete and is not left
    // over from Modify.
    headless_.SetStatusText("");
    Click(w->cmdDel);
    EXPECT_EQ(test::ReadFile(PLUFile()), without);
    EXPECT_EQ(headless_.StatusText(), "Item 30 is no longer in PLU.txt: nothing was changed");
    // Even with the edit "Lost" pending, no question came up; the status alone told the user.
    EXPECT_TRUE(boxes.empty());
    ExpectOtherFolderUntouched();
}

}  // namespace plu_edit_test
}  // namespace corvadet::ui

// The customers window's editing: the edit states, a new code's defaults,
// add, modify and delete at the search position with the code list in step
// with the sorted archive, and the checks of every field by record version.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/money.h"
#include "platform/profile.h"
#include "core/tablesizes.h"
#include "core/uihost.h"
#include "customers_fixture.h"
#include "ui/core/modal.h"
#include "ui/core/picklist.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace customers_edit_test {

using test::Cust;
using test::Customer;
using Codes = std::vector<std::string>;

class CustomerEditing : public test::CustomersTest {
    // The values typed and shown here are written with the point of the C
    // locale; the comma locale has tests of its own.
    test::TestLocale cLocale_{"C"};

protected:
    // Reaches controls by their Qt object name, and gives null if the window has no child of that
    // name.
    static QWidget* Named(QWidget& w, const char* name) { return w.findChild<QWidget*>(QString::fromLatin1(name)); }
    // The archive and the code list are compared with the same codes in the same order. An entry's
    // place in the list stands for its record, so a list in another order would lead an edit to
    // the wrong customer.
    void ExpectInStep(const frmClienti& w, const Codes& codes) {
        EXPECT_EQ(CodesInArchive(), codes);
        EXPECT_EQ(Listed(w), codes);
    }
};

TEST_F(CustomerEditing, TheStatesDecideTheButtonsAndTheFields) {
    UseVersion(3);
    frmClienti& w = Open({Cust("10", "Ten"), Cust("20", "Twenty")});
    // The from state is checked before act runs and the to state after it, so each step must start
    // where the one before it ended. A step can't be moved or left out without mending the chain.
    // The four flags tell what is enabled after the step.
    struct Step {
        const char* event;
        std::function<void()> act;
        int from, to;
        bool add, mod, del, fields;
    };
    // The click and the key go in as a user's would, because it is the typing that moves the
    // window from state 2 to 3.
    const auto edit = [&] {
        test::ClickInto(*w.txtDesc2);
        test::TypeText("x");
    };
    // State 0 shows no customer, 1 has a code being typed, 2 and 3 show a stored customer
    // untouched and edited, 4 and 5 the same for a new code. The failed Add types price list 2,
    // which is refused, and falls back from 5 to 4 with nothing stored. In the last step the first
    // answer keeps the edit and the second declines the deletion, so the customer stays shown in
    // state 2.
    const std::vector<Step> steps = {
        {"opened", [] {}, 0, 0, false, false, false, false},
        {"typing", [&] { test::ClickInto(*w.cbxCode); test::TypeText("1"); }, 0, 1, false, false, false, false},
        {"Enter on nothing", [&] { EnterCode(w, ""); }, 1, 0, false, false, false, false},
        {"Enter on a code longer than 12", [&] { EnterCode(w, "1234567890123"); }, 0, 1, false, false, false, false},
        {"Enter on a code found", [&] { EnterCode(w, "10"); }, 1, 2, false, true, true, true},
        {"a field edited", edit, 2, 3, false, true, true, true},
        {"Modify", [&] { Click(*w.cmdMod); }, 3, 2, false, true, true, true},
        {"Enter on a new code", [&] { EnterCode(w, "15"); }, 2, 4, true, false, false, true},
        {"a flag ticked", [&] { Toggle(*w.chkCliFlag[0]); }, 4, 5, true, false, false, true},
        {"a failed Add", [&] { Type(*w.txtListino, "2"); Click(*w.cmdAdd); }, 5, 4, true, false, false, true},
        {"Add", [&] { Type(*w.txtListino, "1"); Click(*w.cmdAdd); }, 4, 2, false, true, true, true},
        {"a field edited", edit, 2, 3, false, true, true, true},
        {"Delete", [&] { Click(*w.cmdDel); }, 3, 2, false, true, true, true},
        {"a pick", [&] { PickCode(w, 0); }, 2, 2, false, true, true, true},
        {"the list, closed", [&] { Click(*w.cmdList); }, 2, 0, false, false, false, false},
        {"Enter on a code found", [&] { EnterCode(w, "20"); }, 0, 2, false, true, true, true},
        {"Load", [&] { Click(*w.cmdLoad); }, 2, 0, false, false, false, false},
        {"Enter on a code found", [&] { EnterCode(w, "20"); }, 0, 2, false, true, true, true},
        {"Send", [&] { Click(*w.cmdSend); }, 2, 0, false, false, false, false},
        {"Enter on a code found", [&] { EnterCode(w, "20"); }, 0, 2, false, true, true, true},
        {"chip-card load", [&] { Click(*w.cmdChipCardLoad); }, 2, 0, false, false, false, false},
        {"Enter on a code found", [&] { EnterCode(w, "20"); }, 0, 2, false, true, true, true},
        {"chip-card display", [&] { Click(*w.cmdChipCardDisplay); }, 2, 0, false, false, false, false},
        {"Enter on a code found", [&] { EnterCode(w, "20"); }, 0, 2, false, true, true, true},
        {"deletion in the register, No", [&] { replies = {kMbResNo}; Click(*w.cmdDelArc); }, 2, 2, false, true, true, true},
        {"a field edited", edit, 2, 3, false, true, true, true},
        {"deletion in the register after keeping the change",
         [&] { replies = {kMbResYes, kMbResNo}; Click(*w.cmdDelArc); }, 3, 2, false, true, true, true},
    };
    // The list opens as a dialog, which would wait for a user, so the driver cancels it at once. A
    // dialog of another type makes the cast throw std::bad_cast.
    driver = [](QDialog& dialog) { dynamic_cast<frmList&>(dialog).CancelButton_Click(); };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.event);
        EXPECT_EQ(w.nModState(), step.from);
        step.act();
        EXPECT_EQ(w.nModState(), step.to);
        EXPECT_EQ(w.cmdAdd->isEnabled(), step.add);
        EXPECT_EQ(w.cmdMod->isEnabled(), step.mod);
        EXPECT_EQ(w.cmdDel->isEnabled(), step.del);
        EXPECT_EQ(w.txtDesc1->isEnabled(), step.fields);
        EXPECT_EQ(w.chkCliFlag[0]->isEnabled(), step.fields);
        // The code box stays open in every state, since it is the way to any other customer.
        EXPECT_TRUE(w.cbxCode->isEnabled());
    }
    // An answer left over would mean that the last step asked fewer questions than it should.
    EXPECT_TRUE(replies.empty());
}

TEST_F(CustomerEditing, ANewCodeShowsTheDefaultsAndIsAddedInItsPlace) {
    UseVersion(4);
    // The two decimals are what makes the empty credit read 0.00 further down.
    SetCurrencyDec(2);
    frmClienti& w = Open({Cust("10", "Ten"), Cust("20", "Twenty")});
    EnterCode(w, "15");
    EXPECT_EQ(w.nModState(), 4);
    for (QLineEdit* box : {w.txtDesc1, w.txtDesc2, w.txtDesc3, w.txtDesc4, w.txtCF_PIVA}) {
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }
    // Number boxes start at 0 and not empty, so a new customer can be added without filling them
    // in.
    for (QLineEdit* box : {w.txtListino, w.txtIVA, w.txtFMult, w.txtClientG, w.txtLineaFid, w.txtSaldoPunti}) {
        EXPECT_EQ(box->text(), "0") << box->objectName().toStdString();
    }
    EXPECT_EQ(w.txtCredito->text(), "0.00");
    for (QCheckBox* flag : w.chkCliFlag) EXPECT_FALSE(flag->isChecked());
    EXPECT_TRUE(w.cmdAdd->isEnabled());
    EXPECT_FALSE(w.cmdMod->isEnabled());
    EXPECT_FALSE(w.cmdDel->isEnabled());

    Type(*w.txtDesc1, "Fifteen");
    Click(*w.cmdAdd);
    ExpectInStep(w, {"10", "15", "20"});
    EXPECT_EQ(w.nModState(), 2);
    // The code is set to the right in 12 places and the texts to the left. After the two names
    // come price list, VAT, multiple function, credit, flags and group. The 76 blanks are two more
    // texts of 30 and the tax code of 16, and the loyalty line and five digits of points close the
    // record.
    EXPECT_EQ(Stored(2), "          15" "Fifteen                       " + std::string(30, ' ') + "0" "0" "0  "
                         "0       " "0  " "0  " + std::string(76, ' ') + "0" "00000\r\n");
    EXPECT_EQ(Status(), "");

    // A code of the archive is never added twice.
    const std::string before = test::ReadFile(Archive());
    EnterCode(w, "20");
    // The Add button is disabled for a code that was found, so the method is called directly to
    // reach its own check for duplicates. The refusal leaves the window in state 4 and the archive
    // byte for byte as it was.
    w.GestAdd();
    EXPECT_EQ(Status(), StatusOf("5", "4"));
    EXPECT_EQ(test::ReadFile(Archive()), before);
    EXPECT_EQ(w.nModState(), 4);
    ExpectInStep(w, {"10", "15", "20"});
}

TEST_F(CustomerEditing, LeavingAnEditedPointsBalanceAsksToKeepIt) {
    UseVersion(4);
    frmClienti& w = Open({Cust("10", "Ten"), Cust("20", "Twenty")});
    PickCode(w, 0);
    Type(*w.txtSaldoPunti, "5");
    // One answer for one question: the edited balance is noticed when another customer is picked,
    // and the Yes saves it first.
    replies = {kMbResYes};
    PickCode(w, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "81"));
    // The points are the last field before CR LF, at offset 168, filled with zeros to five digits.
    EXPECT_EQ(Stored(1).substr(168, 5), "00005");
    EXPECT_EQ(w.txtDesc1->text(), "Twenty");

    // Answered No, the archive keeps the customer as it was.
    Type(*w.txtSaldoPunti, "7");
    replies = {kMbResNo};
    // After the No the typed 7 is dropped and the second customer keeps 00000.
    PickCode(w, 0);
    EXPECT_EQ(Stored(2).substr(168, 5), "00000");
}

TEST_F(CustomerEditing, AModifyKeepsTheFlagBitsItHasBoxesFor) {
    UseVersion(3);
    Customer flagged = Cust("10", "Ten");
    flagged.flag = "255";
    frmClienti& w = Open({flagged});
    PickCode(w, 0);
    for (QCheckBox* flag : w.chkCliFlag) EXPECT_TRUE(flag->isChecked());
    // Two of the ticked boxes are hidden in version 3, but a hidden box still counts when the
    // flags are put together again.
    EXPECT_FALSE(w.chkCliFlag[1]->isVisibleTo(&w));
    EXPECT_FALSE(w.chkCliFlag[2]->isVisibleTo(&w));
    Click(*w.cmdMod);
    // 255 has all eight bits set, and what comes back is 128 + 64 + 32 = 224: the five lower bits
    // have no box and are lost even when nothing was edited.
    EXPECT_EQ(Stored(1).substr(85, 3), "224");
    Toggle(*w.chkCliFlag[0]);
    Click(*w.cmdMod);
    // The first box stands for 128, so clearing it leaves 224 - 128 = 96, set to the left in three
    // places.
    EXPECT_EQ(Stored(1).substr(85, 3), "96 ");
}

TEST_F(CustomerEditing, ADeleteShowsTheNextOrTheNewLastOrNothing) {
    UseVersion(3);
    frmClienti& w = Open({Cust("10", "Ten"), Cust("20", "Twenty"), Cust("30", "Thirty")});
    PickCode(w, 1);
    Click(*w.cmdDel);
    ExpectInStep(w, {"10", "30"});
    // The customer after the deleted one moves up into its position and is shown there, ready to
    // be edited.
    EXPECT_EQ(w.cbxCode->currentText(), "30");
    EXPECT_EQ(w.txtDesc1->text(), "Thirty");
    EXPECT_EQ(w.nModState(), 2);

    // 30 is now the last customer, so there is no next one and the display falls back to 10.
    Click(*w.cmdDel);
    ExpectInStep(w, {"10"});
    EXPECT_EQ(w.cbxCode->currentText(), "10");
    EXPECT_EQ(w.txtDesc1->text(), "Ten");

    // With the archive empty there is nothing to show: the window returns to state 0 and has
    // nothing to send.
    Click(*w.cmdDel);
    ExpectInStep(w, {});
    EXPECT_EQ(w.cbxCode->currentText(), "");
    EXPECT_EQ(w.txtDesc1->text(), "");
    EXPECT_EQ(w.nModState(), 0);
    EXPECT_FALSE(w.cmdSend->isEnabled());
    EXPECT_TRUE(boxes.empty());
}

// A firmware update gives the register records of version 4: the window
// opens the version-3 archive, which is upgraded as it is opened, and lists
// every customer; an add and a delete then keep the list in step.
TEST_F(CustomerEditing, AnArchiveUpgradedAsItOpensIsListedWhole) {
    UseVersion(3);
    std::vector<Customer> customers;
    Codes codes;
    // Codes 10 to 1000 in steps of ten. Set to the right in their field, they sort in the order of
    // their numbers.
    for (int n = 1; n <= 100; ++n) {
        customers.push_back(Cust(std::to_string(n * 10), "Customer " + std::to_string(n)));
        codes.push_back(std::to_string(n * 10));
    }
    WriteArchive(customers);
    // The switch must come after the archive is written and before it is opened, so that the
    // window meets records of the older length.
    UseVersion(4);
    frmClienti& w = OpenArchive();
    // 100 records of the version 4 length show that the file itself was rewritten, not just read
    // in the old form.
    ASSERT_EQ(test::ReadFile(Archive()).size(), 100u * test::RecordLength(4)) << "upgraded";
    EXPECT_EQ(w.Rows().RowCount(), 100);
    ExpectInStep(w, codes);

    EnterCode(w, "1005");
    Type(*w.txtDesc1, "Added");
    Click(*w.cmdAdd);
    // 1005 follows 1000, the highest code so far, so it belongs at the end of the expected list.
    codes.push_back("1005");
    ExpectInStep(w, codes);

    // Position 49, counted from 0, is code 500. Once it is deleted, 510 takes that position and is
    // shown.
    PickCode(w, 49);
    ASSERT_EQ(w.txtDesc1->text(), "Customer 50");
    Click(*w.cmdDel);
    codes.erase(codes.begin() + 49);
    ExpectInStep(w, codes);
    EXPECT_EQ(w.cbxCode->currentText(), "510");
    EXPECT_EQ(w.txtDesc1->text(), "Customer 51");
}

TEST_F(CustomerEditing, TheEditsOfADeletedCustomerNeverReachItsNeighbour) {
    UseVersion(3);
    frmClienti& w = Open({Cust("10", "Ten"), Cust("20", "Twenty"), Cust("30", "Thirty")});
    // Kept before the delete, so that the record can be compared whole once it has moved up to
    // position 2.
    const std::string thirty = Stored(3);
    PickCode(w, 1);
    Type(*w.txtDesc1, "Changed");
    ASSERT_EQ(w.nModState(), 3);
    // No question is expected. The Yes lies ready so that a wrong one would save "Changed" and
    // show itself in the neighbour's record.
    replies = {kMbResYes};
    Click(*w.cmdDel);
    EXPECT_TRUE(boxes.empty()) << "no question for the deleted customer's edits";
    EXPECT_EQ(Stored(2), thirty);
    EXPECT_EQ(w.txtDesc1->text(), "Thirty");
    EXPECT_EQ(w.nModState(), 2);
}

TEST_F(CustomerEditing, EveryFieldIsCheckedInEachRecordVersion) {
    SetCurrencyDec(2);
    gDecSep = '.';
    const auto points = [](frmClienti& w) { return w.txtSaldoPunti; };
    const auto line = [](frmClienti& w) { return w.txtLineaFid; };
    const auto group = [](frmClienti& w) { return w.txtClientG; };
    const auto credit = [](frmClienti& w) { return w.txtCredito; };
    // Each case opens a window of its own, so the box can't be named by a pointer in advance. A
    // function finds it in the window at hand, and lambdas without captures convert to that plain
    // function pointer.
    const struct {
        int version;
        const char* what;
        QLineEdit* (*box)(frmClienti&);
        std::string text;
        bool passes;
        bool unread = false;  // refused as no number, not as one out of range
    } cases[] = {
        {4, "price list 2", [](frmClienti& w) { return w.txtListino; }, "2", false},
        {1, "price list 2", [](frmClienti& w) { return w.txtListino; }, "2", false},
        {4, "loyalty line 3", line, "3", false},
        {4, "points 30001", points, "30001", false},
        {4, "points 30000", points, "30000", true},
        {3, "VAT 6", [](frmClienti& w) { return w.txtIVA; }, "6", false},
        {1, "VAT 9", [](frmClienti& w) { return w.txtIVA; }, "9", true},
        {3, "multiple function above the table",
         [](frmClienti& w) { return w.txtFMult; }, std::to_string(gnNumFMult + 1), false},
        {1, "multiple function at the table's end",
         [](frmClienti& w) { return w.txtFMult; }, std::to_string(gnNumFMult), true},
        {3, "group above the groups", group, std::to_string(gnNumClientGroups + 1), false},
        {4, "group at the last group", group, std::to_string(gnNumClientGroups), true},
        {1, "credit negative", credit, "-1", false},
        {3, "credit above 99999999 minor units", credit, "1000000", false},
        {4, "credit that does not fit the conversion", credit, "99999999", false},
        {3, "credit near the top", credit, "999999.9", true},
        // Hidden boxes are not checked: version 3 has no loyalty line, version 1 no group.
        {3, "hidden loyalty line", line, "3", true},
        {1, "hidden group", group, "", true},
        {1, "a letter in the price list", [](frmClienti& w) { return w.txtListino; }, "x", false, true},
        {3, "credit with a comma where the mark is a point", credit, "12,50", false, true},
    };
    // The credit limits count minor units: with two decimals 1000000 becomes 100000000, one above
    // the limit of 99999999, while 999999.9 becomes 99999990 and passes. Other limits move with
    // the version: price list 2 is refused in versions 1 and 4, and a hidden box passes whatever
    // it holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + ": " + c.what);
        UseVersion(c.version);
        frmClienti& w = Open({Cust("10", "Ten")});
        PickCode(w, 0);
        const std::string before = Stored(1);
        QLineEdit* box = c.box(w);
        // A hidden box can't be typed into, so its text is set directly.
        if (box->isHidden()) box->setText(ToQt(c.text));
        else Type(*box, c.text);
        // Cleared so that a message read below can only come from this Modify, not from opening or
        // picking.
        headless_.SetStatusText("");
        Click(*w.cmdMod);
        // Passed or refused, the customer stays shown as a stored one, and the state falls back
        // from 3 to 2.
        EXPECT_EQ(w.nModState(), 2);
        if (c.passes) {
            EXPECT_EQ(Status(), "");
        } else {
            // A text that is no number gets a message naming the decimal mark, while a number out
            // of range gets the general refusal.
            EXPECT_EQ(Status(), c.unread ? "Item not modified - number not read; the decimal mark is ." : StatusOf("6", "3"));
            EXPECT_EQ(Stored(1), before);
        }
    }

    // An add refused by its fields writes nothing and stays a new customer.
    UseVersion(4);
    frmClienti& w = Open({Cust("10", "Ten")});
    EnterCode(w, "40");
    // Version 4 refuses price list 2, as the first case of the table shows for Modify, and here
    // the same value stops an Add.
    Type(*w.txtListino, "2");
    const std::string before = test::ReadFile(Archive());
    Click(*w.cmdAdd);
    EXPECT_EQ(Status(), StatusOf("5", "3"));
    EXPECT_EQ(test::ReadFile(Archive()), before);
    EXPECT_EQ(w.nModState(), 4);
}

TEST_F(CustomerEditing, AnEmptyVatCaptionHidesTheBoxAndItsNumberCheck) {
    UseVersion(3);
    // The caption has to be changed before the window opens for the box to be hidden from the
    // start.
    profile::WriteString(gLangFile, "26", "vat", "");
    frmClienti& w = Open({Cust("10", "Ten")});
    EXPECT_FALSE(w.txtIVA->isVisibleTo(&w));
    EXPECT_FALSE(Named(w, "lblIVA")->isVisibleTo(&w));
    PickCode(w, 0);
    // "x" is no number and would stop the Modify if the hidden box were read. The record keeps the
    // 0 at offset 73, the place of the VAT.
    w.txtIVA->setText("x");
    Type(*w.txtDesc2, "no VAT box");
    Click(*w.cmdMod);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Stored(1).substr(73, 1), "0");
}

TEST_F(CustomerEditing, AStoredCreditLongerThanItsBoxIsShownAndSavedWhole) {
    UseVersion(4);
    SetCurrencyDec(2);
    gDecSep = '.';
    Customer rich = Cust("10", "Rich");
    // Eight nines fill the whole credit field. With two decimals they are shown as 999999.99, nine
    // characters.
    rich.credito = "99999999";
    frmClienti& w = Open({rich});
    PickCode(w, 0);
    EXPECT_EQ(w.txtCredito->text(), "999999.99");
    // Only another field is edited, so the credit must go from the record to the box and back
    // without losing a digit.
    Type(*w.txtDesc2, "still rich");
    Click(*w.cmdMod);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Stored(1).substr(77, 8), "99999999");
    EXPECT_EQ(Stored(1).substr(42, 10), "still rich");
}

TEST_F(CustomerEditing, PassingFieldsAreStoredInTheirFormats) {
    UseVersion(4);
    SetCurrencyDec(2);
    gDecSep = '.';
    frmClienti& w = Open({Cust("10", "Ten")});
    PickCode(w, 0);
    // Several values are typed in a form that differs from the stored one, so that the conversion
    // shows.
    const std::pair<QLineEdit*, const char*> typed[] = {
        {w.txtListino, "1"}, {w.txtIVA, "9"},        {w.txtFMult, "007"},      {w.txtCredito, "12.5"},
        {w.txtClientG, "3"}, {w.txtLineaFid, "2"},   {w.txtSaldoPunti, "42"},  {w.txtDesc3, "Third"},
        {w.txtDesc4, "Fourth"}, {w.txtCF_PIVA, "AB:CD;EF"},
    };
    for (const auto& [box, text] : typed) Type(*box, text);
    Click(*w.cmdMod);
    // 007 is stored as "7  " and 12.5 as 1250 minor units, both set to the left, and the points 42
    // as 00042. The colon and semicolon of the tax code become blanks. The second text, which was
    // not typed, stays 30 blanks.
    EXPECT_EQ(Stored(1), "          10" "Ten" + std::string(27, ' ') + std::string(30, ' ') + "1" "9" "7  "
                         "1250    " "0  " "3  " "Third" + std::string(25, ' ') + "Fourth" + std::string(24, ' ') +
                         "AB CD EF        " "2" "00042\r\n");
}

}  // namespace customers_edit_test
}  // namespace corvadet::ui

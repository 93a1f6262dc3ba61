// The text-entry dialog, the pick list and the service-mode prompt.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "ui/core/picklist.h"
#include "ui/core/qtext.h"
#include "ui/core/servicepsw.h"
#include "ui/core/textbox.h"
#include "ui/core/textrows.h"
#include "ui/support/keyboard.h"
#include "ui/support/screenshot.h"
#include "ui/support/typing.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::ui {
namespace {

using DialogsTest = test::UiTest;

// RunModal opens the dialog and `driver` plays the user while it is open. The cast to frmTextBox
// holds because each driver is set right before its own box is run.
TEST_F(DialogsTest, TheTextBoxGivesTheTextOnlyWhenConfirmed) {
    frmTextBox box;
    driver = [](QDialog& d) {
        auto& dialog = static_cast<frmTextBox&>(d);
        test::ClickInto(*dialog.txtText);
        test::TypeText("Caf\xE9");
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    };
    EXPECT_EQ(RunModal(box), QDialog::Accepted);
    // The accented letter comes back as the single byte E9 that was typed, not as a two-byte UTF-8
    // sequence.
    EXPECT_EQ(box.Text(), "Caf\xE9");

    frmTextBox closed;
    // This driver types but presses no button. The dialog then ends as rejected, and the typed
    // text must not get through.
    driver = [](QDialog& d) {
        test::ClickInto(*static_cast<frmTextBox&>(d).txtText);
        test::TypeText("typed");
    };
    EXPECT_EQ(RunModal(closed), QDialog::Rejected);
    EXPECT_EQ(closed.Text(), "");
}

class PickListTest : public test::UiTest {
protected:
    // The base class is set up first, before any window is made. The three rows are out of order
    // on purpose: 20, 10, 30 stays as added until a header is clicked, so a sort always changes
    // what is shown.
    void SetUp() override {
        UiTest::SetUp();
        list = std::make_unique<frmList>();
        list->ClearList();
        list->AddColumn("Code", 0.3);
        list->AddColumn("Description", 0.7);
        for (const auto& [code, text] : {std::pair{"20", "Bread"}, {"10", "Apples"}, {"30", "Cheese"}}) {
            // The row count is also the index of the next new row. Writing its first cell adds the
            // row, and the second write fills the cell beside it.
            const int row = list->RowCount();
            list->List(row, 0, code);
            list->List(row, 1, text);
        }
    }
    // Positions of items are relative to the tree's viewport, so the click goes there and not to
    // the tree itself.
    void ClickRow(int row) {
        QTreeWidgetItem* item = list->ListView1->topLevelItem(row);
        QTest::mouseClick(list->ListView1->viewport(), Qt::LeftButton, {},
                          list->ListView1->visualItemRect(item).center());
    }
    std::unique_ptr<frmList> list;
};

TEST_F(PickListTest, WritingACellAddsOnlyTheNextRow) {
    // Rows 0 to 2 exist, so 3 is the next one and is added. Row 5 would leave a gap at 4 and is
    // refused, as is a column that was never added.
    EXPECT_TRUE(list->List(3, 0, "40"));
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->List(3, 0), "40");
    EXPECT_FALSE(list->List(5, 0, "60"));
    EXPECT_FALSE(list->List(0, 2, "no such column"));
    EXPECT_EQ(list->RowCount(), 4);
    // Reading outside the rows, beyond the end or below 0, gives an empty text and adds nothing.
    EXPECT_EQ(list->List(7, 1), "");
    EXPECT_EQ(list->List(-1, 0), "");
    EXPECT_EQ(list->List(1, 1), "Apples");
}

TEST_F(PickListTest, ThePickIsTheRowShownAfterTheUserSorted) {
    driver = [this](QDialog&) {
        // The first header click turns the order from ascending to descending.
        QTest::mouseClick(list->ListView1->header()->viewport(), Qt::LeftButton, {},
                          QPoint(list->ListView1->header()->sectionViewportPosition(0) + 5, 5));
        test::SaveScreenshot(*list, "frmList");
        // The order shown is now 30, 20, 10, so row 2 is 10 Apples, which was added as row 1.
        ClickRow(2);
        QTest::mouseClick(list->OKButton, Qt::LeftButton);
    };
    const int row = list->ShowModal();
    EXPECT_EQ(row, 2);
    // The index returned and List count rows in the same shown order, so a caller can read the
    // picked row without knowing about the sort.
    EXPECT_EQ(list->List(row, 0), "10");
    EXPECT_EQ(list->List(row, 1), "Apples");
    EXPECT_EQ(list->ChosenRow(), 2);
}

TEST_F(PickListTest, ARowChosenBeforeASortStaysChosen) {
    driver = [this](QDialog&) {
        ClickRow(0);  // 20 Bread
        // The sort turns 20, 10, 30 into 30, 20, 10. The choice belongs to the row and not to its
        // position, so Bread is found at 1 afterwards.
        list->HeaderClick(0);
        QTest::mouseClick(list->OKButton, Qt::LeftButton);
    };
    const int row = list->ShowModal();
    EXPECT_EQ(row, 1);
    EXPECT_EQ(list->List(row, 1), "Bread");
}

TEST_F(PickListTest, ADoubleClickPicksAndConfirms) {
    driver = [this](QDialog&) {
        QTreeWidgetItem* item = list->ListView1->topLevelItem(1);
        const QPoint at = list->ListView1->visualItemRect(item).center();
        // A user's double click begins with an ordinary click, so both are sent at the same point:
        // the row is picked first and then confirmed.
        QTest::mouseClick(list->ListView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->ListView1->viewport(), Qt::LeftButton, {}, at);
    };
    EXPECT_EQ(list->ShowModal(), 1);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(PickListTest, ARowSelectedByKeyboardIsChosenTheRowQtMakesCurrentIsNot) {
    list->setWindowTitle(QStringLiteral("Items"));
    driver = [this](QDialog&) {
        list->ListView1->setFocus(Qt::TabFocusReason);  // by Tab: Qt makes the first row current, unselected
        // Tab leaves row 0 current but unselected, so the two Downs lead to rows 1 and 2, and
        // Return confirms Cheese.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) test::Press(*list, key);
    };
    EXPECT_EQ(list->ShowModal(), 2);
    EXPECT_EQ(list->List(2, 1), "Cheese");

    // The walk ends with Return on the list, which has a current row but no pick.
    driver = [this](QDialog&) { test::WalkKeyboard(*list, list->OKButton); };
    // Confirming is not enough: a row that is merely current doesn't count as picked, so the
    // result is -1 as after a cancel.
    EXPECT_EQ(list->ShowModal(), -1);
    EXPECT_FALSE(list->isVisible());

    driver = [this](QDialog&) {
        // A row is really selected here, so the -1 can only come from Escape.
        test::KeyToRow(*list->ListView1, list->ListView1->model()->index(1, 0));
        test::Press(*list, Qt::Key_Escape);
    };
    EXPECT_EQ(list->ShowModal(), -1) << "Escape is Cancel";
}

TEST_F(PickListTest, AModelIsShownFromItsColumnAndPickedAsShownAfterASort) {
    // Column 0 is the caller's own (a combo box's text); the list shows 1 and 2.
    TextRowsModel rows(3);
    rows.Reset({{"20", "  20", "Bread"}, {"10", "  10", "Apples"}, {"30", "  30", "Cheese"}});
    // This removes the rows and columns made in SetUp, so the columns have to be added again
    // before the model is attached.
    list->ClearList();
    list->AddColumn("Code", 0.3);
    list->AddColumn("Description", 0.7);
    // Column 0 of the list is column 1 of the model, so List(0, 0) gives "  20" and not "20". Only
    // the two added columns exist, and asking for a third gives an empty text.
    list->SetModel(&rows, 1);
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->List(0, 0), "  20");
    EXPECT_EQ(list->List(0, 1), "Bread");
    EXPECT_EQ(list->List(0, 2), "");
    EXPECT_FALSE(list->List(0, 0, "written")) << "the caller's rows are read only";
    // The headings come from AddColumn, not from the caller's model.
    EXPECT_EQ(list->ModelView->model()->headerData(1, Qt::Horizontal).toString(), "Description");
    driver = [this](QDialog&) {
        EXPECT_TRUE(list->ModelView->isVisible());
        EXPECT_FALSE(list->ListView1->isVisible());
        list->HeaderClick(0);  // descending: 30, 20, 10
        // The index is taken from the view's own model, so row 2 means the third row as shown,
        // which is 10 after the sort.
        test::KeyToRow(*list->ModelView, list->ModelView->model()->index(2, 0));
        test::Press(*list, Qt::Key_Return);
    };
    const int row = list->ShowModal();
    EXPECT_EQ(row, 2);
    EXPECT_EQ(list->List(row, 0), "  10");
    EXPECT_EQ(list->List(row, 1), "Apples");

    // A row the caller adds shows where the sort puts it; the list lets the model go.
    rows.InsertRow(0, {"25", "  25", "Butter"});
    // Butter went in as the model's first row, but in descending order it stands between 30 and
    // 20, at index 1.
    EXPECT_EQ(list->List(1, 1), "Butter");
    // `rows` is gone when this test ends, before the fixture's list is, so the list has to let go
    // of it here.
    list->ClearList();
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_TRUE(list->List(0, 0, "written") == false) << "no column yet";
}

TEST_F(PickListTest, CancelAfterChoosingChoosesNothingAndTheNextShowingStartsAfresh) {
    driver = [this](QDialog&) {
        ClickRow(0);
        QTest::mouseClick(list->CancelButton, Qt::LeftButton);
    };
    EXPECT_EQ(list->ShowModal(), -1);
    // The cancel also wipes the row that was clicked, so a caller asking ChosenRow afterwards
    // doesn't find a choice the user took back.
    EXPECT_EQ(list->ChosenRow(), -1);

    // OK alone, without a click in this showing: a pick left over from the cancelled showing would
    // come back as 0.
    driver = [this](QDialog&) { QTest::mouseClick(list->OKButton, Qt::LeftButton); };
    EXPECT_EQ(list->ShowModal(), -1) << "nothing chosen in this showing";
    EXPECT_EQ(list->RowCount(), 3) << "the rows stay until the next ClearList";
}

TEST_F(PickListTest, TheButtonsTakeTheLanguageTextsAndHideWithoutOne) {
    EXPECT_EQ(list->OKButton->text(), QStringLiteral("Select"));
    // The file is written before `other` is made and gives a text for Cancel only. Without any
    // file the OK button has its built-in text; with a file that lacks it, the button is hidden.
    test::WriteFile(gLangFile, "[List]\r\nCancel=Back\r\n");
    frmList other;
    // The list must be shown first, otherwise the OK button would count as invisible in any case.
    other.show();
    EXPECT_FALSE(other.OKButton->isVisible());
    EXPECT_EQ(other.CancelButton->text(), QStringLiteral("Back"));
}

class ServiceTest : public test::UiTest {
protected:
    // The prompt answered with `typed`, confirmed or closed.
    bool Ask(const QString& typed, bool confirm = true) {
        // The texts are captured by value, and what the prompt showed goes into static members, so
        // the driver needs no pointer to the fixture. Each call overwrites what the one before it
        // saw.
        driver = [typed, confirm](QDialog& d) {
            auto& prompt = static_cast<frmTextBox&>(d);
            captionSeen = prompt.windowTitle();
            test::ClickInto(*prompt.txtText);
            test::TypeText(ui::FromQt(typed));
            // displayText is what the user sees, the masking characters, whereas text() would give
            // the code itself.
            shownSeen = prompt.txtText->displayText();
            test::SaveScreenshot(prompt, "frmTextBox");
            if (confirm) {
                test::WalkKeyboard(prompt, prompt.cmdOK);  // ends with Return: OK
                return;
            }
            if (confirm) QTest::mouseClick(prompt.cmdOK, Qt::LeftButton);
        };
        return GestServicePsw(nullptr);
    }
    static inline QString captionSeen;
    static inline QString shownSeen;
};

TEST_F(ServiceTest, TheRightCodeSwitchesServiceModeOn) {
    // The length is given explicitly, so exactly six characters are typed, which the six asterisks
    // below match.
    EXPECT_TRUE(Ask(QString::fromLatin1(kServiceCode.data(), 6)));
    EXPECT_TRUE(ConfigLevel::Instance().ServiceMode());
    EXPECT_EQ(captionSeen, QStringLiteral("Service code"));
    EXPECT_EQ(shownSeen, QStringLiteral("******"));
    // This has to stop the test on failure, because the next lines read the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "Service mode is on.");
    // The low three bits of the style choose the buttons; the mask drops the rest, such as the
    // icon.
    EXPECT_EQ(boxes[0].style & 7, kMbOkOnly);
}

TEST_F(ServiceTest, AnyOtherAnswerSwitchesServiceModeOffEvenWhenItWasOn) {
    ConfigLevel::Instance().ServiceMode(true);
    // The rows try a different code, a trailing space, which is not trimmed away, an empty entry,
    // and a prompt closed without confirming.
    const struct {
        const char* typed;
        bool confirm;
    } cases[] = {{"123456", true}, {"270318 ", true}, {"", true}, {"270318", false}};
    for (const auto& c : cases) {
        // The mode is switched on again for each row, because the row before it left it off and
        // the check would then pass without anything having happened.
        ConfigLevel::Instance().ServiceMode(true);
        // The recorded boxes are emptied so that the comparison below sees this row's message
        // alone. A closed prompt gets the same message as a wrong code.
        boxes.clear();
        EXPECT_FALSE(Ask(QString::fromLatin1(c.typed), c.confirm)) << c.typed;
        EXPECT_FALSE(ConfigLevel::Instance().ServiceMode());
        EXPECT_EQ(Prompts(), std::vector<std::string>{"Wrong service code: service mode is off."});
    }
}

}  // namespace
}  // namespace corvadet::ui

// The range dialog: its captions, the bounds it gives back, and the bounds it
// refuses because they would split the command they go into.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/core/frmrange.h"
#include "ui/core/qtext.h"
#include "ui/support/keyboard.h"
#include "ui/support/screenshot.h"
#include "ui/support/typing.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::ui {
namespace {

// Most cases run the range dialog through AskRange() with a driver acting as the user; the refusal
// and the screenshot build a frmRange themselves, to read its fields afterwards. Answer() only
// stores the driver: the AskRange() call after it sets it going, and what the driver saw comes
// back in the fixture's members. So Answer() goes before AskRange(), and the checks after it.
class RangeTest : public test::UiTest {
protected:
    // Types `from` and `to` over the defaults and presses OK (or Cancel).
    void Answer(const QString& from, const QString& to, bool ok) {
        // The driver runs after Answer() has returned, so the texts and `ok` are captured by
        // value; references to the parameters would dangle by then.
        driver = [=, this](QDialog& d) {
            // The cast is unchecked: this driver may only be in place while the dialog run is a
            // frmRange.
            auto& dialog = static_cast<frmRange&>(d);
            // Title and lower bound are read before anything is typed, so shownFrom is the default
            // the dialog opened with, not `from`.
            shownFrom = FromQt(dialog.txtFrom->text());
            caption = FromQt(dialog.windowTitle());
            test::ReplaceText(*dialog.txtFrom, FromQt(from));
            test::ReplaceText(*dialog.txtTo, FromQt(to));
            QTest::mouseClick(ok ? dialog.cmdOk : dialog.cmdCancel, Qt::LeftButton);
            stillOpen = dialog.isVisible();
        };
    }
    std::string shownFrom;
    std::string caption;
    bool stillOpen = false;
};

TEST_F(RangeTest, TheCaptionComesFromTheTokenOrTheCaller) {
    struct Case {
        std::string token;
        std::string caption;
        std::string expected;
    };
    // With an empty caption the token decides the title; the two "*q" cases share a token and
    // differ in title, so there it is the caller's text that counts.
    for (const Case& c : {Case{"*B", "", "PLU report"}, Case{"*K", "", "PLU period report"},
                          Case{"*q", "Customer groups", "Customer groups"}, Case{"*q", "Customers", "Customers"}}) {
        Answer("1", "2", false);
        std::string first = "1";
        std::string last = "9";
        EXPECT_FALSE(AskRange(nullptr, c.token, first, last, c.caption));
        EXPECT_EQ(caption, c.expected) << c.token;
        EXPECT_EQ(shownFrom, "1");
    }
}

TEST_F(RangeTest, OkGivesTheTrimmedBoundsAndABlankForAnEmptyOne) {
    struct Case {
        QString from, to;
        std::string first, last;
    };
    // "  12 34 " loses its outer blanks and keeps the inner one, and an empty box comes back as "
    // ", not as "". "abc" and 9 to 1 pass: OK asks neither for digits nor for ascending order.
    for (const Case& c : {Case{"", "  12 34 ", " ", "12 34"}, Case{" 7", "", "7", " "},
                          Case{"abc", "5", "abc", "5"}, Case{"9", "1", "9", "1"}}) {
        Answer(c.from, c.to, true);
        // These defaults differ from the expected bounds in each case, so a bound left unwritten
        // fails the check.
        std::string first = "1";
        std::string last = "999999999999";
        EXPECT_TRUE(AskRange(nullptr, "*B", first, last, ""));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(RangeTest, CancelKeepsTheDefaults) {
    Answer("5", "6", false);
    std::string first = "1";
    std::string last = "99";
    EXPECT_FALSE(AskRange(nullptr, "*K", first, last, ""));
    EXPECT_EQ(first, "1");
    EXPECT_EQ(last, "99");
}

TEST_F(RangeTest, ABoundThatWouldSplitTheCommandIsRefusedAndTheDialogStaysOpen) {
    for (const QString& bad : {QStringLiteral("1;#Z"), QStringLiteral("1:5")}) {
        boxes.clear();
        // Built here rather than through AskRange(), because bOk and strTo are read after the
        // refused click, with the dialog still open.
        frmRange dialog;
        dialog.strFrom = "1";
        dialog.strTo = "9";
        dialog.Load();
        dialog.show();
        dialog.txtTo->setText(bad);
        QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.bOk);
        // The box holds the bad text, yet strTo is still "9": a refused OK writes nothing back.
        EXPECT_EQ(dialog.strTo, "9");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "Value out of range - check the range");
    }
}

TEST_F(RangeTest, Screenshot) {
    frmRange dialog;
    dialog.strToken = "*B";
    dialog.strFrom = "1";
    dialog.strTo = "999999999999";
    dialog.Load();
    dialog.show();
    EXPECT_EQ(dialog.Label1[0]->text(), "&From");
    // The buddy is what makes Alt+F, from the "&" in "&From", land in the text box.
    EXPECT_EQ(dialog.Label1[0]->buddy(), dialog.txtFrom);
    EXPECT_FALSE(test::SaveScreenshot(dialog, "frmRange").empty());
    test::WalkKeyboard(dialog, dialog.cmdOk);
    EXPECT_TRUE(dialog.bOk) << "Return is OK";
}

}  // namespace
}  // namespace corvadet::ui

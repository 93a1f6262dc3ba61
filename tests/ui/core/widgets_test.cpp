// What every window uses at the widget boundary: the text conversion, twips,
// captions, the common font, the message box and the modal-dialog seam.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/uihost.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/msgbox.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"
#include "ui/support/typing.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::ui {
namespace {

// Small checks of the helpers that stand between the program's byte strings and Qt's widgets:
// texts are converted and captions set, then read back from real widgets. The font cases work on
// stored settings and setup.ini, so they start from a cleared setting. Message boxes and dialogs
// block their caller, so the answer has to be arranged before the call: by a queued timer for the
// real box, or by an answerer or driver that is taken out again afterwards.
TEST(TextConversion, EveryByteComesBackAsItWas) {
    for (int b = 0; b < 256; ++b) {
        // Built by length, so byte 0 gives a string of one character; from a C string it would be
        // empty.
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(FromQt(ToQt(byte)), byte) << "byte " << b;
    }
}

TEST(TextConversion, TheCodePageMapsItsOwnCharacters) {
    // Latin-1 has a control character at 0x80, where this code page has the euro sign, so a plain
    // Latin-1 conversion fails here.
    EXPECT_EQ(ToQt("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(ToQt("Caf\xE9 \x93x\x94"), QStringLiteral("Caf\u00E9 \u201Cx\u201D"));
    EXPECT_EQ(FromQt(QStringLiteral("\u20AC 5 \u00E8")), "\x80 5 \xE8");
    // Characters the code page lacks, one "?" each, also beyond the 16-bit range.
    EXPECT_EQ(FromQt(QStringLiteral("a\u2603b")), "a?b");
    EXPECT_EQ(FromQt(QString::fromUcs4(U"x\U0001F600y")), "x?y");
}

TEST(Twips, FifteenToAPixel) {
    EXPECT_EQ(Px(15), 1);
    // Rounded to the nearest pixel: 7/15 is below a half and gives 0, 8/15 is above it and gives
    // 1.
    EXPECT_EQ(Px(7), 0);
    EXPECT_EQ(Px(8), 1);
    EXPECT_EQ(Px(12300), 820);
    EXPECT_EQ(Px(-45), -3);
    EXPECT_EQ(Twips(820), 12300);
}

TEST(Captions, ALabelShowsItsMnemonicMarksAsAButtonWould) {
    const struct {
        const char* caption;
        // In "&&&x" the first two marks make one "&" and the third marks the x and goes, leaving
        // "&x". A single mark at the end has no letter to mark and is dropped.
        const char* shown;
    } cases[] = {{"&Save", "Save"}, {"A && B", "A & B"}, {"&&&x", "&x"}, {"End&", "End"}, {"plain", "plain"}};
    for (const auto& c : cases) EXPECT_EQ(LabelText(QString::fromLatin1(c.caption)), QString::fromLatin1(c.shown));
}

TEST(Captions, AnEmptyTextHidesTheControlAndKeepsItsCaption) {
    QWidget window;
    auto* label = new QLabel(QStringLiteral("design"), &window);
    auto* button = new QPushButton(QStringLiteral("design"), &window);
    QAction action(QStringLiteral("design"));
    // A child of a window not yet shown reports itself invisible, so the window is shown before
    // visibility is checked.
    window.show();

    // A label without a buddy would draw its "&" as it stands, so its marks are resolved in the
    // text; buttons and actions keep theirs, as Qt turns them into mnemonics.
    SetCaption(*label, "Caf\xE9 && &bar");
    SetCaption(*button, "&Load");
    SetCaption(action, "E&xit");
    EXPECT_EQ(label->text(), QStringLiteral("Caf\u00E9 & bar"));
    EXPECT_EQ(button->text(), QStringLiteral("&Load"));
    EXPECT_EQ(action.text(), QStringLiteral("E&xit"));
    EXPECT_TRUE(label->isVisible() && button->isVisible() && action.isVisible());

    SetCaption(*label, "");
    SetCaption(*button, "");
    SetCaption(action, "");
    // Joined with "or", so one control still showing is enough to fail.
    EXPECT_FALSE(label->isVisible() || button->isVisible() || action.isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Caf\u00E9 & bar"));
    EXPECT_EQ(button->text(), QStringLiteral("&Load"));
}

class CaptionsByName : public test::UiTest {};

TEST_F(CaptionsByName, EachNamedControlTakesTheTextOfItsNameAndAnEmptyOneHidesOnlyWhenAsked) {
    // The keys are the controls' object names. cmdNone has no line here, so its text comes out
    // empty.
    test::WriteFile(gLangFile, "[Win]\r\nlblName=&Name\r\ncmdGo=&Go\r\nFrame1=Options\r\n");
    // Each pass builds a new window, so a control blanked or hidden in one does not carry over to
    // the next.
    for (const bool hideEmpty : {false, true}) {
        QWidget window;
        auto* frame = new QGroupBox(&window);
        frame->setObjectName(QStringLiteral("Frame1"));
        // The label's parent is the frame, not the window: the captions must reach nested controls
        // too.
        auto* label = new QLabel(frame);
        label->setObjectName(QStringLiteral("lblName"));
        auto* go = new QPushButton(&window);
        go->setObjectName(QStringLiteral("cmdGo"));
        auto* empty = new QPushButton(QStringLiteral("design"), &window);
        empty->setObjectName(QStringLiteral("cmdNone"));
        auto* unnamed = new QPushButton(QStringLiteral("design"), &window);
        window.show();

        SetCaptionsByName(window, "Win", hideEmpty);
        EXPECT_EQ(frame->title(), QStringLiteral("Options"));
        EXPECT_EQ(label->text(), QStringLiteral("Name"));
        EXPECT_EQ(go->text(), QStringLiteral("&Go"));
        EXPECT_EQ(unnamed->text(), QStringLiteral("design"));
        // When asked to hide, the button goes and keeps "design"; otherwise it stays visible with
        // its text blanked.
        EXPECT_EQ(empty->isVisible(), !hideEmpty) << hideEmpty;
        EXPECT_EQ(empty->text(), hideEmpty ? QStringLiteral("design") : QString()) << hideEmpty;
    }
}

class AppearanceTest : public test::UiTest {
protected:
    // A font name stored by another case would win over setup.ini and the design, so it is removed
    // before each one.
    void SetUp() override {
        UiTest::SetUp();
        QSettings settings;
        settings.remove(QStringLiteral("Settings/Font"));
    }
};

TEST_F(AppearanceTest, TheFontNameComesFromTheUserThenSetupIniThenTheDesign) {
    EXPECT_EQ(AppearanceFontName(), QStringLiteral("MS Sans Serif"));

    ResetAppearance();
    test::WriteFile(gSetupIni, "[Appearance]\r\nDefaultFont=DejaVu Serif\r\n");
    EXPECT_EQ(AppearanceFontName(), QStringLiteral("DejaVu Serif"));

    // The setup.ini line is still there, so this shows the user's setting winning over it, not
    // merely standing in for it.
    QSettings().setValue(QStringLiteral("Settings/Font"), QStringLiteral("DejaVu Sans Mono"));
    ResetAppearance();
    EXPECT_EQ(AppearanceFontName(), QStringLiteral("DejaVu Sans Mono"));
}

TEST_F(AppearanceTest, TheChosenNameIsStoredForTheNextRun) {
    SetAppearanceFontName(QStringLiteral("DejaVu Serif"));
    StoreAppearanceFont();
    EXPECT_EQ(QSettings().value(QStringLiteral("Settings/Font")).toString(), QStringLiteral("DejaVu Serif"));
}

TEST_F(AppearanceTest, AWindowAndItsOwnControlsTakeTheFontButNotAnotherWindowsControls) {
    SetAppearanceFontName(QStringLiteral("DejaVu Serif"));
    QWidget window;
    // Only the weight is changed here, to show that the window's font replaces the family and
    // leaves the bold.
    auto* bold = new QLabel(&window);
    QFont boldFont = bold->font();
    boldFont.setBold(true);
    bold->setFont(boldFont);
    auto* area = new QMdiArea(&window);
    auto* child = new QLabel;
    QFont childFont = child->font();
    // A family set on the label itself is not inherited from the window, so a change seen below
    // could only come from SetAppearance() reaching into the subwindow.
    childFont.setFamily(QStringLiteral("DejaVu Sans Mono"));
    child->setFont(childFont);
    area->addSubWindow(child);

    SetAppearance(window, 4);
    EXPECT_EQ(window.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(bold->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(bold->font().bold());
    EXPECT_EQ(child->font().family(), QStringLiteral("DejaVu Sans Mono"));

    QWidget untouched;
    SetAppearance(untouched, kAppearanceKeepFont);
    // Qt sets this attribute when a widget is given a font of its own; clear, it shows that none
    // was set, not even an equal one.
    EXPECT_FALSE(untouched.testAttribute(Qt::WA_SetFont));
}

// The real box, answered by pressing its keys and buttons.
int AnswerRealBox(int style, const std::function<void(QMessageBox&)>& press) {
    // ShowMsgBox() returns only once the box is answered, so the press is queued first and runs
    // from the box's own event loop. `press` is copied into the lambda.
    QTimer::singleShot(0, [press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, before the null box is used.
        ASSERT_NE(box, nullptr);
        // The keys come once the box is up and has the keyboard.
        box->activateWindow();
        if (!QTest::qWaitForWindowActive(box)) ADD_FAILURE() << "the box never became active";
        press(*box);
    });
    return ShowMsgBox(nullptr, "Unlock?", style, "Closing");
}

TEST(MessageBox, TheButtonChosenIsTheAnswer) {
    EXPECT_EQ(AnswerRealBox(kMbYesNo | kMbQuestion, [](QMessageBox& box) {
                  EXPECT_EQ(box.text(), QStringLiteral("Unlock?"));
                  EXPECT_EQ(box.windowTitle(), QStringLiteral("Closing"));
                  EXPECT_EQ(box.icon(), QMessageBox::Question);
                  box.button(QMessageBox::No)->click();
              }),
              kMbResNo);
    EXPECT_EQ(AnswerRealBox(kMbAbortRetryIgnore, [](QMessageBox& box) { box.button(QMessageBox::Retry)->click(); }),
              kMbResRetry);
    // Closed without a button: its Cancel.
    EXPECT_EQ(AnswerRealBox(kMbYesNoCancel, [](QMessageBox&) { test::TypeKey(Qt::Key_Escape); }),
              kMbResCancel);
    // The second button is the default one.
    EXPECT_EQ(AnswerRealBox(kMbYesNo + 256, [](QMessageBox&) { test::TypeKey(Qt::Key_Return); }),
              kMbResNo);
}

TEST(MessageBox, AnAnswererRepliesInPlaceOfTheUser) {
    MsgBoxRequest seen;
    SetMsgBoxAnswerer([&](const MsgBoxRequest& box) {
        seen = box;
        return static_cast<int>(kMbResYes);
    });
    EXPECT_EQ(ShowMsgBox(nullptr, "Save?", kMbYesNo | kMbQuestion, "Changes"), kMbResYes);
    // The answerer holds `seen` by reference and would also answer later boxes, so it is taken out
    // before the test ends.
    SetMsgBoxAnswerer({});
    EXPECT_EQ(seen.prompt, "Save?");
    EXPECT_EQ(seen.style, kMbYesNo | kMbQuestion);
    EXPECT_EQ(seen.title, "Changes");
}

TEST(Modal, ADialogTheDriverLeavesOpenIsClosedAsCancelled) {
    QDialog dialog;
    bool shownToDriver = false;
    SetModalDriver([&](QDialog& d) { shownToDriver = d.isVisible(); });
    // The driver returns without ending the dialog, so RunModal() must close it itself instead of
    // waiting for a user.
    EXPECT_EQ(RunModal(dialog), QDialog::Rejected);
    EXPECT_TRUE(shownToDriver);
    EXPECT_FALSE(dialog.isVisible());

    SetModalDriver([](QDialog& d) { d.accept(); });
    // The same dialog runs a second time: the earlier Rejected must not stick.
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    // The driver outlives the call that set it, and would otherwise go on answering dialogs in
    // later tests.
    SetModalDriver({});
}

}  // namespace
}  // namespace corvadet::ui

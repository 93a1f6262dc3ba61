// The transfer window in the main window: the entries it lists, exactly; the
// end of a run with and without something to read; Abort; the navigator and
// the focus while it exists.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/formkeys.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "support/tempdir.h"
#include "ui/core/qtext.h"
#include "ui/main/frmdocument.h"
#include "ui/main/frmprogress.h"
#include "ui/main/main_fixture.h"
#include "ui/support/keyboard.h"
#include "ui/support/screenshot.h"

namespace corvadet::ui {
namespace {

class ProgressTest : public test::MainWindowTest {
protected:
    // The box as the user sees it: one line break for each CR LF.
    static std::string Shown(const frmProgress& window, int box) {
        // toPlainText separates paragraphs with a single "\n", so this result compares with
        // Lines() of the expected text, not with the CR LF text that Text() gives.
        return FromQt(window.txtMessage[static_cast<std::size_t>(box)]->toPlainText());
    }
    // Works on its own copy, so the expected text of a case keeps its CR LF for the comparison
    // with Text().
    static std::string Lines(std::string text) {
        // The search goes on from the replaced place, which finds pairs that follow each other:
        // "One\r\n\r\nTwo" matches at 3 and becomes "One\n\r\nTwo", then matches at 4 and becomes
        // "One\n\nTwo".
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.replace(at, 2, "\n");
        return text;
    }
};

// Each case runs on a new window, because only an empty box shows that the first entry has no
// blank line in front.
TEST_F(ProgressTest, EntriesAreLaidOutExactly) {
    Open(test::kVortenaPlus);
    struct Call {
        bool error;
        std::string text;
        bool withRegister;
    };
    const struct Case {
        const char* name;
        std::string command;  // the command the wait display shows
        std::vector<Call> calls;
        std::string errors;
        std::string messages;
    } cases[] = {
        {"the first entry has no blank line in front", "", {{false, "Sending departments", false}}, "",
         "Sending departments"},
        {"later entries follow a blank line", "",
         {{false, "One", false}, {false, "Two", true}, {false, "Three", false}}, "",
         "One\r\n\r\nRegister 3\r\nTwo\r\n\r\nThree"},
        {"withRegister False: the text alone", "*2;+4;*F;*3; (Department send)", {{true, "No answer", false}},
         "No answer", ""},
        {"an error with the command shown", "*2;+4;*F;*3; (Department send)", {{true, "No answer", true}},
         "Register 3\r\nCommand *2;+4;*F;*3; (Department send)\r\nNo answer", ""},
        {"an error while no command is shown: no empty command line", "", {{true, "No answer", true}},
         "Register 3\r\nNo answer", ""},
        {"each box has its own first entry", "",
         {{true, "E1", false}, {false, "M1", false}, {true, "E2", false}}, "E1\r\n\r\nE2", "M1"},
    };
    for (const Case& c : cases) {
        frmProgress& window = gfrmProgress();
        // The register and the command must be on display before the entries are added: an entry
        // with withRegister takes its "Register 3" and, for an error, its command line from there.
        window.ShowWaitValues("3", "1/1", c.command, "0.0");
        for (const Call& call : c.calls) {
            if (call.error) {
                Ui().AddError(call.text, call.withRegister);
            } else {
                Ui().AddMessage(call.text, call.withRegister);
            }
            // Checked after each entry and not once at the end, since the last case goes from
            // errors to messages and back to errors.
            EXPECT_EQ(window.tbsMessagges->currentIndex(), call.error ? frmProgress::kErrors : frmProgress::kMessages)
                << c.name << ": the tab of the entry comes forward";
        }
        EXPECT_EQ(window.Text(frmProgress::kErrors), c.errors) << c.name;
        EXPECT_EQ(window.Text(frmProgress::kMessages), c.messages) << c.name;
        EXPECT_EQ(Shown(window, frmProgress::kErrors), Lines(c.errors)) << c.name;
        EXPECT_EQ(Shown(window, frmProgress::kMessages), Lines(c.messages)) << c.name;
        // Without the unload the next case would append to these boxes and its first entry would
        // get a blank line. The reference is not to be used after it.
        window.UnloadWindow();
        EXPECT_EQ(ProgressLoaded(), nullptr) << c.name << ": the next use makes a new window";
    }
}

TEST_F(ProgressTest, TheFirstUseShowsItInTheMiddleWithTheNavigatorDisabled) {
    Open(test::kVortenaPlus);
    EXPECT_EQ(ProgressLoaded(), nullptr);
    Ui().AddMessage("Sending departments", false);
    frmProgress* window = ProgressLoaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Transfer"));
    EXPECT_EQ(window->Cassa->text(), QStringLiteral("Register"));
    EXPECT_EQ(window->tbsMessagges->tabText(frmProgress::kErrors), QStringLiteral("Errors"));
    EXPECT_EQ(window->tbsMessagges->tabText(frmProgress::kMessages), QStringLiteral("Messages"));
    EXPECT_TRUE(window->cmdCancel->isEnabled());
    EXPECT_FALSE(window->cmdHide->isEnabled());
    ASSERT_NE(window->SubWindow(), nullptr) << "a child window of the main window";
    EXPECT_TRUE(window->SubWindow()->isVisible());
    const QRect frame = window->SubWindow()->geometry();
    // The tolerance takes up integer rounding: a frame 400 wide at x 200 ends at 599, so its
    // center is 399 and not 400.
    EXPECT_NEAR(frame.center().x(), Main().width() / 2, 2);
    EXPECT_NEAR(frame.center().y(), Main().height() / 2, 2);
    EXPECT_FALSE(gfrmDocument->isEnabled());

    // The error gives the user something to read, so the end of the run in the next line keeps the
    // window and enables Hide. With empty boxes the window would be gone and the pointer with it.
    Ui().AddError("No answer", false);
    Ui().ClearShowWait(true);
    QTest::mouseClick(window->cmdHide, Qt::LeftButton);
    EXPECT_EQ(ProgressLoaded(), nullptr);
    EXPECT_TRUE(gfrmDocument->isEnabled()) << "enabled again once it is gone";
}

TEST_F(ProgressTest, TheEndOfTheRunKeepsItOnlyWhileThereIsSomethingToRead) {
    Open(test::kVortenaPlus);
    const struct Case {
        const char* name;
        bool interactive;
        bool error;
        bool message;
        bool kept;
    } cases[] = {
        {"an error to read", true, true, false, true},
        {"a message to read", true, false, true, true},
        {"nothing to read", true, false, false, false},
        {"a batch run, errors or not", false, true, true, false},
    };
    for (const Case& c : cases) {
        // Set before the window exists and before any entry, so the whole run of the case is
        // interactive or batch. In batch mode even an error does not keep the window.
        gbInteractive = c.interactive;
        frmProgress& window = gfrmProgress();
        if (c.error) Ui().AddError("No answer", true);
        if (c.message) Ui().AddMessage("Sent", true);
        // May destroy the window, so the reference is used again only after ProgressLoaded() has
        // shown that it was kept.
        window.Hide_Request();
        ASSERT_EQ(ProgressLoaded() != nullptr, c.kept) << c.name;
        if (!c.kept) continue;
        EXPECT_TRUE(window.cmdHide->isEnabled()) << c.name;
        EXPECT_FALSE(window.cmdCancel->isEnabled()) << c.name;
        EXPECT_FALSE(gfrmDocument->isEnabled()) << c.name;
        // Also clears the way for the next case, which has to begin without a window and without
        // old entries.
        QTest::mouseClick(window.cmdHide, Qt::LeftButton);
        EXPECT_EQ(ProgressLoaded(), nullptr) << c.name;
    }
    gbInteractive = true;
}

TEST_F(ProgressTest, AbortStopsTheRunOnceAndSaysSo) {
    Open(test::kVortenaPlus);
    frmProgress& window = gfrmProgress();
    // Register 2 returns in the message of the abort. The command is on display too, but a
    // message, unlike an error, carries no command line.
    window.ShowWaitValues("2", "1/3", "*2;+4;*F;*3;", "1.0");
    QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(gLink.bAbort);
    EXPECT_FALSE(window.cmdCancel->isEnabled());
    EXPECT_EQ(window.Text(frmProgress::kMessages), "Register 2\r\nStopped by the user.");
    EXPECT_EQ(window.tbsMessagges->currentIndex(), frmProgress::kMessages);

    // The flag is cleared by hand so that a second press which still worked would be seen setting
    // it again, and would add a second message.
    gLink.bAbort = false;
    QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(gLink.bAbort) << "a second press is not possible";
    EXPECT_EQ(window.Text(frmProgress::kMessages), "Register 2\r\nStopped by the user.");
}

TEST_F(ProgressTest, AnAbortInABatchRunIsLogged) {
    Open(test::kVortenaPlus);
    gbInteractive = false;
    // The log goes to a file in the folder of the test, so the entry found there can only come
    // from this abort.
    gLogErrFile = dir_ / "err.log";
    QTest::mouseClick(gfrmProgress().cmdCancel, Qt::LeftButton);
    EXPECT_NE(test::ReadFile(gLogErrFile).find(" [006]"), std::string::npos);
    gbInteractive = true;
}

TEST_F(ProgressTest, ItTakesTheFocusBackFromAnotherChildWindow) {
    Open(test::kVortenaPlus);
    frmProgress& window = gfrmProgress();
    // The navigator is activated while the transfer window exists. The active window is read
    // straight after the call, with no events processed in between, so the focus must already have
    // come back by then.
    Main().mdiArea->setActiveSubWindow(gfrmDocument->SubWindow());
    EXPECT_EQ(Main().mdiArea->activeSubWindow(), window.SubWindow());
    SelectFormKey(K_FRMREPARTI);
    // Makes sure that an editor did open. Otherwise the check after it would pass with nothing
    // having competed for the focus.
    ASSERT_NE(FormShown(), nullptr);
    EXPECT_EQ(Main().mdiArea->activeSubWindow(), window.SubWindow()) << "an editor opened meanwhile";
}

TEST_F(ProgressTest, TheEndOfTheProgramClosesIt) {
    Open(test::kVortenaPlus);
    // An error and then the end of the run give a window that waits for the user. Closing the
    // forms must remove it without a press of Hide.
    Ui().AddError("No answer", true);
    Ui().ClearShowWait(true);
    ASSERT_NE(ProgressLoaded(), nullptr) << "kept for reading";
    Ui().CloseForms();
    EXPECT_EQ(ProgressLoaded(), nullptr);
}

TEST_F(ProgressTest, TheKeyboardNeverAbortsEscapeHidesOnceTheRunIsOver) {
    Open(test::kVortenaPlus);
    frmProgress& window = gfrmProgress();
    // A command, a message and two errors fill both boxes for the picture, and the same window
    // then serves for the keyboard while the run is still going on.
    window.ShowWaitValues("1", "2/3", "*2;+4;&L1:250;#H;*3; (Department load)", "3.4");
    Ui().AddMessage("Sending departments", false);
    Ui().AddError("No answer from the register", true);
    Ui().AddError("Bad checksum", true);
    EXPECT_FALSE(test::SaveScreenshot(*window.SubWindow(), "frmProgress").empty());
    test::WalkKeyboard(window, nullptr);
    test::Press(window, Qt::Key_Escape);
    EXPECT_FALSE(gLink.bAbort) << "Escape is no Abort";
    // Compares the address, so a window closed by Escape and made anew would not pass for the one
    // that stayed.
    EXPECT_EQ(ProgressLoaded(), &window);

    Ui().ClearShowWait(true);  // the run is over, something to read
    ASSERT_TRUE(window.cmdHide->isEnabled());
    test::Press(window, Qt::Key_Escape);
    EXPECT_EQ(ProgressLoaded(), nullptr) << "hidden as by Hide";
}

}  // namespace
}  // namespace corvadet::ui

// The logo window: the picture converted for the model and the icon command
// queued after the user's yes, the delete command, the refusals, the size
// caption of each model and the file dialog.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"
#include "ui/core/qtext.h"
#include "ui/main/frmdocument.h"
#include "ui/options/forms.h"
#include "ui/options/frmgesticone.h"
#include "ui/support/run_end.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"
#include "frmgesticone_bitmap.h"

namespace corvadet::ui {
namespace frmgesticone_test {

// Drives the logo window as a user would: it types an icon number and a file path, clicks, and
// answers the question box from replies. It then checks what the click left behind: Bitmap.bin in
// the selected register's folder, the command queue and gLink.bIcoSendReq. Open comes before any
// typing, since it brings up the main window and the form. Replies and the dialog driver are set
// before the click that needs them, because boxes and dialogs are answered while the click is
// still running. A test that queues more than once ends the run with test::EndRun in between.
class GestIconeTest : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterOptionForms();
        test::WriteFile(dir_ / "logo.bmp", test::MonoBitmap(432, 187, 0xFF));
    }

    // Events run once after the form opens, so a greeting window that comes up is ended here and
    // not in the middle of a test. The main window is then activated and waited for, because Qt
    // gives keyboard focus only inside the active window.
    frmGestIcone& Open() {
        OpenMain();
        frmGestIcone& w = OpenForm<frmGestIcone>(K_FRMGESTICONE);
        QApplication::processEvents();
        if (HelloWindow() != nullptr) HelloWindow()->cmdEnd_Click();
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        return w;
    }

    static void Type(QLineEdit& box, const std::string& text) { test::ReplaceText(box, text); }
    static void Click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    std::string Logo() const { return dir_ / "logo.bmp"; }
    static std::string Bin() { return test::ReadFile(Selected() / "Bitmap.bin"); }
};

TEST_F(GestIconeTest, SendConvertsThenQueuesTheIconCommandForTheSlot) {
    frmGestIcone& w = Open();
    EXPECT_EQ(FromQt(w.txtNumIco->text()), "21");
    EXPECT_FALSE(w.cmdLoad->isVisible());
    EXPECT_FALSE(w.cmdSave->isVisible());
    // The digit after #u is the icon number less 21: 21 gives #u0 and 26 gives #u5, the two ends
    // of the accepted range.
    struct Case {
        const char* icon;
        const char* templ;
    } cases[] = {{"21", "*2;+4;#u0;*3;"}, {"26", "*2;+4;#u5;*3;"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        gLink.bIcoSendReq = false;  // the file went out: the run is over
        test::EndRun(w);
        // Without this the second case could pass on the file the first one converted. In the
        // first round there may be nothing to remove, which is no error.
        std::filesystem::remove(Selected() / "Bitmap.bin");
        Type(*w.txtNumIco, c.icon);
        Type(*w.txtFileIco, Logo());
        replies = {kMbResYes};
        Click(*w.cmdSend);
        EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{c.templ, 1, 2.5}}));
        EXPECT_TRUE(gLink.bIcoSendReq);
        // 432 pixels are 54 bytes a row, and 54 x 187 = 10098: the bitmap's padding to 56 bytes is
        // gone. White is 0xFF in the bitmap and 0 in the converted file.
        EXPECT_EQ(Bin(), std::string(10098, '\0'));
        EXPECT_EQ(gstrLogoBinFile, Selected() / "Bitmap.bin");
    }
}

// These refusals are silent, with no box at all, unlike a file that is there but cannot be
// converted. 20 and 27 lie just outside the range, and a path of blanks counts as no file.
TEST_F(GestIconeTest, AnIconOutsideTheSlotsOrNoFileConvertsAndQueuesNothing) {
    frmGestIcone& w = Open();
    struct Case {
        const char* icon;
        std::string file;
    } cases[] = {{"20", Logo()}, {"27", Logo()}, {"21", ""}, {"21", "   "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " <" + c.file + ">");
        Type(*w.txtNumIco, c.icon);
        Type(*w.txtFileIco, c.file);
        Click(*w.cmdSend);
        EXPECT_TRUE(Queued().empty());
        EXPECT_TRUE(boxes.empty());
        EXPECT_FALSE(std::filesystem::exists(Selected() / "Bitmap.bin"));
        EXPECT_FALSE(gLink.bIcoSendReq);
    }
}

TEST_F(GestIconeTest, TheQuestionNamesTheFileAndTheRegistersAndNoSendsNothing) {
    // Index 3 joins the fixture's registers 0 and 1. The question counts from 1 and puts a comma
    // after each number, hence <1,2,4,>.
    Configure(3, true);
    frmGestIcone& w = Open();
    // Old content of another length shows whether the conversion had already replaced it when the
    // answer was no.
    test::WriteFile(Selected() / "Bitmap.bin", "old");
    Type(*w.txtFileIco, Logo());
    replies = {kMbResNo};
    Click(*w.cmdSend);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt,
              GetLangText("Msg", "65") + " <" + Logo() + "> " + GetLangText("Msg", "63") + " <1,2,4,>");
    EXPECT_EQ(boxes[0].title, GetLangText("Msg", "66"));
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(gLink.bIcoSendReq);
    EXPECT_EQ(Bin().size(), 10098u) << "converted before the question";
    // The run had made its first register current before the question.
    EXPECT_EQ(gnCassaAttiva, kSelected);
    // The folder has to go back together with the active register, or later writes would land in
    // another register's settings.
    EXPECT_EQ(gCassaDir, Selected());
    ExpectOtherFolderUntouched();
}

TEST_F(GestIconeTest, AFileThatIsNoMonochromeBitmapIsRefusedWithItsReason) {
    frmGestIcone& w = Open();
    test::WriteFile(Selected() / "Bitmap.bin", "old");
    test::WriteFile(dir_ / "photo.jpg", "\xFF\xD8\xFF\xE0 not a bitmap");
    // A valid picture with one header byte changed, so only that field can be the reason for the
    // refusal. The value found is appended to the message, as in " 24" for the depth.
    std::string colour = test::MonoBitmap(432, 187, 0xFF);
    colour[28] = 24;  // bits per pixel
    test::WriteFile(dir_ / "colour.bmp", colour);
    std::string packed = test::MonoBitmap(432, 187, 0xFF);
    packed[30] = 1;  // compressed
    test::WriteFile(dir_ / "packed.bmp", packed);
    const struct {
        const char* file;
        std::string reason;
    } cases[] = {
        {"photo.jpg", GetLangText("Errori", "LogoBmpNotBmp")},
        {"colour.bmp", GetLangText("Errori", "LogoBmpBits") + " 24"},
        {"packed.bmp", GetLangText("Errori", "LogoBmpCompr") + " 1"},
        {"missing.bmp", GetLangText("Errori", "LogoBmpUnread")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case expects exactly one box, so the one from the case before must go.
        boxes.clear();
        Type(*w.txtFileIco, (dir_ / c.file).string());
        Click(*w.cmdSend);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, GetLangText("Errori", "LogoBmpErr") + "\n" + c.reason);
        EXPECT_TRUE(Queued().empty());
        EXPECT_FALSE(gLink.bIcoSendReq);
        // A refused file leaves the earlier converted picture as it was: the checks come before
        // anything is written.
        EXPECT_EQ(Bin(), "old");
    }
}

TEST_F(GestIconeTest, AFullQueueTakesBackTheRequestForTheFile) {
    frmGestIcone& w = Open();
    Type(*w.txtFileIco, Logo());
    for (int i = 0; i < kCmdQueueSize; ++i) {
        std::string templ = "*2;+4;#y;*3;";
        // Each add must succeed, so that the queue is exactly full and the icon command is the
        // first one without room.
        ASSERT_TRUE(AddCmd(templ, 0, 2.5, ""));
    }
    replies = {kMbResYes};
    // A full queue is a run going on, which holds the window: its handler is
    // run as the click would.
    w.cmdSend_Click();
    // The one box is the question itself; the full queue adds no second one. The yes would have
    // left the request set, so it must be taken back when the command finds no room.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(gLink.bIcoSendReq);
    EXPECT_EQ(Queued().size(), static_cast<std::size_t>(kCmdQueueSize));
    EXPECT_EQ(gnCassaAttiva, kSelected);
}

TEST_F(GestIconeTest, DeleteAsksThenQueuesTheDeleteWithoutAnAnswerEvenForADisabledRegister) {
    frmGestIcone& w = Open();
    replies = {kMbResNo};
    Click(*w.cmdDel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "75"));
    EXPECT_EQ(boxes[0].title, GetLangText("Msg", "76"));
    EXPECT_TRUE(Queued().empty());

    // The delete names no slot, so its template is the same for any valid icon number. The middle
    // value is 0, where the icon send has 1.
    const std::vector<test::QueuedCmd> del = {{"*2;+4;#y;*3;", 0, 2.5}};
    replies = {kMbResYes};
    Click(*w.cmdDel);
    EXPECT_EQ(Queued(), del);

    // The selected register disabled, another one enabled: no question about it.
    test::EndRun(w);
    boxes.clear();
    gaCasse[kSelected].bEnabled = false;
    Configure(kOther, true);
    replies = {kMbResYes};
    Click(*w.cmdDel);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Queued(), del);

    test::EndRun(w);
    // The number is still checked although the command does not carry it. Whether a question came
    // up is not tested here, only that nothing is queued.
    Type(*w.txtNumIco, "27");
    replies = {kMbResYes};
    Click(*w.cmdDel);
    EXPECT_TRUE(Queued().empty()) << "an icon number outside 21 to 26";
}

TEST_F(GestIconeTest, TheSizeCaptionFollowsTheModel) {
    frmGestIcone& w = Open();
    struct Case {
        int model;
        const char* caption;  // "" : hidden
    } cases[] = {{3, "(Black&White BMP File  288   X   144 pixels)"},
                 {14, "(Black&White BMP File  576   X   187 pixels)"},
                 {113, "(Black&White BMP File  432   X   187 pixels)"},
                 {107, "(Black&White BMP File  384   X   187 pixels)"},
                 {12, ""}};
    // One window serves all models, and InitForm must redo the caption each time. Model 12 comes
    // last, after the label has been shown, so it passes only if InitForm hides it again.
    for (const Case& c : cases) {
        ConfigLevel::Instance().InitOffLine(c.model, "Z020036");
        w.InitForm();
        // isVisibleTo asks whether the label itself is hidden, whatever the state of the windows
        // around the form.
        EXPECT_EQ(w.lblBmpFormat->isVisibleTo(&w), *c.caption != '\0') << c.model;
        if (*c.caption != '\0') {
            EXPECT_EQ(FromQt(w.lblBmpFormat->text()), c.caption) << c.model;
        }
        EXPECT_FALSE(w.lblBmpFormat1->isVisibleTo(&w));
        EXPECT_FALSE(w.lblBmpFormat2->isVisibleTo(&w));
    }
}

TEST_F(GestIconeTest, TheFileDialogFillsThePathAndThePreviewAndACancelKeepsThem) {
    frmGestIcone& w = Open();
    driver = [&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        // Only Qt's own dialog can be driven through selectFile and accept; a native one would be
        // out of the test's reach.
        EXPECT_TRUE(files.testOption(QFileDialog::DontUseNativeDialog));
        files.selectFile(ToQt(Logo()));
        // accept is protected in QFileDialog but public in QDialog. The cast makes the call legal,
        // and as it is virtual the QFileDialog version still runs.
        static_cast<QDialog&>(files).accept();  // QFileDialog takes the path as its Open button does
    };
    Click(*w.cmdFileIco);
    EXPECT_EQ(FromQt(w.txtFileIco->text()), Logo());
    EXPECT_EQ(w.imgReceiptHead->pixmap().width(), 432);
    // The second dialog is cancelled with a path already in the box, which must survive.
    driver = [](QDialog& dialog) { dialog.reject(); };
    Click(*w.cmdFileIco);
    EXPECT_EQ(FromQt(w.txtFileIco->text()), Logo());
    Main().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
}

TEST_F(GestIconeTest, KeyboardAndPicture) {
    frmGestIcone& w = Open();
    driver = [&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(ToQt(Logo()));
        static_cast<QDialog&>(files).accept();  // QFileDialog takes the path as its Open button does
    };
    Click(*w.cmdFileIco);
    // The dialog took the activation with it. Without an active main window the keyboard walk and
    // the hasFocus check below would fail.
    Main().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
    Picture(w, "frmGestIcone");
    test::WalkKeyboard(w, nullptr);
    Click(*w.cmdConfForm);
    EXPECT_TRUE(gfrmDocument->tvwConfig->hasFocus());
}

}  // namespace frmgesticone_test
}  // namespace corvadet::ui

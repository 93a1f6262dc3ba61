// The main window: what its load leaves, the status bar and its clock, the
// wait display, the menus and what each entry does.
#include <QAction>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>

#include <string>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/linkrec.h"
#include "core/money.h"
#include "core/navigator.h"
#include "core/seriallog.h"
#include "core/status.h"
#include "link/cmdqueue.h"
#include "link/fake_port.h"
#include "link/port.h"
#include "platform/launch.h"
#include "ui/core/appearance.h"
#include "ui/core/qtext.h"
#include "ui/core/servicepsw.h"
#include "ui/core/textbox.h"
#include "ui/main/frmdocument.h"
#include "ui/main/main_fixture.h"
#include "ui/main/mainmenu.h"
#include "ui/main/frmphonebook.h"
#include "ui/support/screenshot.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace {

// Positions of the panels in the main window's sbPanels array. PanelText turns them straight into
// an index, so the numbers must keep following the order of that array.
enum Panel { kMessage = 0, kModem = 1, kSelected = 2, kActive = 3, kDate = 4, kTime = 5 };

// Seconds written with a point, as the wait display shows them under the
// locale the suite runs in (its decimal mark, read apart from the window).
QString Seconds(std::string text) {
    // The mark replaces one char with one char, so the length stays. Under a locale with a decimal
    // comma "1.5" becomes "1,5"; under one with a point the text comes out as it went in.
    for (char& c : text) {
        if (c == '.') c = test::SuiteDecimalMark();
    }
    return QString::fromStdString(text);
}

// Each test calls Open() first: the helpers below reach into the main window, which exists only
// from then on. The main timer is stopped by Open(), so nothing in the panels moves unless a test
// ticks.
class MainTest : public test::MainWindowTest {
protected:
    // The label is read directly, without a tick, so what comes back is what the last tick or
    // status call left there.
    QString PanelText(int panel) { return Main().sbPanels[static_cast<std::size_t>(panel)]->text(); }
    QAction* Entry(std::string_view name) { return Main().Menu().Action(name); }
    // Opens the departments node's window as a user would.
    void OpenEditor() { SelectFormKey(K_FRMREPARTI); }
};

TEST_F(MainTest, TheLoadedWindowShowsTheRegisterFolderAndThePanels) {
    // The fixture sets this same calendar; it stands here again so that the time and date expected
    // below can be read beside it. The single-digit month, day, minute and second show that the
    // panels pad with zeros, and that the day comes first.
    clock_.SetCalendar({2024, 3, 9, 14, 5, 7, 0});
    Open(test::kVortenaPlus);
    Main().tmrMain_Timer();
    EXPECT_EQ(Main().windowTitle(),
              QString::fromStdString("TALM S.p.A. - " + (dir_ / "VEK_VORTENAPLUS").string() + "/Shop"));
    // Registers are counted from zero in gLink and from one on the panels: nCassa is 0 here and
    // its panel reads "A- 1".
    EXPECT_EQ(PanelText(kSelected), QStringLiteral("S- 1"));
    EXPECT_EQ(PanelText(kActive), QStringLiteral("A- 1"));
    EXPECT_EQ(PanelText(kTime), QStringLiteral("14:05:07"));
    EXPECT_EQ(PanelText(kDate), QStringLiteral("09/03/2024"));
    EXPECT_FALSE(Main().sbPanels[kModem]->isVisible());
    // 12300 is 15 times the 820 pixels of the window's width checked on the next line, so the two
    // expectations must change together.
    EXPECT_EQ(Main().lngMainWidth(), 12300);
    EXPECT_EQ(Main().size(), QSize(820, 633));
    EXPECT_EQ(gCassaDir, gstrBaseDir / "Cassa1") << "the communication window loaded the first register";
    EXPECT_EQ(gSerLogFile, dir_ / "serial.log");
    EXPECT_FALSE(gbAllowExit);
    EXPECT_EQ(gLink.nCassa, 0);
    const QRect navigator = gfrmDocument->SubWindow()->geometry();
    EXPECT_EQ(navigator.topLeft(), QPoint(0, 0));
    EXPECT_GE(navigator.width(), 146) << "the design's width, or wider for the node texts";
    // The navigator stands 81 pixels lower than the main window, 633 - 81 = 552. The height can be
    // pinned exactly, while the width depends on the font that measures the node texts and so has
    // only a lower bound.
    EXPECT_EQ(navigator.height(), 633 - 81);
    test::SaveScreenshot(Main(), "frmMain");
}

TEST_F(MainTest, ALateModelsMainWindow) {
    Open(test::kGalvo);
    Main().tmrMain_Timer();
    gfrmDocument->NodeOf(K_FRMPROMOZIONI)->setExpanded(true);
    gfrmDocument->NodeOf(K_FRMOPECAMCLI)->setExpanded(true);
    // Setting the current item moves the highlight but opens no window; SelectFormKey opens it.
    // Both are needed for the picture to show the tree and the child window in agreement.
    gfrmDocument->tvwConfig->setCurrentItem(gfrmDocument->NodeOf(K_FRMSCOMAG));
    SelectFormKey(K_FRMSCOMAG);
    Ui().SetStatusText("Sending departments - in progress");
    test::SaveScreenshot(Main(), "frmMain_galvo");
    EXPECT_EQ(FormShown()->windowTitle(), QStringLiteral("Discounts and surcharges"));
}

TEST_F(MainTest, ThePanelsFollowTheClockAndTheRegisters) {
    Open(test::kVortenaPlus);
    Main().tmrMain_Timer();
    clock_.SetCalendar({2024, 3, 10, 0, 0, 1, 0});
    // The two numbers differ, so a panel that read the other's field would be caught: 2 gives "S-
    // 3" and 4 gives "A- 5".
    gLink.nCassaSel = 2;
    gLink.nCassa = 4;
    Main().tmrMain_Timer();
    EXPECT_EQ(PanelText(kTime), QStringLiteral("00:00:01"));
    EXPECT_EQ(PanelText(kDate), QStringLiteral("10/03/2024"));
    EXPECT_EQ(PanelText(kSelected), QStringLiteral("S- 3"));
    EXPECT_EQ(PanelText(kActive), QStringLiteral("A- 5"));
}

TEST_F(MainTest, TheModemPanelShowsOnlyOnAModemLinkWithTheCarrierUp) {
    test::FakePort port(clock_);
    // The port goes in before Open(), so the window loads over it and not over the usual line.
    SetLinkPort(&port);
    Open(test::kVortenaPlus);
    port.Open();
    port.carrier = true;
    // Carrier and ready flag are both up before the first tick, which leaves the link setting as
    // the one condition that can keep the panel hidden.
    gbLinkReady = true;
    gCassaConf.gnP911 = 128;  // a serial line, whatever the port says
    Main().tmrMain_Timer();
    EXPECT_FALSE(Main().sbPanels[kModem]->isVisible());
    // Only this value changes between the two ticks, so it alone accounts for the panel appearing.
    gCassaConf.gnP911 = 129;
    Main().tmrMain_Timer();
    EXPECT_TRUE(Main().sbPanels[kModem]->isVisible());
    EXPECT_EQ(Main().sbPanels[kModem]->toolTip(), QStringLiteral("Click to disconnect"));
    // The setting stays at 129 and the link stays ready; the lost carrier by itself must hide the
    // panel again.
    port.carrier = false;
    Main().tmrMain_Timer();
    EXPECT_FALSE(Main().sbPanels[kModem]->isVisible());
    // The port is local to this test, so the link must drop its address before the test returns.
    // The checks above are all EXPECTs, which do not return early, so this line is reached even
    // when one fails.
    SetLinkPort(nullptr);
}

TEST_F(MainTest, TheStatusMessageStaysForTheTicksItWasGiven) {
    Open(test::kVortenaPlus);
    // The last argument counts ticks, and the call itself uses none of them: with 2, the first
    // tick leaves the text and the second clears it.
    ShowStatusText2("Header saved", "", 2);
    EXPECT_EQ(PanelText(kMessage), QStringLiteral("Header saved"));
    EXPECT_EQ(Ui().StatusText(), "Header saved");
    Main().tmrMain_Timer();
    EXPECT_EQ(PanelText(kMessage), QStringLiteral("Header saved"));
    Main().tmrMain_Timer();
    EXPECT_EQ(PanelText(kMessage), QString());
}

TEST_F(MainTest, TheWaitDisplayCountsFromTheFirstCommandOfTheRun) {
    Open(test::kVortenaPlus);
    std::string first = "*2;+4;*F;*3;";
    ASSERT_TRUE(AddCmd(first, 1, 2.5, "Department send"));  // starts the wait display
    std::string second = "*2;+4;&L1:250;#H;*3;";
    ASSERT_TRUE(AddCmd(second, 1, 4.5, ""));
    // No engine runs the queue here, so the position and the count are set by hand. They give the
    // "1/2" below, and gnCmdCur also picks which command's text is shown.
    gnCmdCur = 1;
    gnCmdCount = 2;
    clock_.Advance(1500);
    // A restart here would make the display read 0.0; the 1.5 seconds expected below are counted
    // from the first AddCmd.
    Ui().SetShowWait(4.5);  // already running: the start stays
    Ui().ShowWait();
    frmProgress& progress = gfrmProgress();
    EXPECT_EQ(progress.tCassa->text(), QStringLiteral("1"));
    EXPECT_EQ(progress.tCommandSeq->text(), QStringLiteral("1/2"));
    EXPECT_EQ(progress.tComando->text(), QStringLiteral("*2;+4;*F;*3; (Department send)"));
    EXPECT_EQ(progress.tEsecuzione->text(), Seconds("1.5"));

    gnCmdCur = 2;
    Ui().ShowWait();
    EXPECT_EQ(progress.tComando->text(), QStringLiteral("*2;+4;&L1:250;#H;*3;")) << "no description, no brackets";

    // Gives the status bar a text, so that finding it empty at the end means it was cleared.
    Ui().SetStatusText("Sending");
    Ui().ClearShowWait(false);
    EXPECT_EQ(ProgressLoaded(), &progress) << "no hide asked";
    // Were the wait still counting, the next ShowWait would write 2.5 in place of 1.5.
    clock_.Advance(1000);
    Ui().ShowWait();
    EXPECT_EQ(progress.tEsecuzione->text(), Seconds("1.5")) << "ended: nothing more is shown";
    // This deletes the transfer window, so the progress reference taken above must not be used
    // from here on.
    Ui().ClearShowWait(true);
    EXPECT_EQ(ProgressLoaded(), nullptr) << "nothing to read: the window goes";
    EXPECT_EQ(Ui().StatusText(), "");
}

TEST_F(MainTest, TheWaitCountsOnAcrossMidnight) {
    Open(test::kVortenaPlus);
    // Half a second before midnight, so that the two seconds of the wait end on the next day.
    clock_.SetCalendar({2024, 3, 9, 23, 59, 59, 500});
    Ui().SetShowWait(2.5);
    clock_.Advance(2000);
    // Calendar and running clock are moved by the same 2 seconds. The time of day falls from
    // 86399.5 to 1.5 seconds, so a count taken from it alone would give -86398 and not 2.0.
    clock_.SetCalendar({2024, 3, 10, 0, 0, 1, 500});
    Ui().ShowWait();
    EXPECT_EQ(gfrmProgress().tEsecuzione->text(), Seconds("2.0"));
}

TEST_F(MainTest, TheMenusTakeTheirCaptionsAndTheTableListIsOff) {
    Open(test::kVortenaPlus);
    // The captions keep their ampersand, which marks the access key, so the comparison covers the
    // key as well as the words.
    EXPECT_EQ(Entry("mnuComandi")->text(), QStringLiteral("&Commands"));
    EXPECT_EQ(Entry("mnuFine")->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(Entry("mnuPhoneBook")->text(), QStringLiteral("&Phone book"));
    EXPECT_TRUE(Entry("mnuTools")->isVisible());
    EXPECT_FALSE(Entry("mnuElenco")->isVisible());
    EXPECT_TRUE(Entry("mnuService")->isCheckable());
}

TEST_F(MainTest, AnEntryWithoutItsTextIsHidden) {
    std::string texts = test::ReadFile(gLangFile);
    // The 19 characters replaced are the whole of "msglog=&Message log", which leaves the key with
    // an empty value. If the file did not hold that text, find would return npos and replace would
    // throw, so the test cannot pass on an unchanged file.
    texts.replace(texts.find("msglog=&Message log"), 19, "msglog=");
    test::WriteFile(gLangFile, texts);
    // The file has to be rewritten before this call, since the window takes its captions as it is
    // built.
    Open(test::kVortenaPlus);
    EXPECT_FALSE(Entry("mnuMsgLog")->isVisible());
    EXPECT_TRUE(Entry("mnuSerLog")->isVisible());
}

TEST_F(MainTest, FontClosesTheEditorAndTheWindowsTakeTheNewFont) {
    Open(test::kVortenaPlus);
    OpenEditor();
    QString initial;
    // The driver must be in place before the click: the dialog is modal, and Click returns only
    // once it has been answered.
    driver = [&](QDialog& d) {
        auto& dialog = static_cast<QFontDialog&>(d);
        initial = dialog.currentFont().family();
        dialog.setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        dialog.accept();
    };
    Main().Menu().Click("mnuFont");
    EXPECT_EQ(gstrFormKey, K_FRMNULL);
    EXPECT_EQ(FormShown(), nullptr);
    EXPECT_FALSE(initial.isEmpty());
    EXPECT_EQ(AppearanceFontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Main().font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(gfrmDocument->font().family(), QStringLiteral("DejaVu Serif"));

    driver = [](QDialog& d) { d.reject(); };
    Main().Menu().Click("mnuFont");
    EXPECT_EQ(AppearanceFontName(), QStringLiteral("DejaVu Serif")) << "a cancelled choice keeps the font";
}

TEST_F(MainTest, ServiceClosesTheEditorAndMarksTheOutcome) {
    Open(test::kVortenaPlus);
    OpenEditor();
    driver = [](QDialog& d) {
        auto& prompt = static_cast<frmTextBox&>(d);
        // The length is given, so exactly six characters are read and no terminator is needed.
        prompt.txtText->setText(QString::fromLatin1(kServiceCode.data(), 6));
        prompt.cmdOK_Click();
    };
    Main().Menu().Click("mnuService");
    EXPECT_EQ(gstrFormKey, K_FRMNULL);
    EXPECT_TRUE(Entry("mnuService")->isChecked());
    EXPECT_TRUE(ConfigLevel::Instance().ServiceMode());

    driver = [](QDialog&) {};  // closed without a code
    // Service mode is still on from the first prompt. A prompt that ends without a code switches
    // it off, and does not leave the earlier success standing.
    Main().Menu().Click("mnuService");
    EXPECT_FALSE(Entry("mnuService")->isChecked());
    EXPECT_FALSE(ConfigLevel::Instance().ServiceMode());
}

TEST_F(MainTest, TheMessageLogAndTheSerialTraceLeaveTheEditorOpen) {
    Open(test::kVortenaPlus);
    OpenEditor();
    std::filesystem::path opened;
    // Records the path and reports success, so no outside program is started.
    platform::SetLauncher([&](const std::filesystem::path& file) {
        opened = file;
        return true;
    });
    Main().Menu().Click("mnuMsgLog");
    // The launcher holds a reference to the local variable opened, so it is taken out again as
    // soon as the click is done.
    platform::SetLauncher({});
    EXPECT_EQ(opened, gstrBaseDir / "msg.log");
    std::string caption;
    bool editorOpen = false;
    driver = [&](QDialog& dialog) {
        caption = FromQt(dialog.windowTitle());
        // Taken while the dialog is up. A check after the click alone would miss an editor that
        // was closed and then opened again.
        editorOpen = gstrFormKey == K_FRMREPARTI && FormShown() != nullptr;
    };
    Main().Menu().Click("mnuSerLog");
    EXPECT_EQ(caption, "Serial trace");
    EXPECT_TRUE(editorOpen);
    EXPECT_EQ(gstrFormKey, K_FRMREPARTI);
    EXPECT_NE(FormShown(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainTest, ThePhoneBookClosesTheEditorAndOpensBesideTheMainWindow) {
    Open(test::kVortenaPlus);
    OpenEditor();
    // Drops what opening the editor may have recorded, so that the check at the end speaks for the
    // phone book alone.
    boxes.clear();
    // No driver is needed: the window is not modal, so the click returns with it still open.
    Main().Menu().Click("mnuPhoneBook");
    EXPECT_EQ(gstrFormKey, K_FRMNULL);
    EXPECT_EQ(FormShown(), nullptr);
    frmPhoneBook* book = PhoneBookWindow();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->isVisible());
    EXPECT_FALSE(book->isModal()) << "the main window stays usable";
    EXPECT_EQ(book->parentWidget(), &Main());
    EXPECT_EQ(FromQt(book->windowTitle()), "Phone book");
    Main().Menu().Click("mnuPhoneBook");
    EXPECT_EQ(PhoneBookWindow(), book) << "one window a run";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainTest, TheAboutBoxClosesTheEditorAndIsModalOverTheMainWindow) {
    Open(test::kVortenaPlus);
    OpenEditor();
    // The values start as the opposite of what is expected, so the test also fails if the dialog
    // never appears and the driver never runs.
    bool editorClosed = false;
    QWidget* owner = nullptr;
    bool modal = false;
    driver = [&](QDialog& dialog) {
        editorClosed = gstrFormKey == K_FRMNULL && FormShown() == nullptr;
        owner = dialog.parentWidget();
        modal = dialog.isModal();
    };
    Main().Menu().Click("mnuHelpAbout");
    EXPECT_TRUE(editorClosed);
    EXPECT_EQ(owner, &Main());
    EXPECT_TRUE(modal);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainTest, TheProgrammingOfSeveralRegistersClosesTheEditorFirst) {
    Open(test::kVortenaPlus);
    OpenEditor();
    bool editorClosed = false;
    std::string caption;
    driver = [&](QDialog& dialog) {
        // Read from inside the dialog because the order is what matters: the editor must already
        // be gone when the dialog shows, not merely by the time it closes.
        editorClosed = gstrFormKey == K_FRMNULL && FormShown() == nullptr;
        caption = FromQt(dialog.windowTitle());
    };
    Main().Menu().Click("mnuCarica");
    EXPECT_TRUE(editorClosed);
    EXPECT_EQ(caption, "Program several registers");
}

TEST_F(MainTest, TheConnectionTestClosesTheEditorFirst) {
    Open(test::kVortenaPlus);
    OpenEditor();
    Main().Menu().Click("mnuConnTest");
    EXPECT_EQ(gstrFormKey, K_FRMNULL);
    // An ASSERT, since the next line reads through this pointer.
    ASSERT_NE(ProgressLoaded(), nullptr);
    const std::string& messages = ProgressLoaded()->Text(frmProgress::kMessages);
    // Only the end of the text is compared, so whatever the run reports before its closing message
    // is free to vary.
    EXPECT_TRUE(messages.ends_with("Connection test ended")) << "no register to test: " << messages;
}

}  // namespace
}  // namespace corvadet::ui

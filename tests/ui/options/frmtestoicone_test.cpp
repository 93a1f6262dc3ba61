// The icon texts window: the messages offered by release, a message's record
// as written, the line limits by model, the change question, the send and
// the refresh after the register delivered the messages.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/uihost.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"
#include "ui/options/forms.h"
#include "ui/options/frmtestoicone.h"
#include "link/cassaload.h"
#include "ui/support/keyboard.h"
#include "ui/support/run_end.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"

namespace corvadet::ui {
namespace frmtestoicone_test {

// Two characters of number, two of icon, five lines of 20 and the CR LF make 106.
constexpr std::size_t kIconTextLength = 106;

// Record n of IconText.txt: its number, the icon and five lines of 20.
std::string IconRecord(int n, const std::string& icon, const std::vector<std::string>& lines) {
    // The number takes two places and the icon is blank-filled to two, so message 3 with icon 7
    // begins "037 ". The icon may have at most 2 characters and a line at most 20: the padding is
    // an unsigned difference, and a longer text would wrap it to a huge count.
    std::string rec = (n < 10 ? "0" : "") + std::to_string(n) + icon + std::string(2 - icon.size(), ' ');
    // Lines not given are written as 20 blanks and those past the fifth are ignored, so the record
    // keeps its length.
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string line = i < lines.size() ? lines[i] : "";
        rec += line + std::string(20 - line.size(), ' ');
    }
    return rec + "\r\n";
}

// SetUp puts ten known messages into the selected register's folder, and Open brings up the window
// over them. The tests choose a message, type, click, and compare whole records of IconText.txt,
// so a wrong padding or a shifted record shows as well as a wrong text.
class TestoIconeTest : public test::WindowTest {
protected:
    // The base fixture comes first, as the file is written into a register folder, and the forms
    // must be registered before Open asks for one by its key.
    void SetUp() override {
        WindowTest::SetUp();
        RegisterOptionForms();
        WriteMessages("1");
    }

    // Ten messages, message n with icon `icon` and the line "Text" & n.
    static void WriteMessages(const std::string& icon, int cassa = kSelected) {
        std::string bytes;
        for (int n = 1; n <= 10; ++n) bytes += IconRecord(n, icon, {"Text" + std::to_string(n)});
        test::WriteFile(Folder(cassa) / "IconText.txt", bytes);
    }
    // Messages count from 1 and records have a fixed length: message 3 starts at byte 212. A file
    // that ends before the record makes substr throw.
    static std::string Stored(int n) {
        return test::ReadFile(Selected() / "IconText.txt").substr((n - 1) * kIconTextLength, kIconTextLength);
    }

    frmTestoIcone& Open(int model = kEveryNodeModel) {
        OpenMain(model);
        frmTestoIcone& w = OpenForm<frmTestoIcone>(K_FRMTESTOICONE);
        // Pending events are handled first so that a greeting window can appear and be ended; the
        // main window is then made active, since typed keys go to the active window.
        QApplication::processEvents();
        if (HelloWindow() != nullptr) HelloWindow()->cmdEnd_Click();
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        // The greeting wrote the fake register's release; ten messages from here on.
        SetRelease(w, "");
        return w;
    }

    // The release is set both in the register list and in ConfigLevel so that the two agree.
    // InitForm and ShowConf then rebuild the page, because the messages on offer depend on it.
    static void SetRelease(frmTestoIcone& w, const std::string& release) {
        gaCasse[kSelected].strVersion = release;
        ConfigLevel::Instance().SetCashVersion(kSelected, release);
        w.InitForm();
        w.ShowConf();
    }

    static void Choose(QComboBox& combo, int index) { test::Choose(combo, index); }
    static void Type(QLineEdit& box, const std::string& text) { test::ReplaceText(box, text); }
    static void Click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
};

TEST_F(TestoIconeTest, TheMessagesOfferedFollowTheRelease) {
    frmTestoIcone& w = Open();
    EXPECT_EQ(w.Chooser()->count(), 10);
    // No message is chosen when the window opens.
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    struct Case {
        const char* release;
        // The limit lies between R022002 and R022003, and an empty release counts as a recent one.
        int messages;
    } cases[] = {{"R022002", 6}, {"", 10}, {"R022003", 10}};
    for (const Case& c : cases) {
        SetRelease(w, c.release);
        EXPECT_EQ(w.Chooser()->count(), c.messages) << c.release;
    }
}

TEST_F(TestoIconeTest, ATypedLineIsPaddedInTheRecordAndShownBackTrimmed) {
    frmTestoIcone& w = Open();
    // Chooser indexes start at 0, so index 2 is message 3.
    Choose(*w.Chooser(), 2);
    EXPECT_EQ(FromQt(w.txtLinea[0]->text()), "Text3");
    Type(*w.txtNIcona, "7");
    Type(*w.txtLinea[0], "  Sale");
    Type(*w.txtLinea[4], "Last line");
    Click(*w.cmdSave);
    // The blanks typed before "Sale" are kept in the file: 6 characters and 14 blanks fill line
    // one, 60 blanks are lines two to four, and 9 characters with 11 blanks fill line five.
    EXPECT_EQ(Stored(3), "037 " + std::string("  Sale") + std::string(14, ' ') + std::string(60, ' ') + "Last line" +
                             std::string(11, ' ') + "\r\n");
    EXPECT_TRUE(boxes.empty());
    // Leaving the message and returning makes the page show the stored record again, not the text
    // just typed; here the leading blanks are gone.
    Choose(*w.Chooser(), 0);
    Choose(*w.Chooser(), 2);
    EXPECT_EQ(FromQt(w.txtLinea[0]->text()), "Sale");
    EXPECT_EQ(FromQt(w.txtNIcona->text()), "7");
}

TEST_F(TestoIconeTest, ALineTakesTheModelsLengthAndAStoredLongerLineStaysWhole) {
    const std::string full = "12345678901234567890";
    test::WriteFile(Selected() / "IconText.txt", IconRecord(1, "1", {full}) + IconRecord(2, "2", {}));
    frmTestoIcone& w = Open();
    EXPECT_EQ(TypingLimit(*w.txtLinea[0]), ConfigLevel::Instance().GetMaxDescrLen(3));
    // The new model has no effect on the boxes until InitForm runs again and sets their limit to
    // 9.
    ConfigLevel::Instance().InitOffLine(3, "Z020036");  // an older model
    w.InitForm();
    w.ShowConf();
    for (QLineEdit* line : w.txtLinea) EXPECT_EQ(TypingLimit(*line), 9);
    Choose(*w.Chooser(), 0);
    EXPECT_EQ(FromQt(w.txtLinea[0]->text()), full);
    // Saving without an edit must write all 20 characters back; the limit of 9 applies to typing
    // only, as the twelve letters below show.
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(1), IconRecord(1, "1", {full}));
    Type(*w.txtLinea[1], "abcdefghijkl");
    EXPECT_EQ(FromQt(w.txtLinea[1]->text()), "abcdefghi");
}

TEST_F(TestoIconeTest, NoToTheChangeQuestionKeepsTheRecord) {
    frmTestoIcone& w = Open();
    Choose(*w.Chooser(), 0);
    const std::string before = Stored(1);
    Type(*w.txtLinea[2], "edited");
    // No drops the edit but does not stop the change: the page goes on to message 2.
    replies = {kMbResNo};
    Choose(*w.Chooser(), 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Stored(1), before);
    EXPECT_EQ(FromQt(w.txtLinea[0]->text()), "Text2");
}

// A file whose numbers stand as "3 " (left, blank-filled) holds the same
// entries as one with "03": Send and Load with nothing edited ask nothing.
TEST_F(TestoIconeTest, ANumberStoredAsThreeBlankIsNoChangeAgainstZeroThree) {
    std::string bytes;
    for (int n = 1; n <= 10; ++n) {
        std::string rec = IconRecord(n, "1", {"Text" + std::to_string(n)});
        // "03" becomes "3 ", still two characters wide, so every later record keeps its place.
        // Message 10 already fills both.
        if (n < 10) rec.replace(0, 2, std::to_string(n) + " ");
        bytes += rec;
    }
    test::WriteFile(Selected() / "IconText.txt", bytes);
    frmTestoIcone& w = Open();
    for (QPushButton* button : {w.cmdSend, w.cmdLoad}) {
        SCOPED_TRACE(FromQt(button->objectName()));
        Choose(*w.Chooser(), 2);
        EXPECT_EQ(FromQt(w.txtLinea[0]->text()), "Text3");
        Click(*button);
        EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
        EXPECT_FALSE(Queued().empty());
        // The first button's run holds the page; it must end before the next button can be tried.
        test::EndRun(w);
    }
    // Send writes the entry shown, its number as the program writes one.
    EXPECT_EQ(Stored(3), IconRecord(3, "1", {"Text3"}));
    // Only the entry shown is rewritten. Record 4 keeps its "4 " as the file had it.
    EXPECT_EQ(Stored(4), bytes.substr(3 * kIconTextLength, kIconTextLength));
}

TEST_F(TestoIconeTest, SendWithNoMessageQueuesTheSendAndSendAfterAnEditWritesIt) {
    frmTestoIcone& w = Open();
    // The same command is expected with and without a message shown, since it names none.
    const std::vector<test::QueuedCmd> send = {{"*2;+4;*Z;*3;", 1, 2.5}};
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), send);

    test::EndRun(w);
    Choose(*w.Chooser(), 4);
    Type(*w.txtLinea[1], "New");
    // Send asks before it saves the edit, and Yes lets it write the record before the command is
    // queued.
    replies = {kMbResYes};
    Click(*w.cmdSend);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Stored(5), IconRecord(5, "1", {"Text5", "New"}));
    EXPECT_EQ(Queued(), send);
    EXPECT_EQ(w.Chooser()->currentIndex(), -1) << "no message shown after a send";
}

TEST_F(TestoIconeTest, TheRefreshShowsTheMessagesAsDeliveredWithoutAQuestion) {
    frmTestoIcone& w = Open();
    Choose(*w.Chooser(), 1);
    Type(*w.txtLinea[0], "edit never saved");
    // The file changes beneath an open page that holds an edit. The refresh must drop that edit:
    // asking or saving would put old text over the delivered message, which icon 9 makes
    // recognisable.
    WriteMessages("9");  // as the register delivered them
    Ui().RefreshFormKey();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(FromQt(w.txtLinea[0]->text()), "");
    EXPECT_EQ(Stored(2), IconRecord(2, "9", {"Text2"}));
}

// The fixture's two enabled registers, the second selected: Load and Send run
// over both and begin by making the first current while the second's message
// is shown.
TEST_F(TestoIconeTest, LoadAndSendNeverWriteIntoTheFirstRegistersFile) {
    // Icon 2 replaces the 1 of SetUp in the selected register's file, so the records expected
    // below can come only from this rewrite.
    WriteMessages("2");
    const std::string first = test::ReadFile(Folder(kOther) / "IconText.txt");
    frmTestoIcone& w = Open();
    struct Case {
        const char* button;
        // The two cases use different messages, so the second starts from a record the first has
        // not edited.
        int message;
        const char* typed;
    } cases[] = {{"cmdSend", 3, "Sent"}, {"cmdLoad", 4, "Loaded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        test::EndRun(w);
        boxes.clear();
        Choose(*w.Chooser(), c.message - 1);
        ASSERT_EQ(FromQt(w.txtLinea[0]->text()), "Text" + std::to_string(c.message));
        Type(*w.txtLinea[1], c.typed);
        replies = {kMbResYes};
        Click(*w.findChild<QPushButton*>(c.button));
        EXPECT_EQ(Queued().size(), 1u);
        EXPECT_EQ(gLink.nCassa, 0) << "the run begins with the first register";
        // Clearing the page for the run must not ask again about the edit just saved.
        EXPECT_EQ(boxes.size(), 1u) << "the change is asked about once";
        EXPECT_EQ(w.Chooser()->currentIndex(), -1);
        EXPECT_EQ(FromQt(w.txtLinea[1]->text()), "");
        // The first register is current by now, so a save made too late would land in its folder;
        // its whole file is compared.
        EXPECT_EQ(test::ReadFile(Folder(kOther) / "IconText.txt"), first);
        EXPECT_EQ(test::ReadFile(Selected() / "IconText.txt").substr((c.message - 1) * kIconTextLength, kIconTextLength),
                  IconRecord(c.message, "2", {"Text" + std::to_string(c.message), c.typed}));
    }
}

TEST_F(TestoIconeTest, KeyboardAndPicture) {
    frmTestoIcone& w = Open();
    // A message is chosen first so that the picture shows filled boxes.
    Choose(*w.Chooser(), 0);
    Picture(w, "frmTestoIcone");
    test::WalkKeyboard(w, nullptr);
}

}  // namespace frmtestoicone_test
}  // namespace corvadet::ui

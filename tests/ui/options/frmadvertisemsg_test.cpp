// The advertising window: the mode rules, what a save writes, the file as
// shown, the refusals that keep memory and file, the send after a No and the
// gate of the buttons.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "platform/profile.h"
#include "store/advertise.h"
#include "ui/core/qtext.h"
#include "ui/options/forms.h"
#include "ui/options/frmadvertisemsg.h"
#include "ui/support/run_end.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace frmadvertisemsg_test {

// Fills the two lines of the advertising window, presses Save or Send and compares three places:
// the file of the selected register, the lines in memory (gaAdvertise) and the command queue. A
// save checks both lines before it changes anything, so a refusal leaves file and memory as they
// were. Send takes the lines in memory, which is why an unsaved edit must not get there. The
// release given here is the lowest at which the buttons work, so each test has to go through
// Open(), which puts it back after the greeting.
constexpr const char* kRelease = "R05038500";

class AdvertiseTest : public test::WindowTest {
    // The values typed and shown here are written with the point of the C
    // locale; the comma locale has tests of its own.
    test::TestLocale cLocale_{"C"};

protected:
    void SetUp() override {
        WindowTest::SetUp();
        // OpenForm finds the window by its form key, so the option forms are registered before any
        // test opens one.
        RegisterOptionForms();
        Configure(kSelected, true, kRelease);
    }

    frmAdvertiseMsg& Open() {
        OpenMain(kEveryNodeModel, kRelease);
        frmAdvertiseMsg& w = OpenForm<frmAdvertiseMsg>(K_FRMADVERTISE);
        QApplication::processEvents();
        // The greeting window, if it came up, is ended so that it does not stand in front of the
        // window under test.
        if (HelloWindow() != nullptr) HelloWindow()->cmdEnd_Click();
        Main().activateWindow();
        // Keys and clicks need an active main window, and activation arrives from the window
        // system some time after the request.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        // The greeting wrote the fake register's release over the one configured.
        gaCasse[kSelected].strVersion = kRelease;
        // Run again because the first pass judged the buttons by the release that the greeting had
        // stored. The values are then shown anew from the configuration.
        w.InitForm();
        w.ShowConf();
        return w;
    }

    static std::string File() { return test::ReadFile(Selected() / "VEKAdvertise.txt"); }
    // The default "-" tells a key that is absent from one that is present with an empty value.
    static std::string Key(int line, const char* key) {
        return profile::GetString(Selected() / "VEKAdvertise.txt", "Riga(" + std::to_string(line) + ")", key, "-");
    }
    static void Type(QLineEdit& box, const std::string& text) { test::ReplaceText(box, text); }
    static void Click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    // Line i of the window set to a mode and its values.
    struct Values {
        // The place in the mode list, 0 to 4. With -1 nothing is selected, which a save refuses.
        int mode;
        std::string tr, tb, rr, rb, rolling, blinking;
    };
    // Puts the texts in directly and not key by key, so values such as "256" or "ab" get into the
    // number boxes, where the save has to deal with them.
    static void Fill(frmAdvertiseMsg& w, int i, const Values& v) {
        frmAdvertiseMsg::Line& l = w.lines[static_cast<std::size_t>(i)];
        l.cbxModo->setCurrentIndex(v.mode);
        l.txtTimeoutRolling->setText(ToQt(v.tr));
        l.txtTimeoutBlinking->setText(ToQt(v.tb));
        l.txtRepetitionRolling->setText(ToQt(v.rr));
        l.txtRepetitionBlinking->setText(ToQt(v.rb));
        l.txtMessageRolling->setText(ToQt(v.rolling));
        l.txtMessageBlinking->setText(ToQt(v.blinking));
    }
};

// Each mode with what it needs and with one need missing; a number box that
// holds no number 0 to 255 refuses with the status text alone.
TEST_F(AdvertiseTest, ModeRules) {
    frmAdvertiseMsg& w = Open();
    // Saved means that the file changes. A broken mode rule shows a box and the status text, while
    // a bad number or no mode at all shows the status text alone.
    enum Outcome { kSaved, kRuleBox, kStatusOnly };
    // The cases isolate one need each. Mode 2 with a rolling timeout of 5 and a rolling text is
    // saved, but with timeout 0 or only a blinking text it is refused. Mode 4 is refused as soon
    // as its rolling repetition is 0. The number boxes are checked even in mode 0, which uses none
    // of them.
    struct Case {
        Values line;
        Outcome outcome;
    } cases[] = {
        {{0, "0", "0", "0", "0", "", ""}, kSaved},
        {{1, "0", "0", "0", "0", "", "Blink"}, kSaved},
        {{1, "0", "0", "0", "0", "Roll", ""}, kRuleBox},
        {{2, "5", "0", "0", "0", "Roll", ""}, kSaved},
        {{2, "0", "0", "0", "0", "Roll", ""}, kRuleBox},
        {{2, "5", "0", "0", "0", "", "Blink"}, kRuleBox},
        {{3, "0", "5", "0", "0", "", "Blink"}, kSaved},
        {{3, "5", "0", "0", "0", "", "Blink"}, kRuleBox},
        {{4, "1", "2", "3", "4", "Roll", "Blink"}, kSaved},
        {{4, "1", "2", "0", "4", "Roll", "Blink"}, kRuleBox},
        {{4, "1", "2", "3", "4", "", "Blink"}, kRuleBox},
        {{0, "256", "0", "0", "0", "", ""}, kStatusOnly},
        {{0, "0", "-1", "0", "0", "", ""}, kStatusOnly},
        {{0, "0", "0", "", "0", "", ""}, kStatusOnly},
        {{0, "0", "0", "0", "ab", "", ""}, kStatusOnly},
        {{-1, "0", "0", "0", "0", "", ""}, kStatusOnly},
    };
    // The second line is valid in every case, so the outcome depends on the first line alone.
    Fill(w, 1, {0, "0", "0", "0", "0", "", ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line.mode) + " " + c.line.tr + "/" + c.line.tb + "/" + c.line.rr + "/" + c.line.rb +
                     " <" + c.line.rolling + "> <" + c.line.blinking + ">");
        // A known line is saved before each case. It differs from all cases, so a save that goes
        // through is sure to change the file, and a file left unchanged means a refusal.
        Fill(w, 0, {1, "9", "9", "9", "9", "base", "base"});
        Click(*w.cmdSave);
        const std::string before = File();
        boxes.clear();
        // Otherwise the text of an earlier refusal could pass for the one expected now.
        Ui().SetStatusText("");
        Fill(w, 0, c.line);
        Click(*w.cmdSave);
        EXPECT_EQ(File() != before, c.outcome == kSaved);
        EXPECT_EQ(boxes.size(), c.outcome == kRuleBox ? 1u : 0u);
        // The count is tested again because a failed expectation does not stop the test, and
        // boxes[0] must exist.
        if (c.outcome == kRuleBox && boxes.size() == 1) {
            EXPECT_EQ(boxes[0].prompt, GetLangText("Errori", "AdvertiseMsgErr"));
        }
        if (c.outcome != kSaved) {
            EXPECT_EQ(Ui().StatusText(), "-" + GetLangText("Errori", "8"));
        }
    }
}

TEST_F(AdvertiseTest, SaveWritesBothLinesKeyByKeyAndKeepsOtherKeys) {
    // Written before the window opens, as a key that the window knows nothing of. The save must
    // replace its own keys one by one and not the whole section.
    profile::WriteString(Selected() / "VEKAdvertise.txt", "Riga(0)", "Extra", "kept");
    frmAdvertiseMsg& w = Open();
    Fill(w, 0, {4, "10", "20", "2.5", "4", "Rolling text ", "Blink"});
    Fill(w, 1, {2, "7", "0", "0", "0", "Second", ""});
    Click(*w.cmdSave);
    EXPECT_EQ(Key(0, "Modo"), "4");
    EXPECT_EQ(Key(0, "TimeoutRolling"), "10");
    EXPECT_EQ(Key(0, "TimeoutBlinking"), "20");
    EXPECT_EQ(Key(0, "RepetitionRolling"), "2") << "2.5 rounds half to even";
    EXPECT_EQ(Key(0, "RepetitionBlinking"), "4");
    // The blank at the end is part of the message and must survive both writing and reading.
    EXPECT_EQ(Key(0, "MessageRolling"), "Rolling text ");
    EXPECT_EQ(Key(0, "MessageBlinking"), "Blink");
    EXPECT_EQ(Key(0, "Extra"), "kept");
    EXPECT_EQ(Key(1, "Modo"), "2");
    EXPECT_EQ(Key(1, "MessageRolling"), "Second");
    const std::string file = File();
    EXPECT_LT(file.find("Riga(0)"), file.find("Riga(1)"));
    const std::vector<const char*> order = {"Modo",          "TimeoutRolling", "TimeoutBlinking", "RepetitionRolling",
                                            "RepetitionBlinking", "MessageRolling", "MessageBlinking"};
    // Each search starts where the key before was found, so the keys must stand in this order
    // after the heading of the second line. A key out of order is not found, and neither is any
    // key after it.
    std::size_t at = file.find("[Riga(1)]");
    for (const char* key : order) {
        const std::size_t next = file.find(std::string(key) + "=", at);
        EXPECT_NE(next, std::string::npos) << key;
        at = next;
    }
}

TEST_F(AdvertiseTest, TheFileAsShown) {
    // Covers each way a number can be unusable: 300 is above 255, x is no number, and
    // RepetitionBlinking is absent. All three show an empty box and not a 0, while the mode 7
    // falls back to 0.
    test::WriteFile(Selected() / "VEKAdvertise.txt",
                    "[Riga(0)]\r\nModo=7\r\nTimeoutRolling=12\r\nTimeoutBlinking=300\r\nRepetitionRolling=x\r\n"
                    "MessageRolling=Hello\r\n[Riga(1)]\r\nModo=3\r\nTimeoutBlinking=9\r\nMessageBlinking=Hi\r\n");
    frmAdvertiseMsg& w = Open();
    const frmAdvertiseMsg::Line& l0 = w.lines[0];
    EXPECT_EQ(l0.cbxModo->currentIndex(), 0) << "Modo 7 shows mode 0";
    EXPECT_EQ(FromQt(l0.txtTimeoutRolling->text()), "12");
    EXPECT_EQ(FromQt(l0.txtTimeoutBlinking->text()), "");
    EXPECT_EQ(FromQt(l0.txtRepetitionRolling->text()), "");
    EXPECT_EQ(FromQt(l0.txtRepetitionBlinking->text()), "");
    EXPECT_EQ(FromQt(l0.txtMessageRolling->text()), "Hello");
    EXPECT_EQ(w.lines[1].cbxModo->currentIndex(), 3);
    EXPECT_EQ(FromQt(w.lines[1].txtMessageBlinking->text()), "Hi");
    EXPECT_EQ(w.sstAdvertiseMsg->currentIndex(), 0);
    EXPECT_EQ(FromQt(w.sstAdvertiseMsg->tabText(1)), GetLangText("frmAdvertiseMsg", "sstAdvertiseMsg(1)"));
    // Empty number boxes hold no number: the save is refused until they do.
    for (frmAdvertiseMsg::Line& l : w.lines) {
        for (QLineEdit* b : {l.txtTimeoutRolling, l.txtTimeoutBlinking, l.txtRepetitionRolling, l.txtRepetitionBlinking}) {
            // Only the empty boxes are filled, so the values read from the file, such as 12, go
            // into the save as they were shown.
            if (b->text().isEmpty()) b->setText(QStringLiteral("0"));
        }
    }
    Click(*w.cmdSave);
    // The unknown mode is replaced in the file only by this save. Showing it did not change the
    // file.
    EXPECT_EQ(Key(0, "Modo"), "0") << "saved as 0";
}

// A line that fails keeps the other, already valid one out of memory and the file.
TEST_F(AdvertiseTest, ALine1FailureKeepsFileAndMemory) {
    frmAdvertiseMsg& w = Open();
    Fill(w, 0, {1, "0", "0", "0", "0", "", "Old"});
    Fill(w, 1, {0, "0", "0", "0", "0", "", ""});
    Click(*w.cmdSave);
    const std::string file = File();
    // A copy of the lines in memory, taken after the good save, to compare with after the refused
    // one.
    const auto lines = gaAdvertise;
    Fill(w, 0, {1, "0", "0", "0", "0", "", "New"});
    // Mode 2 with timeout 0 and no rolling text breaks its rule, while the first line, changed to
    // "New", would be accepted by itself.
    Fill(w, 1, {2, "0", "0", "0", "0", "", ""});
    Click(*w.cmdSave);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(File(), file);
    EXPECT_EQ(gaAdvertise, lines);
}

TEST_F(AdvertiseTest, SendAfterNoSendsTheOldLines) {
    frmAdvertiseMsg& w = Open();
    Fill(w, 0, {1, "0", "0", "0", "0", "", "Old"});
    Fill(w, 1, {0, "0", "0", "0", "0", "", ""});
    // Brings file and memory to "Old". The edit to "New" that follows exists only in the boxes
    // when Send is pressed.
    Click(*w.cmdSave);
    Fill(w, 0, {1, "0", "0", "0", "0", "", "New"});
    // The answer to the question that Send asks about the unsaved edit. With No the edit is not
    // stored, but the send still goes ahead.
    replies = {kMbResNo};
    Click(*w.cmdSend);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "81"));
    EXPECT_EQ(gaAdvertise[0].MessageBlinking, "Old");
    EXPECT_EQ(Key(0, "MessageBlinking"), "Old");
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*d;*3;", 1, 2.5}}));

    // The run serves the other register first, from its own folder: the
    // window is held and the menu entry that would close it is off, so
    // nothing is asked or written, and the lines the run sends stay the old
    // ones.
    const std::string file = File();
    EXPECT_FALSE(w.isEnabled());
    RunMenuEntry("mnuHelpAbout");
    // The menu entry had no effect: the same window is still the one shown.
    EXPECT_EQ(FormShown(), &w);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(gaAdvertise[0].MessageBlinking, "Old");
    EXPECT_EQ(File(), file);
    ExpectOtherFolderUntouched();
}

TEST_F(AdvertiseTest, AFileThatCannotBeWrittenRefusesTheSaveAndSendsNothing) {
    frmAdvertiseMsg& w = Open();
    Fill(w, 0, {1, "0", "0", "0", "0", "", "Old"});
    Fill(w, 1, {0, "0", "0", "0", "0", "", ""});
    Click(*w.cmdSave);
    const auto lines = gaAdvertise;
    std::filesystem::remove(Selected() / "VEKAdvertise.txt");
    std::filesystem::create_directory(Selected() / "VEKAdvertise.txt");  // no file can take its place
    Fill(w, 0, {1, "0", "0", "0", "0", "", "New"});
    // With Yes the send has to save first. That save fails, so nothing may be queued, and memory
    // must not run ahead of the file.
    replies = {kMbResYes};
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(gaAdvertise, lines) << "what is sent stays what the file held";
}

TEST_F(AdvertiseTest, TheButtonsNeedAnEnabledVekRegisterOfALateRelease) {
    frmAdvertiseMsg& w = Open();
    // Each row fails at most one condition. R05038499 is one below the limit and R05038500 is the
    // limit itself, an empty release counts as too old, and model 3 and the disabled register fail
    // despite a good release.
    struct Case {
        int model;
        const char* release;
        bool enabled;
        bool usable;
    } cases[] = {{kEveryNodeModel, "R05038499", true, false}, {kEveryNodeModel, "R05038500", true, true},
                 {kEveryNodeModel, "R06000000", true, true},  {kEveryNodeModel, "", true, false},
                 {3, "R05038500", true, false},               {kEveryNodeModel, "R05038500", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " " + c.release + (c.enabled ? "" : " disabled"));
        ConfigLevel::Instance().InitOffLine(c.model, "Z020036");
        // Release and enabled flag are set directly in the register table, without a greeting.
        // InitForm then judges the buttons again in the window already open.
        gaCasse[kSelected].strVersion = c.release;
        gaCasse[kSelected].bEnabled = c.enabled;
        boxes.clear();
        w.InitForm();
        // Only the disabled register brings up a box. A wrong model or an old release turns the
        // buttons off without one.
        EXPECT_EQ(boxes.size(), c.enabled ? 0u : 1u) << "a disabled register says so";
        for (QPushButton* b : {w.cmdLoad, w.cmdSave, w.cmdSend}) EXPECT_EQ(b->isEnabled(), c.usable);
    }
}

TEST_F(AdvertiseTest, KeyboardAndPicture) {
    frmAdvertiseMsg& w = Open();
    Fill(w, 0, {4, "10", "20", "3", "4", "Welcome to the shop", "Sale"});
    Picture(w, "frmAdvertiseMsg");
    test::WalkKeyboard(w, nullptr);
    // Typed as a user would, to meet the length limit of the box: of 30 characters the first 22
    // stay and 8 are dropped.
    Type(*w.lines[0].txtMessageBlinking, std::string(30, 'x'));
    EXPECT_EQ(w.lines[0].txtMessageBlinking->text().size(), 22);
}

}  // namespace frmadvertisemsg_test
}  // namespace corvadet::ui

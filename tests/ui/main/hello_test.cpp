// The register status window over status words set by hand: each bit in its
// value label, the operating state's text, the fourth page only for a register
// of the extended protocol, a missing text, and the ways the window goes.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "support/tempdir.h"
#include "ui/core/qtext.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmhello.h"
#include "ui/support/keyboard.h"
#include "ui/support/screenshot.h"
#include "ui/support/ui_fixture.h"

namespace corvadet::ui {
namespace {

// Sets the identity words directly instead of greeting a register, then reads the window's labels
// back. Show() opens the status window or refreshes the one already open, so a test that needs a
// fresh window has to close the old one first. Each test starts with the switcher reset and
// register 2 selected.
class HelloTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ResetFormSwitch();
        ConfigLevel::Instance().InitOffLine(113, "Z020036");  // VEK_VORTENAPLUS
        gLink.nCassaSel = 2;
    }
    void TearDown() override {
        ResetFormSwitch();
        UiTest::TearDown();
    }

    // The level is stored for the selected register, so gLink.nCassaSel must be set before this is
    // called.
    static void SetProtoLevel(std::int16_t level) { ConfigLevel::Instance().SetProtoLevel(gLink.nCassaSel, level); }

    // The value labels of one word, bit 0 first.
    static std::string Bits(const frmHello& window, int word) {
        std::string bits;
        for (QLabel* value : window.lblStato[word])
            if (value != nullptr) bits += FromQt(value->text());
        return bits;
    }

    static frmHello& Show() {
        ShowHello();
        // ASSERT works only in functions that return void, so EXPECT is used here although the
        // next line needs the window.
        EXPECT_NE(HelloWindow(), nullptr);
        return *HelloWindow();
    }
};

TEST_F(HelloTest, EachWordShowsItsBitsAndTheStateItsText) {
    // The level word is used twice: bit by bit for word 0, and through its low three bits for the
    // state text. 0x0C, for example, sets bits 2 and 3 ("00110000") and gives state 4,
    // "Programming". Only the low byte counts: 0x0201 shows as "10000000", and -0x8000, which has
    // bit 15 alone, shows eight zeros.
    const struct Case {
        const char* name;
        std::int16_t level, err, status, num4;
        const char* bits0;
        const char* bits1;  // seven: bit 7 of the error word has no label
        const char* bits2;
        const char* bits3;
        const char* state;
    } cases[] = {
        {"state 7 and the host's lock", 0x87, 0, 0, 0, "11100001", "0000000", "00000000", "00000000", ""},
        {"closing and zeroing", 3, 0, 0, 0, "11000000", "0000000", "00000000", "00000000", "Closing and zeroing"},
        {"programming, receipt open", 0x0C, 0, 0, 0, "00110000", "0000000", "00000000", "00000000", "Programming"},
        {"state 5 has no text", 5, 0, 0, 0, "10100000", "0000000", "00000000", "00000000", ""},
        {"error bit 7 shown nowhere", 0, 0x80, 0, 0, "00000000", "0000000", "00000000", "00000000", "Standby"},
        {"every error, status and further bit", 1, 0x7F, 0xFF, 0xFF, "10000000", "1111111", "11111111", "11111111",
         "Registration"},
        {"single bits", 2, 0x41, 0x88, 0x60, "01000000", "1000001", "00010001", "00000110", "Report reading"},
        {"high byte of a word ignored", 4, 0x0100, -0x8000, 0x0201, "00100000", "0000000", "00000000", "10000000",
         "Programming"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gnIdentLevel = c.level;
        gnIdentErr = c.err;
        gnIdentStatus = c.status;
        gnIdentNum4 = c.num4;
        // The window is not closed between cases, so each row also checks that labels left from
        // the row before are overwritten.
        frmHello& window = Show();
        EXPECT_EQ(Bits(window, 0), c.bits0);
        EXPECT_EQ(Bits(window, 1), c.bits1);
        EXPECT_EQ(Bits(window, 2), c.bits2);
        EXPECT_EQ(Bits(window, 3), c.bits3);
        EXPECT_EQ(FromQt(window.lblAssetto->text()), c.state);
        // For states without a text only the empty string is checked, not whether the label is
        // hidden.
        if (*c.state != '\0') {
            EXPECT_FALSE(window.lblAssetto->isHidden());
        }
    }
}

TEST_F(HelloTest, TheFourthPageOnlyForTheExtendedProtocol) {
    // Level 0 must keep the fourth page out of reach and level 1 must open it; the other pages
    // behave alike for both.
    for (std::int16_t level : {0, 1}) {
        SCOPED_TRACE(level);
        SetProtoLevel(level);
        frmHello& window = Show();
        // The first two groups are on show whichever page is current; the buttons switch only
        // between groups 2 and 3.
        EXPECT_FALSE(window.fmeStato[0]->isHidden());
        EXPECT_FALSE(window.fmeStato[1]->isHidden());
        EXPECT_EQ(window.stkPages->currentWidget(), window.fmeStato[2]) << "page 2 first";
        EXPECT_EQ(window.cmdSucc->isEnabled(), level == 1);
        EXPECT_EQ(FromQt(window.cmdSucc->text()), level == 1 ? "&Next >>" : ">>");

        QTest::mouseClick(window.cmdSucc, Qt::LeftButton);
        // Comparing the two truth values covers both levels at once: at level 1 the click turns
        // the page, at level 0 the disabled button leaves page 2 in place.
        ASSERT_EQ(window.stkPages->currentWidget() == window.fmeStato[3], level == 1);
        if (level == 1) {
            EXPECT_EQ(FromQt(window.lblTStato[3][5]->text()), "Generic printer error");
            QTest::mouseClick(window.cmdPrec, Qt::LeftButton);
            EXPECT_EQ(window.stkPages->currentWidget(), window.fmeStato[2]);
        }
        // Closing here makes the next pass load a new window under its own protocol level.
        window.cmdEnd_Click();
    }
}

TEST_F(HelloTest, AMissingTextHidesOnlyItsLabel) {
    std::string texts = test::ReadFile(gLangFile);
    const std::string line = "tstato23=Operating state resumed after a power failure\n";
    // erase() throws when given npos, so a changed text file is reported here first.
    ASSERT_NE(texts.find(line), std::string::npos);
    texts.erase(texts.find(line), line.size());
    test::WriteFile(gLangFile, texts);
    // 8 is bit 3 alone, which belongs to the label whose text has just been removed.
    gnIdentStatus = 8;

    frmHello& window = Show();
    EXPECT_TRUE(window.lblTStato[2][3]->isHidden());
    EXPECT_FALSE(window.lblStato[2][3]->isHidden());
    EXPECT_EQ(FromQt(window.lblStato[2][3]->text()), "1") << "the bit still shows";
    // The label after the gap must keep its own text; a missing line must not shift the later
    // ones.
    for (int label : {0, 1, 2, 4, 5, 6, 7}) EXPECT_FALSE(window.lblTStato[2][label]->isHidden()) << label;
    EXPECT_EQ(FromQt(window.lblTStato[2][4]->text()), "Fiscal memory exhausted");
}

TEST_F(HelloTest, AStateTextMissingOnceDoesNotHideTheNext) {
    std::string texts = test::ReadFile(gLangFile);
    const std::string line = "tassetto1=Registration\n";
    texts.erase(texts.find(line), line.size());
    test::WriteFile(gLangFile, texts);
    // State 1 is the one whose text was taken out, so the label starts hidden. The later refresh
    // with state 3 has to show it again as well as set its text.
    gnIdentLevel = 1;
    frmHello& window = Show();
    EXPECT_TRUE(window.lblAssetto->isHidden());
    gnIdentLevel = 3;
    ShowHello();
    EXPECT_FALSE(window.lblAssetto->isHidden());
    EXPECT_EQ(FromQt(window.lblAssetto->text()), "Closing and zeroing");
}

TEST_F(HelloTest, TheEndButtonAndTheFrameCloseLetItGo) {
    const struct {
        const char* name;
        // Captureless lambdas convert to a plain function pointer, so each way of closing fits in
        // one table.
        void (*close)(frmHello&);
    } cases[] = {
        {"end button", [](frmHello& w) { QTest::mouseClick(w.cmdEnd, Qt::LeftButton); }},
        {"frame", [](frmHello& w) { w.close(); }},
        {"Escape", [](frmHello& w) { test::Press(w, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmHello& window = Show();
        EXPECT_TRUE(gbHelloShown);
        EXPECT_EQ(FromQt(window.windowTitle()), "Register status");
        c.close(window);
        EXPECT_FALSE(gbHelloShown);
        EXPECT_EQ(HelloWindow(), nullptr);
        // The reference is still used after the close, and its address is compared below, so
        // closing must not destroy the object at once.
        EXPECT_FALSE(window.isVisible());

        gnIdentErr = 2;
        frmHello& again = Show();
        EXPECT_NE(&again, &window) << "shown again, loaded afresh";
        // An error word of 2 is bit 1, the second of the seven labels.
        EXPECT_EQ(Bits(again, 1), "0100000");
        gnIdentErr = 0;
        // The second window is closed too, so the next way of closing starts with none open.
        again.cmdEnd_Click();
    }
}

TEST_F(HelloTest, Screenshot) {
    // Level 1 enables the button for the fourth page, which the second picture needs.
    SetProtoLevel(1);
    // 0x83 sets bits 0, 1 and 7, so the picture shows state 3 with its text as well as the high
    // bit.
    gnIdentLevel = 0x83;
    gnIdentErr = 0x04;
    gnIdentStatus = 0x40;
    frmHello& window = Show();
    // An empty result counts as a picture that was not saved.
    EXPECT_FALSE(test::SaveScreenshot(window, "frmHello").empty());
    test::WalkKeyboard(window, nullptr);
    QTest::mouseClick(window.cmdSucc, Qt::LeftButton);
    EXPECT_FALSE(test::SaveScreenshot(window, "frmHello_page3").empty());
}

}  // namespace
}  // namespace corvadet::ui

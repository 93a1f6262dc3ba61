// The receipt header lines: a line's style through Cassa.txt and back, the
// lines a register of an older release does not hold, and what Send and the
// header enable queue.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/formkeys.h"
#include "core/identity.h"
#include "core/langtext.h"
#include "core/tablesizes.h"
#include "core/uihost.h"
#include "core/vekcassaconfig.h"
#include "parampage_fixture.h"
#include "platform/profile.h"
#include "ui/options/frmintscontrino.h"
#include "ui/support/run_end.h"
#include "ui/support/typing.h"

namespace corvadet::ui {
namespace frmintscontrino_test {

constexpr int kVek = 113;
constexpr int kPm60 = 110;   // VEK_PM60: prints an image of the user's choice
constexpr int kSavolt = 10;  // of the older family: one fixed image
constexpr char kStored = '\x84';  // the byte Cassa.txt keeps before every line

using Line = frmIntScontrino::IntScontrinoLine;

class IntScontrinoTest : public test::ParamPageTest {
protected:
    // The page of a register that reports `release` (before R05038007 a VEK
    // register holds six header lines); the main window opens first unless it is.
    frmIntScontrino& OpenPage(int model = kVek, const std::string& release = "R05038007") {
        if (!MainOpen()) OpenMain(model);
        SetRelease(release);
        frmIntScontrino& w = Open<frmIntScontrino>(K_FRMINTSCONTRINO);
        ClearQueue();
        return w;
    }
    // The register's release in the list, and its settings selected again.
    static void SetRelease(const std::string& release) {
        gaCasse[kSelected].strVersion = release;
        ASSERT_TRUE(WriteCassaEntry());
        ASSERT_TRUE(LoadCassaConf(false));
    }
    // Typed as the keyboard delivers it, characters outside Latin-1 (such as
    // the style markers' own) included.
    static void TypeBytes(QLineEdit& box, const std::string& bytes) { test::ReplaceText(box, bytes); }
    bool MainOpen() { return host_->MainWindow() != nullptr && Main().isVisible(); }
    static char StyleOf(const Line& line) {
        if (line.optA->isChecked()) return 'A';
        if (line.optI->isChecked()) return 'I';
        return line.optN->isChecked() ? 'N' : '?';
    }
};

// A header line chosen and typed, saved, read back from Cassa.txt and shown again.
struct RoundTrip {
    const char* name;
    int model;
    char style;           // the style clicked: N, A or I
    const char* typed;    // typed after the click; nullptr: nothing
    const char* stored;   // [P0] "211" after the byte 132
    char shownStyle;
    const char* shownText;
    bool editable;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class IntScontrinoRoundTrip : public IntScontrinoTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(IntScontrinoRoundTrip, TheStyleIsAMarkerInFrontOfTheText) {
    const RoundTrip& c = GetParam();
    frmIntScontrino& w = OpenPage(c.model);
    const Line& line = w.header[0];
    QRadioButton* clicked = c.style == 'A' ? line.optA : c.style == 'I' ? line.optI : line.optN;
    Click(*clicked);
    if (c.typed != nullptr) TypeBytes(*line.text, c.typed);
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P0", "211"), std::string(1, kStored) + c.stored);

    // Something else on screen, then the settings read again and shown.
    Click(*line.optN);
    Type(*line.text, "zzz");
    ASSERT_TRUE(LoadCassaConf(false));
    RefreshFormKey();
    EXPECT_EQ(StyleOf(line), c.shownStyle);
    EXPECT_EQ(Text(*line.text), c.shownText);
    EXPECT_EQ(line.text->isEnabled(), c.editable);
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P0", "211"), std::string(1, kStored) + c.stored) << "saved again unchanged";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IntScontrinoRoundTrip,
    ::testing::Values(RoundTrip{"Normal", kVek, 'N', "ABC", "ABC", 'N', "ABC", true},
                      RoundTrip{"StyleA", kVek, 'A', "ABC", "\x83" "ABC", 'A', "ABC", true},
                      RoundTrip{"ImageOnPm60", kPm60, 'I', nullptr, "\x82" "1", 'I', "1", true},
                      RoundTrip{"ImageOnAnOlderModel", kSavolt, 'I', nullptr, "\x82" "21", 'I', "21", false},
                      RoundTrip{"LeadingBlank", kVek, 'N', " AB", " AB", 'N', " AB", true},
                      RoundTrip{"OnlyAMarker", kVek, 'N', "\x83", "\x83", 'N', "\x83", true}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// Before R05038007 (or with no release known yet) a VEK register holds six
// header lines: the other three are greyed, and a save leaves them as stored.
struct ReleaseCase {
    const char* release;
    int lines;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << "release \"" << c.release << "\""; }

class IntScontrinoReleaseTest : public IntScontrinoTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(IntScontrinoReleaseTest, LinesTheRegisterDoesNotHoldAreGreyedAndKept) {
    const ReleaseCase& c = GetParam();
    OpenMain(kVek);
    for (const char* key : {"217", "218", "219"}) {
        ASSERT_TRUE(profile::WriteString(CassaFile(), "P0", key, std::string(1, kStored) + "old"));
    }
    frmIntScontrino& w = OpenPage(kVek, c.release);
    EXPECT_EQ(gnNumRigheInt, c.lines);
    for (int i = 0; i < frmIntScontrino::kHeaderLines; ++i) {
        const Line& line = w.header[static_cast<std::size_t>(i)];
        for (QWidget* control : std::initializer_list<QWidget*>{line.label, line.text, line.optN, line.optA, line.optI}) {
            EXPECT_EQ(control->isEnabled(), i < c.lines) << FromQt(control->objectName());
            EXPECT_FALSE(control->isHidden()) << FromQt(control->objectName());
        }
    }
    EXPECT_EQ(Text(*w.header[6].text), c.lines == 9 ? "old" : "");
    if (c.lines == 9) Type(*w.header[6].text, "new");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P0", "217"), std::string(1, kStored) + (c.lines == 9 ? "new" : "old"));
    EXPECT_EQ(Stored("P0", "219"), std::string(1, kStored) + "old");
}

INSTANTIATE_TEST_SUITE_P(Releases, IntScontrinoReleaseTest,
                         ::testing::Values(ReleaseCase{"", 6}, ReleaseCase{"R05038006", 6},
                                           ReleaseCase{"R05038007", 9}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) {
                             const std::string release = info.param.release;
                             return release.empty() ? std::string("NoRelease") : release;
                         });

TEST_F(IntScontrinoTest, SendQueuesTheClosureFirstWhileItsBoxIsTicked) {
    frmIntScontrino& w = OpenPage();
    EXPECT_TRUE(w.chkTxIntest->isChecked()) << "ticked at every opening";
    const test::QueuedCmd closure{"*2;+3;#Z;*3;", 0, 0.5};
    const test::QueuedCmd header{"*2;+4;*T;*3;", 1, 2.5};
    Type(*w.header[0].text, "A:B");
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{closure, header}));
    EXPECT_EQ(Stored("P0", "211"), std::string(1, kStored) + "A:B") << "stored as typed";
    EXPECT_TRUE(boxes.empty()) << "saved before the send: nothing left to ask";

    test::EndRun(w);
    Toggle(*w.chkTxIntest);
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), std::vector<test::QueuedCmd>{header});
    test::EndRun(w);
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&O;#H;*3;", 1, 2.5}}));
}

TEST_F(IntScontrinoTest, TheClosureBoxSaysItRunsOnEveryEnabledRegister) {
    frmIntScontrino& w = OpenPage();
    const std::string caption = GetLangText("7", "TxIntest");
    EXPECT_EQ(FromQt(w.chkTxIntest->text()), caption);
    EXPECT_NE(caption, GetLangText("7", "7")) << "not the general options' clock box text";
    EXPECT_NE(caption.find("every enabled register"), std::string::npos);
}

// A register whose identity status has bit 64 set prints header line 6 as the
// shop's tax number: its VAT number (11 characters) or its tax code (16).
TEST_F(IntScontrinoTest, LineSixOfARegisterThatPrintsTheTaxNumberHoldsOneOrNothingIsSaved) {
    frmIntScontrino& w = OpenPage();
    ASSERT_NE(GetLangText("Msg1", "29").find("line 6"), std::string::npos);
    const struct {
        std::int16_t status;
        const char* line6;
        bool taken;
    } cases[] = {
        {64, "12345678901", true},  {64, "RSSMRA80A01H501U", true}, {64 | 1, " 12345678901 ", true},
        {64, "1234567890", false},  {64, "123456789012", false},    {64, "P.IVA 12345678901", false},
        {64, "", false},            {0, "Any text", true},          {32, "", true},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " \"" + c.line6 + "\"");
        gnIdentStatus = c.status;
        const std::string first = "Round " + std::to_string(++round);
        Type(*w.header[0].text, first);
        Type(*w.header[5].text, c.line6);
        Click(*w.cmdSave);
        EXPECT_EQ(Stored("P0", "211") == std::string(1, kStored) + first, c.taken);
        EXPECT_EQ(Status() == GetLangText("Msg1", "29"), !c.taken) << Status();
        ClearQueue();
        Click(*w.cmdSend);
        EXPECT_EQ(Queued().empty(), !c.taken);
        test::EndRun(w);
    }
}

TEST_F(IntScontrinoTest, ARegisterNotEnabledGetsNothingButTheLinesAreSaved) {
    frmIntScontrino& w = OpenPage();
    gaCasse[kSelected].bEnabled = false;
    Type(*w.header[1].text, "Second");
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Stored("P0", "212"), std::string(1, kStored) + "Second");
    for (const ui::MsgBoxRequest& box : boxes) EXPECT_NE(box.prompt, GetLangText("Msg", "81")) << "no question";
}

TEST_F(IntScontrinoTest, TheHeaderEnableNeedsTheCapabilityRecordsCliche) {
    for (const int cliche : {0, 1}) {
        SCOPED_TRACE(cliche);
        if (!MainOpen()) OpenMain(kVek);
        SetRelease("R05038007");
        gVEKCassaConfig.bytCliche = static_cast<std::uint8_t>(cliche);
        SelectFormKey(K_FRMOPGEN);
        frmIntScontrino& w = Open<frmIntScontrino>(K_FRMINTSCONTRINO);
        ClearQueue();
        EXPECT_EQ(w.cmdEnaInte->isEnabled(), cliche != 0);
        if (cliche == 0) continue;
        Click(*w.cmdEnaInte);
        EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;#a;*3;", 0, 0.5}}));
    }
}

TEST_F(IntScontrinoTest, KeyboardAndPicture) {
    frmIntScontrino& w = OpenPage(kVek, "R05038006");
    Picture(w, "frmIntScontrino");
    test::WalkKeyboard(w, nullptr);
}

}  // namespace frmintscontrino_test
}  // namespace corvadet::ui

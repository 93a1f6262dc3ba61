// The general options: what a save stores (and leaves alone), the register
// clock a send may set, load and send, and which options each model offers.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "parampage_fixture.h"
#include "ui/options/frmopgen.h"
#include "ui/support/typing.h"

namespace corvadet::ui {
namespace frmopgen_test {

constexpr int kOlderModel = 10;   // SAVOLT
constexpr int kLateModel = 114;   // the late VEK set: capabilities 5, 12, 15, 21, 25, 27, 28, 29 ... off

// Cassa.txt as "section/KEY" -> value.
std::map<std::string, std::string> Keys(const std::string& bytes) {
    // The section keeps its brackets, so an entry is looked up as "[P0]/15", unlike the "P0/162"
    // form of the range cases further down. A line splits at its first '=', a line without one is
    // dropped, and a key given twice in a section keeps its last value.
    std::map<std::string, std::string> keys;
    std::istringstream in(bytes);
    std::string line, section;
    while (std::getline(in, line)) {
        // getline stops at the line feed only; a carriage return left on would end up in every
        // section name and value and no lookup would match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            section = line;
        } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
            keys[section + "/" + line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return keys;
}

// The enabled boxes as an option byte: index 0 is bit A (128) and index 7 is bit H (1). Boxes 2 to
// 5 enabled give 32 + 16 + 8 + 4 = 0x3C, the form the model table states its masks in.
int EnabledBits(const std::array<QCheckBox*, 8>& flags) {
    int bits = 0;
    for (int i = 0; i < 8; ++i) {
        if (flags[static_cast<std::size_t>(i)]->isEnabled()) bits |= 128 >> i;
    }
    return bits;
}

class OpGenTest : public test::ParamPageTest {
protected:
    // Opens the main window on the model, lets the test change a copy of the settings, and stores
    // that copy before the page opens, so that the page shows the changed values. The queue is
    // emptied last, so a later comparison sees only what the test's own clicks queued.
    frmOpGen& OpenPage(int model, const std::function<void(CassaConf&)>& set = {}) {
        OpenMain(model);
        CassaConf conf = gCassaConf;
        if (set) set(conf);
        StoreSettings(conf);
        frmOpGen& w = Open<frmOpGen>(K_FRMOPGEN);
        ClearQueue();
        return w;
    }
    // The status line after a refused save: two language texts joined by a dash, built here so
    // that the test does not depend on the language's wording.
    static std::string Refused() { return GetLangText("Msg", "9") + " - " + GetLangText("Msg1", "3"); }
};

// Each byte follows its own rule for bits the user cannot reach. P042 goes from 240 to 16 because
// A to C are dropped, P110 from 252 to 28 because the hidden D and E are carried along, and P312
// from 131 to 3 because G and H survive without boxes while A is unticked.
TEST_F(OpGenTest, SaveRebuildsTheOptionBytesKeepingOnlyTheBitsThePageKeeps) {
    frmOpGen& w = OpenPage(kEveryNodeModel, [](CassaConf& c) {
        c.gnP042 = 128 + 64 + 32 + 16;         // A to C have no box
        c.gnP110 = 128 + 64 + 32 + 16 + 8 + 4;  // D and E in hidden boxes, F by the list
        c.gnOpGenW9 = 128 + 2 + 1;             // P312: A, and G and H without boxes
        c.gnOpGenW7 = 8;                       // P215: the fifth entry on the VEK family
    });
    // Hidden is not the same as absent: the box of bit D still holds its 16, which the save adds
    // to P110.
    EXPECT_FALSE(w.chkP110D->isVisible());
    EXPECT_EQ(w.cbxP110F->currentIndex(), 1);
    // The list position is not the stored code: on this family 8 is shown as entry 4, and the save
    // has to turn it back into 8.
    EXPECT_EQ(w.cbxP215->currentIndex(), 4);
    Toggle(*w.chkP312[0]);
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P0", "42"), "16");
    EXPECT_EQ(Stored("P1", "10"), "28");
    EXPECT_EQ(Stored("P3", "12"), "3");
    EXPECT_EQ(Stored("P2", "15"), "8");
}

// The six digits are cut into pairs, day, month and year, so 311299 is stored as 31, 12 and 99. An
// emptied box is not refused either: each blank pair is stored as 0.
TEST_F(OpGenTest, TheDateOfP601IsReadByPositionWithoutATest) {
    frmOpGen& w = OpenPage(kEveryNodeModel);
    TypeMasked(*w.mskP601, "311299");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P6", "01G"), "31");
    EXPECT_EQ(Stored("P6", "01M"), "12");
    EXPECT_EQ(Stored("P6", "01A"), "99");
    w.mskP601->clear();
    EXPECT_EQ(FromQt(w.mskP601->displayText()), "__/__/__");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P6", "01G"), "0");
    EXPECT_EQ(Stored("P6", "01M"), "0");
    EXPECT_EQ(Stored("P6", "01A"), "0");
}

TEST_F(OpGenTest, NumbersOutOfRangeWriteNothingAndTheVatRatesReachTheirKeys) {
    frmOpGen& w = OpenPage(kEveryNodeModel);
    // One box, what is typed into it, and where it should arrive. A refused case has neither key
    // nor stored value, so stored must be tested before key is used.
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* key;     // section/key
        const char* stored;  // nullptr: refused
    };
    // The upper limits are tried from both sides: P216 takes 30 and refuses 31, P630 takes 10 and
    // refuses 11. An empty box counts as 0 and is accepted.
    const Case cases[] = {
        {w.txtP016[2], "22", "P0/162", "22"}, {w.txtP016[4], "99", "P0/164", "99"},
        {w.txtP016[0], "", "P0/160", "0"},   {w.txtP216, "30", "P2/16", "30"},
        {w.txtP216, "31", nullptr, nullptr}, {w.txtP630, "10", "P6/30", "10"},
        {w.txtP630, "11", nullptr, nullptr}, {w.txtP348_1, "9999", "P3/48(1)", "9999"},
        {w.txtP348_0, "-1", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, since the accepted cases before it have changed the file. A
        // refusal must leave every byte alone, the other boxes' values included.
        const std::string before = CassaBytes();
        Type(*c.box, c.typed);
        Click(*w.cmdSave);
        if (c.stored == nullptr) {
            EXPECT_EQ(CassaBytes(), before) << c.typed;
            EXPECT_EQ(Status(), Refused()) << c.typed;
            // A save checks the whole page, so a refused number left in its box would make the
            // next cases fail as well.
            Type(*c.box, "0");
            continue;
        }
        // The section is taken as exactly two characters and the slash is skipped: "P3/48(1)"
        // becomes section P3 and key 48(1).
        const std::string key(c.key);
        EXPECT_EQ(Stored(key.substr(0, 2), key.substr(3)), c.stored) << c.typed;
    }
}

// The settings changed here have no control on the page. They get values that stand out, so that a
// save writing defaults over them would show up in the comparison.
TEST_F(OpGenTest, EveryKeyNoRowBindsIsLeftAsItWas) {
    frmOpGen& w = OpenPage(kEveryNodeModel, [](CassaConf& c) {
        c.gnP020A = 77;
        c.gnP013 = 12;
        c.gstrP514 = "kept";
        c.gnP911 = 136 + 1;
        c.gnP4101B = 3;
    });
    const std::map<std::string, std::string> before = Keys(CassaBytes());
    Toggle(*w.chkP015);
    Toggle(*w.chkP019[5]);
    Type(*w.txtP016[1], "7");
    TypeMasked(*w.mskP601, "010203");
    Choose(*w.cbxP213, 2);
    Click(*w.cmdSave);
    EXPECT_EQ(w.GetConfP019(0), gCassaConf.gnP019);
    EXPECT_EQ(w.GetConfP019(1), gCassaConf.gnP019_1);
    EXPECT_EQ(w.GetConfP019(3), 0);
    // The keys this page may write, spelled as Keys() builds them. A control newly bound to a
    // setting needs its key here, or the loop below reports it as soon as its value changes.
    const std::set<std::string> bound = {
        "[P0]/15", "[P0]/42", "[P0]/40", "[P0]/12", "[P0]/160", "[P0]/161", "[P0]/162", "[P0]/163", "[P0]/164",
        "[P0]/17", "[P0]/41", "[P0]/19", "[P0]/19_1", "[P0]/19_2", "[P1]/10", "[P2]/13", "[P2]/14", "[P2]/15",
        "[P2]/16", "[P3]/12", "[P3]/48(0)", "[P3]/48(1)", "[P6]/01G", "[P6]/01M", "[P6]/01A", "[P6]/30"};
    const std::map<std::string, std::string> after = Keys(CassaBytes());
    EXPECT_NE(after.at("[P0]/15"), before.at("[P0]/15"));
    EXPECT_EQ(after.at("[P0]/161"), "7");
    EXPECT_EQ(after.at("[P2]/13"), "2");
    // Equal sizes, together with at(), which throws on a missing key, show that the save neither
    // adds a key nor loses one.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [key, value] : before) {
        if (bound.count(key) == 0) {
            EXPECT_EQ(after.at(key), value) << key;
        }
    }
}

// Answering No leaves the file as it was but does not cancel the send. The VAT table goes only
// while its box is ticked, as a second command after the options.
TEST_F(OpGenTest, SendAfterNoKeepsTheFileAndQueuesTheOptionsAndTheVatTableWhenTicked) {
    frmOpGen& w = OpenPage(kEveryNodeModel);
    const std::string before = CassaBytes();
    Toggle(*w.chkP040);
    replies = {kMbResNo};
    Click(*w.cmdSend);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CassaBytes(), before);
    std::vector<test::QueuedCmd> expected = {{"*2;+4;*t;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
    test::EndRun(w);
    Toggle(*w.chkEnaIVATab);
    replies = {kMbResNo};
    Click(*w.cmdSend);
    expected = {{"*2;+4;*t;*3;", 1, 2.5}, {"*2;+4;*I;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
}

// The run the send starts serves the other register first: a page closed and
// one opened meanwhile write no register's settings, not even once the run
// has ended (the one opened shows the other register's).
TEST_F(OpGenTest, TheClockTypedIsSentWhenTickedAndShownAgainAfterARefreshAndAReopen) {
    // A global option of the other register's own, which the page opened
    // during the run shows.
    ASSERT_TRUE(profile::WriteString(Folder(kOther) / "Cassa.txt", "P5", "14", "Other text"));
    // A pointer, because choosing another form and coming back may build a new page; the old one
    // must not be used after the first SelectFormKey.
    frmOpGen* w = &OpenPage(kEveryNodeModel);
    TypeMasked(*w->mskData, "050311");
    TypeMasked(*w->mskOra, "1430");
    Toggle(*w->chkTxDataOra);
    Click(*w->cmdSend);
    // Date and time are joined into ten digits, 050311 and 1430 into 0503111430, and put between a
    // slash and a semicolon in front of the register selection.
    const std::vector<test::QueuedCmd> expected = {{"/0503111430;*2;+4;*t;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
    EXPECT_EQ(gstrDataOra, "0503111430");
    const std::string settings = CassaBytes();
    EXPECT_EQ(settings.find("0503111430"), std::string::npos) << "never stored";

    SelectFormKey(K_FRMGLBCASSA);
    EXPECT_EQ(CassaBytes(), settings);
    ClearQueue();  // the run has ended
    SelectFormKey(K_FRMOPGEN);
    EXPECT_EQ(CassaBytes(), settings);
    ExpectOtherFolderUntouched();
    // Fetched again after the reopening; the cast gives null if some other form is shown, and the
    // assertion then stops the test before the pointer is used.
    w = dynamic_cast<frmOpGen*>(FormShown());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FromQt(w->mskData->displayText()), "05/03/11");
    EXPECT_EQ(FromQt(w->mskOra->displayText()), "14:30");
    EXPECT_FALSE(w->chkTxDataOra->isChecked()) << "the send choices start unticked at each open";
    // Only the box is emptied. The refresh fills it again from the clock kept in memory, since
    // Cassa.txt holds none.
    w->mskData->clear();
    RefreshFormKey();
    EXPECT_EQ(FromQt(w->mskData->displayText()), "05/03/11");
}

TEST_F(OpGenTest, LoadAsksForTheSharedSetOnlyOncePerProgrammingRun) {
    frmOpGen& w = OpenPage(kEveryNodeModel);
    Click(*w.cmdLoad);
    std::vector<test::QueuedCmd> expected = {{"*2;+4;&u;#H;*3;", 1, 2.5}, {"*2;+4;&W;#H;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
    test::EndRun(w);
    // With both flags set the shared set, &u, is left out and only &W is asked for. The run flag
    // is global and is put back right after the click, so that later tests do not start inside a
    // programming run.
    gbGlobProgRun = true;
    gRunState.gbRxOpGenU = true;
    Click(*w.cmdLoad);
    gbGlobProgRun = false;
    expected = {{"*2;+4;&W;#H;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
}

// The four entries of P213 stand for 0 to 3, so a stored 4 selects none. The save must then write
// the stored value back and not derive one from index -1.
TEST_F(OpGenTest, StoredValuesWithoutAnEntryShowNoneAndAreKept) {
    frmOpGen& w = OpenPage(kOlderModel, [](CassaConf& c) {
        c.gnOpGenW5 = 4;  // P213 past the four entries
        c.gnOpGenW7 = 4;  // P215 with a code the two entries do not reach
    });
    EXPECT_EQ(w.cbxP213->count(), 4);
    EXPECT_EQ(w.cbxP213->currentIndex(), -1);
    EXPECT_EQ(w.cbxP215->count(), 2);
    EXPECT_EQ(w.cbxP215->currentIndex(), -1);
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P2", "13"), "4");
    EXPECT_EQ(Stored("P2", "15"), "4");
}

// Bit F (4) would be entry 1, but this model's list holds a single entry. Nothing is selected, and
// the save still writes 4 + 1 = 5.
TEST_F(OpGenTest, BitFWithoutItsEntryIsKeptWhereCapabilityFiveIsOff) {
    frmOpGen& w = OpenPage(kLateModel, [](CassaConf& c) { c.gnP110 = 4 + 1; });
    EXPECT_EQ(w.cbxP110F->count(), 1);
    EXPECT_EQ(w.cbxP110F->currentIndex(), -1);
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P1", "10"), "5");
}

// From 5 the first click reaches 6 and the next two change nothing; from -5 it is the same
// downwards. The value is stored with its sign.
TEST_F(OpGenTest, TheStepsOfP017StopAtMinusSixAndSixOnTheOlderFamily) {
    frmOpGen& w = OpenPage(kOlderModel, [](CassaConf& c) { c.gnP017 = 5; });
    for (int i = 0; i < 3; ++i) Click(*w.cmdIncP017);
    EXPECT_EQ(FromQt(w.lblP017->text()), "6");
    w.SetP017(-5);
    for (int i = 0; i < 3; ++i) Click(*w.cmdDecP017);
    EXPECT_EQ(FromQt(w.lblP017->text()), "-6");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P0", "17"), "-6");
}

TEST_F(OpGenTest, TheStepsOfP017StopAtZeroAndTwelveOnTheVekFamily) {
    frmOpGen& w = OpenPage(kEveryNodeModel, [](CassaConf& c) { c.gnP017 = 11; });
    for (int i = 0; i < 3; ++i) Click(*w.cmdIncP017);
    EXPECT_EQ(FromQt(w.lblP017->text()), "12");
    w.SetP017(1);
    for (int i = 0; i < 3; ++i) Click(*w.cmdDecP017);
    EXPECT_EQ(FromQt(w.lblP017->text()), "0");
    // A value outside the range is ignored, not cut to the limit: the label stays at 0 and does
    // not jump to 12.
    w.SetP017(13);
    EXPECT_EQ(FromQt(w.lblP017->text()), "0");
}

// Which flags and options a model offers: its masks, then the capability
// gates overriding them.
struct MaskCase {
    int model;
    int p019, p019_1, p019_2;  // the bits whose boxes are enabled
    bool various;              // P630
    bool p348;                 // P348(0), P348(1)
    int p110FEntries;
};

// Found by googletest through the type's namespace, so it must stay beside MaskCase; failures then
// name the model instead of dumping the struct's bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << "model " << c.model; }

class OpGenMaskTest : public OpGenTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(OpGenMaskTest, FlagMasksThenCapabilityGates) {
    const MaskCase& c = GetParam();
    frmOpGen& w = OpenPage(c.model);
    EXPECT_EQ(EnabledBits(w.chkP019), c.p019);
    EXPECT_EQ(EnabledBits(w.chkP019_1), c.p019_1);
    EXPECT_EQ(EnabledBits(w.chkP019_2), c.p019_2);
    EXPECT_EQ(w.txtP630->isEnabled(), c.various);
    EXPECT_EQ(w.txtP348_0->isEnabled(), c.p348);
    EXPECT_EQ(w.txtP348_1->isEnabled(), c.p348);
    EXPECT_EQ(w.cbxP110F->count(), c.p110FEntries);
}

// The last two rows show the gates at work. From 113 to 114 P019 loses D and E (0x1E to 0x06),
// P019_1 loses B (0xD8 to 0x98), P348 goes off and the P110 list shrinks to one entry.
INSTANTIATE_TEST_SUITE_P(Models, OpGenMaskTest,
                         ::testing::Values(MaskCase{10, 0x3C, 0x40, 0, false, false, 2},     // C D F, + E by 12
                                           MaskCase{11, 0x3F, 0xC0, 0, false, false, 2},     // C to H; A B
                                           MaskCase{13, 0x3C, 0x40, 0x20, true, true, 2},    // P019_2 C
                                           MaskCase{113, 0x1E, 0xD8, 0x01, true, true, 2},   // VEK: C of P019_1 never
                                           MaskCase{114, 0x06, 0x98, 0x01, true, false, 1}),  // late: 25, 12, 15, 29, 5 off
                         [](const ::testing::TestParamInfo<MaskCase>& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, so a model may appear in one row only.
                             return "Model" + std::to_string(info.param.model);
                         });

// Gates act on single flags, not on whole groups: A and C of P312 are off while B and F stay on.
TEST_F(OpGenTest, CapabilityGatesOfTheLateSet) {
    frmOpGen& w = OpenPage(kLateModel);
    const std::vector<std::pair<QWidget*, bool>> cases = {
        {w.chkP042[3], true},  {w.chkP042[4], true}, {w.chkP312[0], false}, {w.chkP312[1], true},
        {w.chkP312[2], false}, {w.chkP312[5], true}, {w.txtP216, false},    {w.cbxP213, true},
        {w.chkP041, false},    {w.chkP015, true},
    };
    for (const auto& [control, enabled] : cases) EXPECT_EQ(control->isEnabled(), enabled) << FromQt(control->objectName());
}

// At the main window's first size the page is taller than the window: its
// tabs scroll under their tab bar, which stays in view, and the tab widget
// ends within the window.
TEST_F(OpGenTest, TheTabsScrollUnderTheirTabBar) {
    frmOpGen& w = OpenPage(kEveryNodeModel);
    QTabBar& bar = *w.sstOpGen->tabBar();
    const QRect whole = w.sstOpGen->rect();
    // A visible region smaller than the widget's rectangle would mean that the window cuts part of
    // it off.
    EXPECT_EQ(w.sstOpGen->visibleRegion().boundingRect(), whole) << "the tab widget is seen whole";
    // The user tabs from the first receipt option down to the last customer option.
    QWidget* last = w.chkP312[4];
    ASSERT_TRUE(last->isVisibleTo(&w));
    test::ClickInto(*w.chkP042[0]);
    // The limit of 30 presses ends the loop if the focus never arrives; the assertion after it
    // then reports the failure.
    for (int presses = 0; presses < 30 && QApplication::focusWidget() != last; ++presses) test::TypeKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(last->visibleRegion().boundingRect(), last->rect()) << "scrolled into view";
    EXPECT_EQ(bar.visibleRegion().boundingRect(), bar.rect()) << "the tab bar stays in view";
    EXPECT_EQ(w.sstOpGen->visibleRegion().boundingRect(), whole);
}

TEST_F(OpGenTest, KeyboardAndPictureOfBothTabs) {
    frmOpGen& w = OpenPage(kEveryNodeModel);
    EXPECT_EQ(w.sstOpGen->currentIndex(), 0);
    EXPECT_EQ(FromQt(w.sstOpGen->tabText(1)), GetLangText("4", "sstOpGen(1)"));
    Picture(w, "frmOpGen");
    w.sstOpGen->setCurrentIndex(1);
    // Lets Qt lay out and show the second tab before its picture is taken.
    QApplication::processEvents();
    Picture(w, "frmOpGen_1");
    w.sstOpGen->setCurrentIndex(0);
    // Controls on the tab not shown cannot take the focus, so the keyboard walk is made once for
    // each tab.
    test::WalkKeyboard(w, nullptr);
    w.sstOpGen->setCurrentIndex(1);
    QApplication::processEvents();
    test::WalkKeyboard(w, nullptr);
}

}  // namespace frmopgen_test
}  // namespace corvadet::ui

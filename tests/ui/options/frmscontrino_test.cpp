// The receipt options: which P020 boxes exist, the boxes a model may not
// change (shown, saved, not sent), the bits without a control, the ranges
// of the three numbers, and the commands.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "parampage_fixture.h"
#include "platform/profile.h"
#include "ui/options/frmscontrino.h"

namespace corvadet::ui {
namespace frmscontrino_test {

// The default model of OpenPage; on it the fields of the second set are enabled and Send queues
// two commands.
constexpr int kEveryCapability = 113;
constexpr int kWithoutSecondSet = 114;  // a late model: no capability 27 (nor 21)

// OpenPage prepares the settings and opens the page; the tests then read its boxes, or click Save,
// Send and Load and compare the stored values and queued commands. The parameterised fixture below
// reuses it for two models.
class ScontrinoTest : public test::ParamPageTest {
protected:
    // The page over the settings as selecting the register leaves them, after `edit`.
    frmScontrino& OpenPage(int model = kEveryCapability, const std::function<void(CassaConf&)>& edit = {}) {
        OpenMain(model);
        // The edit has to come after OpenMain, which provides the register's settings, and before
        // the page opens and shows them. With no function given, nothing is stored.
        if (edit) {
            CassaConf conf = gCassaConf;
            edit(conf);
            StoreSettings(conf);
        }
        frmScontrino& w = Open<frmScontrino>(K_FRMSCONTRINO);
        ClearQueue();
        return w;
    }
    // The status text of a number out of range, put together from the language file so that the
    // tests hold in whatever language is loaded.
    static std::string Refused() { return GetLangText("Msg", "9") + " - " + GetLangText("Msg1", "3"); }
};

TEST_F(ScontrinoTest, AP020BoxShowsExactlyWhenItsOptionExistsWhateverItsCaption) {
    // A language file without these two texts: the option of P020CE exists,
    // so its box shows without a caption; chkP030E has no such rule.
    ASSERT_TRUE(profile::WriteString(gLangFile, "6", "P020CE", std::nullopt));
    // Writing nullopt removes the key, which is not the same as storing an empty text.
    ASSERT_TRUE(profile::WriteString(gLangFile, "6", "24", std::nullopt));
    frmScontrino& w = OpenPage();
    int hidden = 0;
    for (const ParamRow& row : frmScontrino::PageRows()) {
        if (!row.param.starts_with("P020")) continue;
        // The byte number counts from 1 and comes from the parameter's last letter, the option
        // from the control's: P020C with chkP020CE asks for byte 3, letter E.
        const int byte = row.param.back() - 'A' + 1;
        const std::string letter(1, row.control.back());
        QCheckBox* box = w.Check(row.control);
        ASSERT_NE(box, nullptr) << row.control;
        EXPECT_EQ(!box->isHidden(), ConfigLevel::Instance().GetP020Enable(byte, letter)) << row.control;
        if (box->isHidden()) ++hidden;
    }
    // The loop only compares the page with ConfigLevel; the fixed count also fails if both were to
    // hide too much or too little.
    EXPECT_EQ(hidden, 3) << "AA, BB and BF";
    EXPECT_FALSE(w.Check("chkP020CE")->isHidden());
    EXPECT_TRUE(w.Check("chkP020CE")->text().isEmpty());
    EXPECT_TRUE(w.Check("chkP030E")->isHidden());
    EXPECT_FALSE(w.txtP033->isHidden());
    EXPECT_EQ(w.cbxP030B->count(), 2);
    EXPECT_EQ(w.sstOpSco->currentIndex(), 0);
    EXPECT_EQ(FromQt(w.sstOpSco->tabText(1)), GetLangText("6", "sstOpSco(1)"));
}

TEST_F(ScontrinoTest, EveryBitSetIsSavedButTheBitsWithoutAControl) {
    frmScontrino& w = OpenPage(kEveryCapability, [](CassaConf& conf) {
        // All bits are set, so whatever is absent from the saved numbers has no control to carry
        // it.
        conf.gnP020A = conf.gnP020B = conf.gnP020C = conf.gnP020D = 255;
        conf.gnP030 = conf.gnP030_1 = 255;
    });
    EXPECT_TRUE(w.Check("chkP020AA")->isChecked()) << "hidden, yet carrying its bit";
    EXPECT_EQ(w.cbxP030B->currentIndex(), 1);
    Click(*w.cmdSave);
    // 191 is 255 less 64 and 239 is 255 less 16: one bit without a control in each. Of P020D only
    // 64 survives, of P030_1 only 128. The hidden boxes still count, or 20B would not come back as
    // 255.
    const std::pair<const char*, const char*> expected[] = {{"20A", "191"}, {"20B", "255"}, {"20C", "239"},
                                                            {"20D", "64"},  {"30", "255"},  {"30_1", "128"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(Stored("P0", key), value) << key;
}

TEST_F(ScontrinoTest, TheNumbersAreCheckedAgainstTheirRanges) {
    frmScontrino& w = OpenPage();
    struct Case {
        QLineEdit* box;
        const char* key;
        const char* typed;
        const char* stored;  // nullptr: refused, nothing written
    };
    // P031 starts at 1, so 0, a negative number and text are refused. P032 takes text as 0, and
    // P033 accepts both 0 and 99.
    const Case cases[] = {
        {w.txtP031, "31", "0", nullptr}, {w.txtP031, "31", "x", nullptr}, {w.txtP031, "31", "-5", nullptr},
        {w.txtP031, "31", "1", "1"},     {w.txtP031, "31", "99", "99"},   {w.txtP032, "32", "x", "0"},
        {w.txtP033, "33", "99", "99"},   {w.txtP033, "33", "0", "0"},
    };
    w.sstOpSco->setCurrentIndex(1);
    for (const Case& c : cases) {
        // Every case starts from a valid, saved page. A refused value left in its box would
        // otherwise make the next save fail too, and the stored 50 and 5 differ from every value
        // expected later.
        Type(*w.txtP031, "50");
        Type(*w.txtP032, "5");
        Type(*w.txtP033, "5");
        Click(*w.cmdSave);
        ASSERT_EQ(Status(), "");
        Type(*c.box, c.typed);
        // Taken after typing but before the click, so a refusal is shown to write no part of the
        // settings, not just to spare the one number.
        const std::string before = CassaBytes();
        Click(*w.cmdSave);
        if (c.stored != nullptr) {
            EXPECT_EQ(Stored("P0", c.key), c.stored) << c.typed;
            EXPECT_EQ(Status(), "") << c.typed;
        } else {
            EXPECT_EQ(CassaBytes(), before) << c.typed;
            EXPECT_EQ(Status(), Refused()) << c.typed;
        }
    }
}

// A model without the second set of options (capability 27): its fields are
// greyed yet shown and saved, and Send leaves the second set out.
struct SecondSetCase {
    int model;
    // Whether the model enables the fields of the second set.
    bool secondSet;
    // The commands Send must queue, in this order.
    std::vector<test::QueuedCmd> sent;
};

// GoogleTest finds this by argument lookup and prints the model in a failure instead of the raw
// bytes of the case.
void PrintTo(const SecondSetCase& c, std::ostream* os) { *os << "model " << c.model; }

// WithParamInterface adds GetParam to a fixture that is not itself parameterised.
class ScontrinoSecondSetTest : public ScontrinoTest, public ::testing::WithParamInterface<SecondSetCase> {};

TEST_P(ScontrinoSecondSetTest, GreyedFieldsAreShownAndSavedAndSendFollowsTheModel) {
    const SecondSetCase& c = GetParam();
    frmScontrino& w = OpenPage(c.model, [](CassaConf& conf) {
        conf.gnP030 = 128;
        conf.gnP031 = 42;
        conf.gnP032 = 7;
    });
    // Greyed must not mean hidden: the values stay readable on both models.
    for (QWidget* field : std::initializer_list<QWidget*>{w.Check("chkP030A"), w.txtP031, w.txtP032, w.txtP033}) {
        EXPECT_EQ(field->isEnabled(), c.secondSet) << FromQt(field->objectName());
        EXPECT_FALSE(field->isHidden()) << FromQt(field->objectName());
    }
    EXPECT_EQ(Text(*w.txtP031), "42");
    Click(*w.cmdSend);
    EXPECT_TRUE(boxes.empty()) << "nothing changed: no question";
    EXPECT_EQ(Queued(), c.sent);
    // The file held these values before the click, so this shows that Send does not reset the
    // greyed fields.
    EXPECT_EQ(Stored("P0", "31"), "42");
    EXPECT_EQ(Stored("P0", "32"), "7");
    EXPECT_EQ(Stored("P0", "30"), "128");
    test::EndRun(w);
    Click(*w.cmdLoad);
    // Unlike Send, Load asks for both sets whichever the model.
    const std::vector<test::QueuedCmd> load = {{"*2;+4;&q;#H;*3;", 1, 2.5}, {"*2;+4;&t;#H;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), load);
}

// The last argument names the runs Model113 and Model114; GoogleTest needs such names unique and
// free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Models, ScontrinoSecondSetTest,
    ::testing::Values(SecondSetCase{kEveryCapability, true, {{"*2;+4;*s;*3;", 1, 2.5}, {"*2;+4;*r;*3;", 1, 2.5}}},
                      SecondSetCase{kWithoutSecondSet, false, {{"*2;+4;*s;*3;", 1, 2.5}}}),
    [](const ::testing::TestParamInfo<SecondSetCase>& info) { return "Model" + std::to_string(info.param.model); });

TEST_F(ScontrinoTest, KeyboardAndPictureOfBothTabs) {
    frmScontrino& w = OpenPage();
    Picture(w, "frmScontrino");
    test::WalkKeyboard(w, nullptr);
    // Widgets on a tab that is not shown cannot take the focus, so each tab needs its own walk.
    w.sstOpSco->setCurrentIndex(1);
    QApplication::processEvents();
    Picture(w, "frmScontrino_1");
    test::WalkKeyboard(w, nullptr);
}

}  // namespace frmscontrino_test
}  // namespace corvadet::ui

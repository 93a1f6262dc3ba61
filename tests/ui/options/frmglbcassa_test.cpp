// The register-wide options: amounts in currency units stored as digits of
// the minor unit, a refused value that writes and sends nothing, the rounding
// step, the option bits each release offers, and the commands.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/money.h"
#include "parampage_fixture.h"
#include "ui/core/textlimit.h"
#include "ui/options/frmglbcassa.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace frmglbcassa_test {

constexpr int kEveryNode = 113;  // a model with every capability
constexpr int kLateModel = 114;           // without ticket options (29) and the fourth amount (12)
constexpr const char* kOldRelease = "R012000";  // before options E to G of P517

class GlbCassaTest : public test::ParamPageTest {
    // The values typed and shown here are written with the point of the C
    // locale; the comma locale has tests of its own.
    test::TestLocale cLocale_{"C"};

protected:
    frmGlbCassa& OpenPage(int model = kEveryNodeModel, const char* release = "Z020036", std::int16_t p517 = 2) {
        OpenMain(model, release);
        SetCurrencyDec(2);
        CassaConf conf = gCassaConf;
        conf.gnP510 = 128 + 32;  // C has no box
        conf.gstrP511 = "99999999";
        conf.gstrP512 = "250";
        conf.gnP513 = 50;
        conf.gstrP514 = "First";
        conf.gnP517 = p517;
        conf.gstrP519 = "7";
        StoreSettings(conf);
        frmGlbCassa& w = Open<frmGlbCassa>(K_FRMGLBCASSA);
        ClearQueue();
        return w;
    }
    static std::string Refused() { return GetLangText("Msg", "9") + " - " + GetLangText("Msg1", "3"); }
};

TEST_F(GlbCassaTest, ShowsAmountsInCurrencyUnitsWholeWhateverTheTypingLimit) {
    frmGlbCassa& w = OpenPage();
    EXPECT_EQ(FromQt(w.windowTitle()), GetLangText("Caption", "17"));
    EXPECT_EQ(Text(*w.txtP511), "999999.99");
    EXPECT_EQ(Text(*w.txtP512), "2.50");
    EXPECT_EQ(Text(*w.txtP519), "0.07");
    EXPECT_EQ(FromQt(w.cbxP513->currentText()), "50");
    EXPECT_EQ(Text(*w.txtP514), "First");
    EXPECT_TRUE(w.chkP510A->isChecked());
    EXPECT_FALSE(w.chkP510B->isChecked());
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P5", "11"), "99999999") << "saved back unchanged";
    EXPECT_EQ(Stored("P5", "10"), "128") << "bit C has no box";
}

TEST_F(GlbCassaTest, AmountsAreStoredAsMinorUnitsAndTooLargeOnesAreRefused) {
    frmGlbCassa& w = OpenPage();
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"1.5", "150"}, {"999999.99", "99999999"}, {"1000000", nullptr}, {"99999999", nullptr},
        {"-0.01", nullptr}, {"abc", "0"}, {"", "0"}, {" 2 ", "200"},
    };
    for (const Case& c : cases) {
        // Typing stops at 8 characters: a longer amount is a value shown.
        ShowBoxText(*w.txtP518, c.typed);
        const std::string before = CassaBytes();
        Click(*w.cmdSave);
        if (c.stored != nullptr) {
            EXPECT_EQ(Stored("P5", "18"), c.stored) << c.typed;
            EXPECT_EQ(Status(), "") << c.typed;
        } else {
            EXPECT_EQ(CassaBytes(), before) << c.typed;
            EXPECT_EQ(Status(), Refused()) << c.typed;
        }
    }
}

TEST_F(GlbCassaTest, ARefusedAmountWritesAndSendsNothingAndALaterGoodSaveWritesAll) {
    frmGlbCassa& w = OpenPage();
    const std::string before = CassaBytes();
    Type(*w.txtP512, "4");
    Type(*w.txtP511, "1000000");
    Click(*w.cmdSend);
    EXPECT_EQ(CassaBytes(), before);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(boxes.empty()) << "no question before the values pass";
    EXPECT_EQ(gCassaConf.gstrP512, "400") << "the value that passed is in the record";
    Type(*w.txtP511, "3");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P5", "11"), "300");
    EXPECT_EQ(Stored("P5", "12"), "400");
}

TEST_F(GlbCassaTest, ClosingWithARefusedAmountClosesUnwritten) {
    frmGlbCassa& w = OpenPage();
    const std::string before = CassaBytes();
    Type(*w.txtP511, "1000000");
    EXPECT_FALSE(w.SubWindow()->close());
    SelectFormKey(K_FRMOPECAMCLI);
    EXPECT_NE(FormShown(), &w);
    EXPECT_EQ(CassaBytes(), before);
}

TEST_F(GlbCassaTest, ARoundingStepWithoutAnEntryLeavesTheChoiceAndTheNextSaveStoresIt) {
    frmGlbCassa& w = OpenPage();
    gCassaConf.gnP513 = 7;
    RefreshFormKey();
    EXPECT_EQ(FromQt(w.cbxP513->currentText()), "50");
    Choose(*w.cbxP513, 4);
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P5", "13"), "100");
}

TEST_F(GlbCassaTest, AValueWithoutAnEntryIsKeptWhenThePageOpensOnIt) {
    OpenMain();
    CassaConf conf = gCassaConf;
    conf.gnP513 = 7;
    StoreSettings(conf);
    frmGlbCassa& w = Open<frmGlbCassa>(K_FRMGLBCASSA);
    EXPECT_EQ(w.cbxP513->currentIndex(), -1);
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P5", "13"), "7");
}

// Which bits of P517 a model and release offer; a hidden box keeps the bit
// it showed, bit H (no box) is dropped, and the fourth amount is shown and
// saved even where it cannot be edited.
struct P517Case {
    int model;
    const char* release;
    bool laterOptions;  // E to G shown
    bool ticketsEnabled;
    bool fourthAmount;
};

void PrintTo(const P517Case& c, std::ostream* os) { *os << "model " << c.model << ", release " << c.release; }

class GlbCassaGatesTest : public GlbCassaTest, public ::testing::WithParamInterface<P517Case> {};

TEST_P(GlbCassaGatesTest, OptionBitsFollowTheReleaseAndHiddenBoxesKeepWhatTheyShowed) {
    const P517Case& c = GetParam();
    frmGlbCassa& w = OpenPage(c.model, c.release, 128 + 8 + 1);  // A, E and H
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(w.chkP517[i]->isVisible(), i < 4 || c.laterOptions) << i;
        if (i >= 3 && i <= 5) {
            EXPECT_EQ(w.chkP517[i]->isEnabled(), c.ticketsEnabled) << i;
        }
    }
    EXPECT_EQ(w.txtP519->isEnabled(), c.fourthAmount);
    EXPECT_TRUE(w.txtP519->isVisible());
    EXPECT_EQ(Text(*w.txtP519), "0.07");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P5", "17"), "136") << "H dropped, E kept shown or not";
    EXPECT_EQ(Stored("P5", "19"), "7");
}

INSTANTIATE_TEST_SUITE_P(ModelsAndReleases, GlbCassaGatesTest,
                         ::testing::Values(P517Case{kEveryNode, "Z020036", true, true, true},
                                           P517Case{kEveryNode, kOldRelease, false, true, true},
                                           P517Case{kLateModel, "Z020036", true, false, false}),
                         [](const ::testing::TestParamInfo<P517Case>& info) {
                             return "Model" + std::to_string(info.param.model) + (info.param.laterOptions ? "" : "OldRelease");
                         });

TEST_F(GlbCassaTest, SendAfterNoQueuesBothSetsAndLoadAsksForBoth) {
    frmGlbCassa& w = OpenPage();
    const std::string before = CassaBytes();
    Type(*w.txtP512, "9");
    replies = {kMbResNo};
    Click(*w.cmdSend);
    EXPECT_EQ(CassaBytes(), before);
    std::vector<test::QueuedCmd> expected = {{"*2;+4;*V;*3;", 1, 2.5}, {"*2;+4;*X;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
    test::EndRun(w);
    Click(*w.cmdLoad);
    expected = {{"*2;+4;&Q;#H;*3;", 1, 2.5}, {"*2;+4;&S;#H;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
}

TEST_F(GlbCassaTest, KeyboardAndPicture) {
    frmGlbCassa& w = OpenPage();
    Picture(w, "frmGlbCassa");
    test::WalkKeyboard(w, nullptr);
}

}  // namespace frmglbcassa_test
}  // namespace corvadet::ui

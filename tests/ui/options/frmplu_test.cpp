// The PLU options: the code length that follows bit H, a save that never
// asks, the gates of a model without PLU items, and the delete panel with the
// commands it queues or refuses.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/uihost.h"
#include "parampage_fixture.h"
#include "ui/core/textlimit.h"
#include "ui/options/frmplu.h"

namespace corvadet::ui {
namespace frmplu_test {

// H is the lowest bit and stands at chkP210[7], so unticking that box turns a stored 129 into 128.
constexpr int kAlphanumeric = 1;  // bit H of P210

// The tests store options through OpenPage, work the controls, then compare the settings with
// Stored or CassaBytes, the commands with Queued and the questions with boxes. An answer must
// stand in replies before the click that asks for it.
class PluTest : public test::ParamPageTest {
protected:
    // The settings are stored before the page opens, so that it starts from them. The default 129
    // sets H and one bit more, so clearing H leaves 128 to find in the file. The queue is emptied
    // last: later comparisons are exact and must see only what the test's own clicks queued.
    frmPLU& OpenPage(std::int16_t p210 = kAlphanumeric + 128, std::int16_t p211 = 100) {
        OpenMain();
        CassaConf conf = gCassaConf;
        conf.gnP210 = p210;
        conf.gnP211 = p211;
        conf.gnP212 = 7;
        StoreSettings(conf);
        frmPLU& w = Open<frmPLU>(K_FRMPLU);
        ClearQueue();
        return w;
    }
    static std::string StatusOf(const char* key1, const char* key2) {
        return GetLangText("Msg", key1) + " - " + GetLangText("Msg1", key2);
    }
};

TEST_F(PluTest, TheCodeLengthFollowsBitHAndIsSavedWithoutAQuestionEvenGreyed) {
    frmPLU& w = OpenPage();
    EXPECT_EQ(FromQt(w.windowTitle()), GetLangText("Caption", "12"));
    EXPECT_EQ(Text(*w.txtP211), "100") << "longer than the typing limit, shown whole";
    EXPECT_TRUE(w.txtP211->isEnabled());
    // Clearing H greys the length box but leaves its text, which is why the save below still
    // writes 100.
    Toggle(*w.chkP210[7]);
    EXPECT_FALSE(w.txtP211->isEnabled());
    Type(*w.txtP212, "x");
    Click(*w.cmdSave);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored("P2", "10"), "128");
    EXPECT_EQ(Stored("P2", "11"), "100");
    EXPECT_EQ(Stored("P2", "12"), "0") << "no number: 0";

    // A refresh that sets bit H frees the box again.
    gCassaConf.gnP210 = kAlphanumeric;
    // Only the settings in memory change here, while the file still holds 128; the box can come
    // free only if the refresh goes by gCassaConf.
    RefreshFormKey();
    EXPECT_TRUE(w.txtP211->isEnabled());
}

TEST_F(PluTest, SendAndLoadQueueTheOptionsCommands) {
    frmPLU& w = OpenPage();
    Type(*w.txtP212, "12");
    Click(*w.cmdSend);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored("P2", "12"), "12");
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*z;*3;", 1, 2.5}}));
    // The run serves the other register first, whose settings are then the
    // ones in memory: the page is held, and a click on Save writes neither
    // register's.
    const std::string sent = CassaBytes();
    EXPECT_FALSE(w.isEnabled());
    Click(*w.cmdSave);
    EXPECT_EQ(CassaBytes(), sent);
    ExpectOtherFolderUntouched();
    test::EndRun(w);
    // Taken before 13 is typed, so equal bytes after the load show that the 13 never reached the
    // file.
    const std::string before = CassaBytes();
    Type(*w.txtP212, "13");
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&z;#H;*3;", 1, 2.5}}));
    EXPECT_EQ(CassaBytes(), before) << "a load saves nothing";
}

TEST_F(PluTest, WithoutPluItemsTheOptionsAreGreyedButTheNumbersAndTheDeletePanelWork) {
    frmPLU& w = OpenPage();
    // The gates ask a predicate about capability numbers; this one denies 6 alone.
    w.ApplyPluGates([](int n) { return n != 6; });
    for (QWidget* control : std::initializer_list<QWidget*>{w.cmdLoad, w.cmdSave, w.cmdSend, w.lblNumbers[0],
                                                             w.lblNumbers[1]}) {
        EXPECT_FALSE(control->isEnabled()) << FromQt(control->objectName());
    }
    for (QCheckBox* bit : w.chkP210) EXPECT_FALSE(bit->isEnabled()) << FromQt(bit->objectName());
    for (QWidget* control : std::initializer_list<QWidget*>{w.txtP211, w.txtP212, w.chkDelAll, w.txtFromPLU, w.cmdDel}) {
        EXPECT_TRUE(control->isEnabled()) << FromQt(control->objectName());
    }
    // Only the offer range is filled. One complete range is enough for a command, and the PLU
    // boxes may stay blank.
    Type(*w.txtFromOff, "1");
    Type(*w.txtToOff, "2");
    replies = {kMbResYes};
    Click(*w.cmdDel);
    EXPECT_EQ(Queued().size(), 1u);
    // The page is held while a run lasts, so the run has to end before the boxes take text again.
    test::EndRun(w);
    Type(*w.txtP211, "9");
    Type(*w.txtP212, "8");
    // Showing another form closes this one, and closing writes both numbers although the Save
    // button is greyed.
    SelectFormKey(K_FRMOPGEN);
    EXPECT_NE(FormShown(), &w);
    EXPECT_EQ(Stored("P2", "11"), "9") << "closing saves";
    EXPECT_EQ(Stored("P2", "12"), "8");
    ExpectOtherFolderUntouched();
}

// The deletion would run on the other, enabled register alone.
TEST_F(PluTest, DeleteWithTheSelectedRegisterNotEnabledReachesNoRegister) {
    frmPLU& w = OpenPage();
    Configure(kSelected, false);
    // A Yes stands ready for the confirmation, yet the single box is message 82: the register is
    // checked before the deletion is confirmed.
    replies = {kMbResYes};
    Click(*w.cmdDel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, GetLangText("Msg", "82"));
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(gnCassaAttiva, kSelected);
}

TEST_F(PluTest, TheOptionBitsFollowTheirCapabilities) {
    frmPLU& w = OpenPage();
    const std::vector<int> off = {26, 7, 13};  // multiple functions, offers, discounts
    // The three capabilities are denied together, so the loop shows which boxes they grey as a
    // group, not which number greys which box. Capability 6 stays granted, and with it Send.
    w.ApplyPluGates([&off](int n) { return std::find(off.begin(), off.end(), n) == off.end(); });
    for (std::size_t i = 0; i < w.chkP210.size(); ++i) {
        const bool gated = i == 1 || i == 4 || i == 5;  // B, E, F
        EXPECT_EQ(w.chkP210[i]->isEnabled(), !gated) << i;
    }
    EXPECT_TRUE(w.cmdSend->isEnabled());
}

// What the delete panel queues: one command between "*2;+4;" and "*3;" with
// no answer, or nothing.
TEST_F(PluTest, DeleteQueuesTheRangesAsTypedOrRefusesCodesThatWouldSplitThem) {
    frmPLU& w = OpenPage();
    struct Case {
        const char* name;
        bool all;
        const char* fromPlu;
        const char* toPlu;
        const char* fromOffer;
        const char* toOffer;
        int reply;
        const char* queued;  // nullptr: nothing
        bool refused;        // the status panel says so
    };
    const std::string refused = StatusOf("8", "6");
    // Offer codes are padded to four digits behind 99999999, so 7 becomes 999999990007, while PLU
    // codes go out as typed. A semicolon would end the statement and a colon would split the
    // range, hence the two refusals. With "all" ticked the ranges are ignored, so even "1;#C" in a
    // greyed box is not refused. A range with one end blank queues nothing and is not reported as
    // refused.
    const Case cases[] = {
        {"all", true, "1;#C", "5", "7", "12", kMbResYes, "*2;+4;#C;*3;", false},
        {"both ranges", false, "100", "200", "7", "12", kMbResYes,
         "*2;+4;#L100:200;#L999999990007:999999990012;*3;", false},
        {"only the first code", false, "100", "", "", "", kMbResYes, nullptr, false},
        {"answer No", false, "100", "200", "7", "12", kMbResNo, nullptr, false},
        {"a statement in a code", false, "1;#C", "200", "", "", kMbResYes, nullptr, true},
        {"a range in a code", false, "100", "1:5", "", "", kMbResYes, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the run left by the case before; without it the page would still be held.
        test::EndRun(w);
        boxes.clear();
        // Clears the panel, or a refusal from an earlier case could pass for this one's.
        ShowStatusMsg("", "");
        // The tick carries over from case to case, so it is toggled only where it differs.
        if (w.chkDelAll->isChecked() != c.all) Toggle(*w.chkDelAll);
        EXPECT_EQ(w.txtFromPLU->isEnabled(), !c.all);
        EXPECT_EQ(w.txtToOff->isEnabled(), !c.all);
        // The text is set directly because the "all" case needs codes in greyed boxes, which take
        // no keystrokes.
        ShowBoxText(*w.txtFromPLU, c.fromPlu);
        ShowBoxText(*w.txtToPLU, c.toPlu);
        ShowBoxText(*w.txtFromOff, c.fromOffer);
        ShowBoxText(*w.txtToOff, c.toOffer);
        replies = {c.reply};
        Click(*w.cmdDel);
        // The confirmation appears in every case, even where nothing is queued afterwards.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "Conferma Cancellazione ?");
        EXPECT_EQ(boxes[0].title, "Cancellazione PLU/Offerte");
        EXPECT_EQ(boxes[0].style, kMbYesNo) << "Yes and No, no icon";
        if (c.queued != nullptr) {
            EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{c.queued, 0, 2.5}}));
        } else {
            EXPECT_TRUE(Queued().empty());
        }
        // Compares two truths, so a refusal shown where none is due fails as well as a missing
        // one.
        EXPECT_EQ(Status() == refused, c.refused) << Status();
    }
}

TEST_F(PluTest, KeyboardAndPicture) {
    frmPLU& w = OpenPage();
    Picture(w, "frmPLU");
    test::WalkKeyboard(w, nullptr);
}

}  // namespace frmplu_test
}  // namespace corvadet::ui

// The options of operators, waiters and customers: what a save stores, what
// load and send queue, and which options a model offers.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "parampage_fixture.h"
#include "ui/options/frmopecamcli.h"

namespace corvadet::ui {
namespace frmopecamcli_test {

constexpr int kLateModel = 114;  // without waiters (17) and customer options (22)

class OpeCamCliTest : public test::ParamPageTest {
protected:
    frmOpeCamCli& OpenPage(int model = kEveryNodeModel) {
        if (host_->MainWindow() == nullptr || !Main().isVisible()) OpenMain(model);
        CassaConf conf = gCassaConf;
        conf.gnP310 = 1;
        conf.gnP311 = 128 + 4;  // bit A has no box
        conf.gnP050 = 64 + 16;  // B, and D, which has no box
        conf.gstrP050C = "00007";
        conf.gstrP050P = "999";
        StoreSettings(conf);
        frmOpeCamCli& w = Open<frmOpeCamCli>(K_FRMOPECAMCLI);
        ClearQueue();
        return w;
    }
};

TEST_F(OpeCamCliTest, ShowsTheStoredOptionsAndTexts) {
    frmOpeCamCli& w = OpenPage();
    EXPECT_EQ(FromQt(w.windowTitle()), GetLangText("Caption", "23"));
    EXPECT_TRUE(w.chkP310->isChecked());
    EXPECT_TRUE(w.chkP311F->isChecked());
    EXPECT_FALSE(w.chkP311G->isChecked());
    EXPECT_FALSE(w.chkP050A->isChecked());
    EXPECT_TRUE(w.chkP050B->isChecked());
    EXPECT_EQ(Text(*w.txtP050C), "00007") << "leading zeros kept";
    EXPECT_EQ(Text(*w.txtP050P), "999");
    EXPECT_EQ(FromQt(w.lblWarning->text()), GetLangText("23", "warning"));
}

TEST_F(OpeCamCliTest, SavePadsTheTextsWithZerosAndWritesBitsWithoutBoxesAsZero) {
    frmOpeCamCli& w = OpenPage();
    Type(*w.txtP050C, "12");
    Type(*w.txtP050P, "");
    Toggle(*w.chkP311H);
    Click(*w.cmdSave);
    EXPECT_TRUE(boxes.empty()) << "Save asks nothing";
    EXPECT_EQ(Stored("P0", "50C"), "00012");
    EXPECT_EQ(Stored("P0", "50P"), "000");
    EXPECT_EQ(Stored("P3", "11"), "5") << "bit A dropped, F kept, H ticked";
    EXPECT_EQ(Stored("P0", "50"), "64") << "bit D dropped";
    EXPECT_EQ(Stored("P3", "10"), "1");
    // Text is stored as typed, untrimmed, padded in front.
    Type(*w.txtP050C, "a b");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored("P0", "50C"), "00a b");
}

// The run the send starts serves the other register first, with its own
// settings in memory: the page, held meanwhile, writes into neither
// register's Cassa.txt, and the selected register's record comes back whole.
TEST_F(OpeCamCliTest, SendAfterNoKeepsTheFileAndStillQueuesBothSets) {
    frmOpeCamCli& w = OpenPage();
    const std::string before = CassaBytes();
    Toggle(*w.chkP310);
    Type(*w.txtP050C, "5");
    replies = {kMbResNo};
    Click(*w.cmdSend);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CassaBytes(), before);
    const std::vector<test::QueuedCmd> expected = {{"*2;+4;*p;*3;", 1, 2.5}, {"*2;+4;*v;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);

    // The page is held while the run lasts: the entry that would close it is off.
    EXPECT_FALSE(w.isEnabled());
    RunMenuEntry("mnuHelpAbout");
    EXPECT_EQ(FormShown(), &w);
    EXPECT_EQ(boxes.size(), 1u) << "nothing to ask: nothing is saved";
    EXPECT_EQ(CassaBytes(), before);
    ExpectOtherFolderUntouched();
    ClearQueue();  // the run has ended
    EXPECT_EQ(gCassaConf.gnP310, 1) << "the edits dropped";
    EXPECT_EQ(gCassaConf.gstrP050C, "00007");
}

TEST_F(OpeCamCliTest, LoadQueuesBothSets) {
    frmOpeCamCli& w = OpenPage();
    Click(*w.cmdLoad);
    const std::vector<test::QueuedCmd> expected = {{"*2;+4;&o;#H;*3;", 1, 2.5}, {"*2;+4;&v;#H;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
}

TEST_F(OpeCamCliTest, AModelWithoutWaitersAndCustomerOptionsOffersOnlyTheOperatorOption) {
    frmOpeCamCli& w = OpenPage(kLateModel);
    EXPECT_TRUE(w.chkP310->isEnabled());
    for (QWidget* off : std::initializer_list<QWidget*>{w.chkP311F, w.chkP311G, w.chkP311H, w.chkP050A, w.chkP050B,
                                                       w.chkP050C, w.txtP050C, w.txtP050P}) {
        EXPECT_FALSE(off->isEnabled()) << FromQt(off->objectName());
    }
    for (QPushButton* button : {w.cmdLoad, w.cmdSave, w.cmdSend}) EXPECT_TRUE(button->isEnabled());
    replies = {kMbResYes};
    Click(*w.cmdSend);
    const std::vector<test::QueuedCmd> expected = {{"*2;+4;*p;*3;", 1, 2.5}};
    EXPECT_EQ(Queued(), expected);
    EXPECT_EQ(Stored("P0", "50"), "64") << "a disabled box still carries its bit";
}

TEST_F(OpeCamCliTest, ACassaTxtThatCannotBeWrittenIsSaidAndNothingIsSent) {
    frmOpeCamCli& w = OpenPage();
    MakeCassaUnwritable();
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
    EXPECT_NE(Status().find(GetLangText("Msg", "SettingsNotSaved")), std::string::npos) << Status();
}

TEST_F(OpeCamCliTest, KeyboardAndPicture) {
    frmOpeCamCli& w = OpenPage();
    Picture(w, "frmOpeCamCli");
    test::WalkKeyboard(w, nullptr);
}

}  // namespace frmopecamcli_test
}  // namespace corvadet::ui

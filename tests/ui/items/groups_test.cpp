// The groups window: the department groups listed from 0, each half saved
// and asked about on its own, the statistics half only on the VORTENA model,
// and what Load and Send queue.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/status.h"
#include "ui/items/frmgrprep.h"
#include "ui/items/items_support.h"
#include "ui/support/registers_fixture.h"
#include "ui/support/run_end.h"

namespace corvadet::ui {
namespace {

using test::Click;
using test::Pick;
using test::QueuedCmd;
using test::Type;

constexpr std::size_t kGroupsLen = 34;
constexpr int kVortena = 11;

class GroupsTest : public test::RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        rep = gCassaDir / "GrpRep.txt";
        sta = gCassaDir / "GrpSta.txt";
    }

    static std::string Group(const char* number, const std::string& name) {
        return number + name + std::string(30 - name.size(), ' ') + "\r\n";
    }

    std::vector<QString> Items(const QComboBox& list) const {
        std::vector<QString> items;
        for (int i = 0; i < list.count(); ++i) items.push_back(list.itemText(i));
        return items;
    }

    std::filesystem::path rep;
    std::filesystem::path sta;
};

TEST_F(GroupsTest, DepartmentGroupsAreListedFromZero) {
    ConfigLevel::Instance().InitOffLine(kVortena, "Z020036");
    auto w = test::Loaded<frmGrpRep>();
    ASSERT_EQ(w->cbxGrpRep->count(), 12);
    EXPECT_EQ(w->cbxGrpRep->itemText(0), "0");
    EXPECT_EQ(w->cbxGrpRep->itemText(11), "11");
    EXPECT_EQ(w->cbxGrpSta->itemText(0), "1");
    EXPECT_EQ(w->cbxGrpSta->itemText(18), "19");

    Pick(*w->cbxGrpRep, 0);
    Type(*w->txtP131, "  Drinks ");
    Click(w->cmdSave);
    EXPECT_EQ(test::Record(rep, kGroupsLen, 1), Group("01", "Drinks"));
    EXPECT_EQ(w->cbxGrpSta->currentIndex(), -1);
}

TEST_F(GroupsTest, EachHalfIsSavedAndAskedAboutAlone) {
    ConfigLevel::Instance().InitOffLine(kVortena, "Z020036");
    auto w = test::Loaded<frmGrpRep>();
    const std::string statistics = test::ReadFile(sta);
    Pick(*w->cbxGrpRep, 2);
    Type(*w->txtP131, "Bakery");
    Click(w->cmdSave);  // nothing chosen in the other half: that file stays
    EXPECT_EQ(test::Record(rep, kGroupsLen, 3), Group("03", "Bakery"));
    EXPECT_EQ(test::ReadFile(sta), statistics);

    // Both halves edited, No to the first question, Yes to the second.
    const std::string departments = test::ReadFile(rep);
    Pick(*w->cbxGrpSta, 4);
    Type(*w->txtP133, "Weekend");
    Type(*w->txtP131, "Bread");
    replies = {kMbResNo, kMbResYes};
    w->bAllowUnload(true);
    ASSERT_TRUE(w->Unload());
    w.release();  // deleted by its unload
    EXPECT_EQ(Prompts(), (std::vector<std::string>{GetLangText("Msg", "81"), GetLangText("Msg", "81")}));
    EXPECT_EQ(test::ReadFile(rep), departments);
    EXPECT_EQ(test::Record(sta, kGroupsLen, 5), Group("05", "Weekend"));
}

TEST_F(GroupsTest, OutsideVortenaTheStatisticsHalfIsNeverUsed) {
    const std::string statistics = test::ReadFile(sta);
    auto w = test::Loaded<frmGrpRep>();
    EXPECT_FALSE(w->Frame1->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Frame1->isEnabled());
    EXPECT_EQ(w->cbxGrpSta->count(), 0);
    Pick(*w->cbxGrpRep, 0);
    Click(w->cmdSave);
    Click(w->cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&p;#H;*3;", 1, 2.5}}));
    test::EndRun(*w);  // the group shown is saved before the send, into the selected register's folder
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;*O;*3;", 1, 2.5}}));
    w->bAllowUnload(true);
    ASSERT_TRUE(w->Unload());
    w.release();  // deleted by its unload
    EXPECT_EQ(test::ReadFile(sta), statistics);
}

TEST_F(GroupsTest, OnVortenaBothTablesAreLoadedAndSent) {
    ConfigLevel::Instance().InitOffLine(kVortena, "Z020036");
    auto w = test::Loaded<frmGrpRep>();
    EXPECT_TRUE(w->Frame1->isVisibleTo(w.get()));
    Click(w->cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&p;#H;*3;", 1, 2.5}, {"*2;+4;^L;#H;*3;", 1, 2.5}}));
    ClearQueue();
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;*O;*3;", 1, 2.5}, {"*2;+4;^i;*3;", 1, 2.5}}));

    // The refresh after the load leaves nothing chosen in either half.
    Pick(*w->cbxGrpRep, 1);
    Pick(*w->cbxGrpSta, 1);
    w->ShowConf();
    EXPECT_EQ(w->cbxGrpRep->currentIndex(), -1);
    EXPECT_EQ(w->cbxGrpSta->currentIndex(), -1);
    EXPECT_EQ(w->txtP131->text(), "");
}

// A send starts a run that makes the other register current at once; the
// main window holds the window still while it lasts (run_hold_test.cpp works
// it then). The send writes into neither folder, and once the run is over
// both halves write into the selected register's.
TEST_F(GroupsTest, ASendWritesNoFolderAndAfterTheRunBothHalvesSave) {
    ConfigLevel::Instance().InitOffLine(kVortena, "Z020036");
    auto w = test::Loaded<frmGrpRep>();
    Pick(*w->cbxGrpRep, 0);
    Pick(*w->cbxGrpSta, 1);
    const std::string departments = test::ReadFile(rep);
    const std::string statistics = test::ReadFile(sta);
    Click(w->cmdSend);
    ASSERT_FALSE(Queued().empty());
    ExpectOtherFolderUntouched();
    EXPECT_EQ(test::ReadFile(rep), departments);
    EXPECT_EQ(test::ReadFile(sta), statistics);

    test::EndRun(*w);
    Type(*w->txtP131, "Drinks");
    Type(*w->txtP133, "Weekend");
    Click(w->cmdSave);
    EXPECT_EQ(test::Record(rep, kGroupsLen, 1), Group("01", "Drinks"));
    EXPECT_EQ(test::Record(sta, kGroupsLen, 2), Group("02", "Weekend"));
    ExpectOtherFolderUntouched();
}

TEST_F(GroupsTest, AGroupThatCannotBeWrittenSendsNothing) {
    auto w = test::Loaded<frmGrpRep>();
    Pick(*w->cbxGrpRep, 4);
    std::filesystem::remove(rep);
    std::filesystem::create_symlink("/dev/full", rep);
    replies = {kMbResYes};  // written over the file that was replaced
    Click(w->cmdSend);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].prompt.rfind("GrpRep.txt changed since this entry was read", 0), 0u);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(headless_.StatusText(), GetLangText("27", "Frame3") + " 4-" + GetLangText("Errori", "filewrite") + " GrpRep.txt");
}

}  // namespace
}  // namespace corvadet::ui

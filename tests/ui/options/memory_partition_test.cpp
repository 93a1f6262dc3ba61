// The memory partition window: its gate on the register's release, the sizes
// loaded from the register marked where they changed, and the save that makes
// the register folder's tables follow them.
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/vekcassaconfig.h"
#include "exchange/params.h"
#include "keyboard_partition_fixture.h"
#include "link/cassaload.h"
#include "link/dispatch.h"
#include "link/handlers.h"
#include "platform/profile.h"
#include "store/create_clienti.h"
#include "store/defaults.h"
#include "ui/core/qtext.h"
#include "ui/main/formswitch.h"
#include "ui/options/frmconfiguration.h"

namespace corvadet::test::memory_partition_test {

using ui::frmConfiguration;

// Index of each size in the record (and in the window's controls).
constexpr std::size_t kMacro = 3;
constexpr std::size_t kOperators = 6;
constexpr std::size_t kDepartments = 7;
constexpr std::size_t kWaiters = 9;
constexpr std::size_t kCustomers = 12;
constexpr std::size_t kPlu = 15;

// The position in this table is the contract of the whole test: the same index picks the size's
// place in the register's answer, its text box and colour mark in the window, and its key name in
// SizeInFile. Moving an entry means moving it in those places and in the constants above; index 7,
// for instance, must stay objNumReparti. Pointers to members are used so that each read sees the
// record as it is at that moment.
NumRange VEKCassaConfig::* const kRanges[] = {
    &VEKCassaConfig::objNumOutsideComments, &VEKCassaConfig::objNumIcone,      &VEKCassaConfig::objNumIconeDisplay,
    &VEKCassaConfig::objNumMacro,           &VEKCassaConfig::objNumCausaliPag, &VEKCassaConfig::objNumTagliTicket,
    &VEKCassaConfig::objNumOperatori,       &VEKCassaConfig::objNumReparti,    &VEKCassaConfig::objNumPluDiretti,
    &VEKCassaConfig::objNumCamerieri,       &VEKCassaConfig::objNumTavoli,     &VEKCassaConfig::objNumPortate,
    &VEKCassaConfig::objNumClienti,         &VEKCassaConfig::objNumRigheDiff,  &VEKCassaConfig::objNumRigheStorico,
    &VEKCassaConfig::objNumPlu,
};

// The tests play both sides: OpenPartition sets up the register, Deliver gives its answer, and the
// created list shows which tables a save made anew, and in what order.
class PartitionTest : public keyboard_partition_fixture::RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        // The hook only notes the creator's address. The tables are still made, which lets a test
        // check the files as well as the order.
        frmConfiguration::beforeCreator = [this](void (*create)()) { created.push_back(create); };
    }
    void TearDown() override {
        // The hook holds this fixture's address, so it must be gone before the fixture is
        // destroyed.
        frmConfiguration::beforeCreator = {};
        RegisterWindowTest::TearDown();
    }

    // The register reports `release`; its folder records 250 departments.
    frmConfiguration& OpenPartition(const std::string& release = "R05037300") {
        // Opening the main window here makes Open below find it visible and skip its own OpenMain,
        // so the release set next is still in place when the partition window opens.
        if (host_->MainWindow() == nullptr || !Main().isVisible()) OpenMain(kModel);
        // After the greeting, which records the release the fake register answers.
        Configure(kSelected, true, release);
        // The size is set in memory first, then written, and only then is the register made
        // current, so that the window opens with 250 as the size to compare with.
        gVEKCassaConfig.objNumReparti.lngCurVal = 250;
        EXPECT_TRUE(WriteCassaIni());
        EXPECT_TRUE(MakeCassaCurrent(kSelected));
        return Open<frmConfiguration>(K_FRMINIT);
    }

    // The register's answer to the load: the sizes in memory with `changes`.
    static void Deliver(const std::vector<std::pair<std::size_t, std::int32_t>>& changes) {
        // Starting from the sizes in memory means that an index not named in the changes arrives
        // with its old value, so only the named ones can differ in the window.
        std::int32_t sizes[16];
        for (std::size_t i = 0; i < 16; ++i) sizes[i] = (gVEKCassaConfig.*kRanges[i]).lngCurVal;
        for (const auto& [i, size] : changes) sizes[i] = size;
        gstrAnsData.clear();
        // Sizes go out in kRanges order, each followed by a colon, the last one included: 300
        // departments become "300:" in the eighth place.
        for (std::int32_t size : sizes) gstrAnsData += std::to_string(size) + ":";
        gRunState.gbRxConfig = true;
        EXPECT_EQ(SetDataConfiguration(), kDataNothingMore);
        gstrAnsData = "*";
        // The sizes and the end mark are two separate answers: the first call reports nothing more
        // to do, and only the "*" reports the table done.
        EXPECT_EQ(SetDataConfiguration(), kDataTableDone);
        // The router saves the settings, then the window shown is refreshed.
        EXPECT_TRUE(SaveCassaConf());
        ui::RefreshFormKey();
    }

    // Reads the stored value and not the record in memory, because the tests need to tell the two
    // apart. A missing key gives an empty string, which equals no expected number.
    static std::string SizeInFile(std::size_t i) {
        static const char* const kNames[] = {
            "objNumOutsideComments", "objNumIcone",     "objNumIconeDisplay", "objNumMacro",
            "objNumCausaliPag",      "objNumTagliTicket", "objNumOperatori",  "objNumReparti",
            "objNumPluDiretti",      "objNumCamerieri", "objNumTavoli",       "objNumPortate",
            "objNumClienti",         "objNumRigheDiff", "objNumRigheStorico", "objNumPlu"};
        return profile::GetString(VEKCassaFile(), "Config", std::string(kNames[i]) + ".lngCurVal", "");
    }
    static std::string Text(const frmConfiguration& w, std::size_t i) { return ui::FromQt(w.txt[i]->text()); }
    // Plain means the number alone: a size that differs from the saved one shows as "300 (250)"
    // and would fail the text check.
    static void ExpectAllGreenAndPlain(const frmConfiguration& w) {
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(w.sh[i]->Colour(), frmConfiguration::kSameColour) << i;
            EXPECT_EQ(Text(w, i), std::to_string((gVEKCassaConfig.*kRanges[i]).lngCurVal)) << i;
        }
    }

    std::vector<void (*)()> created;
};

TEST_F(PartitionTest, LoadAndSaveNeedAnEnabledRegisterOfAReleaseThatReportsItsPartition) {
    struct Case {
        const char* release;
        bool open;
    };
    // R05037299 and R05037300 are neighbours, so the pair pins the exact release at which the
    // buttons open; the empty release stands for a register that has reported none.
    for (const Case c : {Case{"", false}, Case{"R05037299", false}, Case{"R05037300", true}, Case{"R05100000", true}}) {
        SCOPED_TRACE(c.release);
        frmConfiguration& w = OpenPartition(c.release);
        EXPECT_EQ(w.cmdLoad->isEnabled(), c.open);
        EXPECT_EQ(w.cmdSave->isEnabled(), c.open);
        EXPECT_FALSE(w.txt[kDepartments]->isEnabled());
        if (!c.open) {
            // Deliver itself saves the settings, so the file is read on both sides of it: the
            // first reading proves the delivery changed the file, the second is what closing must
            // leave alone.
            const std::string before = ReadFile(VEKCassaFile());
            Deliver({{kDepartments, 300}});
            const std::string delivered = ReadFile(VEKCassaFile());
            // Yes is held ready on purpose: if closing did ask, the answer would lead to a save,
            // which the checks below would notice.
            replies = {kMbResYes};
            ui::SelectFormKey(K_FRMNULL);
            EXPECT_EQ(ReadFile(VEKCassaFile()), delivered) << "the gate shut, closing writes nothing";
            EXPECT_NE(delivered, before);
            EXPECT_TRUE(created.empty());
        }
        // Closes the window of the open cases too, so the next pass builds it again for its own
        // release. Boxes and unused replies are dropped so that a leftover Yes cannot answer a
        // later question.
        ui::SelectFormKey(K_FRMNULL);
        boxes.clear();
        replies.clear();
    }
}

TEST_F(PartitionTest, OpensGreenAndLoadsTheSizesFromTheRegister) {
    frmConfiguration& w = OpenPartition();
    EXPECT_EQ(ui::FromQt(w.windowTitle()), GetLangText("frmConfiguration", "frmConfiguration"));
    EXPECT_EQ(ui::FromQt(w.lbl[kDepartments]->text()), GetLangText("frmConfiguration", "lblReparti"));
    EXPECT_FALSE(w.cmdSend->isVisible());
    ExpectAllGreenAndPlain(w);
    EXPECT_EQ(Text(w, kDepartments), "250");
    Picture(w, "frmConfiguration");
    test::WalkKeyboard(w, nullptr);
    Click(*w.cmdLoad);
    // The click only queues the command; no size changes until an answer is delivered.
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;^l;*3;", 1, 2.5}}));
}

TEST_F(PartitionTest, ASavedSizeThatChangedMakesItsTablesAnew) {
    frmConfiguration& w = OpenPartition();
    Deliver({{kDepartments, 300}});
    // The new size comes first, the saved one in brackets.
    EXPECT_EQ(Text(w, kDepartments), "300 (250)");
    EXPECT_EQ(w.sh[kDepartments]->Colour(), frmConfiguration::kChangedColour);
    EXPECT_EQ(w.sh[kOperators]->Colour(), frmConfiguration::kSameColour);

    // Taken after the delivery, so that what is compared later is the effect of Save alone. The
    // three files left out are those the save is expected to change.
    const auto others = FolderFiles({"Reparti.txt", "RepFid.txt", "VEKCassa.txt"});
    Click(*w.cmdSave);
    EXPECT_TRUE(boxes.empty()) << "Save asks nothing";
    // One size can govern more than one table: the department count drives both of these.
    EXPECT_EQ(created, (std::vector<void (*)()>{CreateReparti, CreateRepFid}));
    EXPECT_EQ(gnNumReparti, 300);
    const std::string reparti = ReadFile(Selected() / "Reparti.txt");
    const std::string repfid = ReadFile(Selected() / "RepFid.txt");
    ASSERT_FALSE(reparti.empty());
    // Records have one fixed length, so the file size must divide by the count. Record n then
    // starts at (n - 1) * length, which puts the last one, "0300", at 299 * length.
    ASSERT_EQ(reparti.size() % 300, 0u);
    const std::size_t length = reparti.size() / 300;
    EXPECT_EQ(reparti.substr(0, 4), "0001");
    EXPECT_EQ(reparti.substr(299 * length, 4), "0300");
    EXPECT_EQ(repfid.size() % 300, 0u);
    EXPECT_EQ(repfid.substr(repfid.size() / 300 * 299, 4), "0300");
    EXPECT_EQ(FolderFiles({"Reparti.txt", "RepFid.txt", "VEKCassa.txt"}), others);
    EXPECT_EQ(SizeInFile(kDepartments), "300");
    EXPECT_EQ(SizeInFile(kOperators), std::to_string(gVEKCassaConfig.objNumOperatori.lngCurVal));
    // After the save, 300 is itself the size to compare with, so the marks and the bracketed old
    // value are gone.
    ExpectAllGreenAndPlain(w);
}

TEST_F(PartitionTest, TablesAreMadeAnewOperatorsAndWaitersFirstCustomersLast) {
    frmConfiguration& w = OpenPartition();
    Deliver({{kMacro, 12}, {kWaiters, 6}, {kCustomers, 40}});
    Click(*w.cmdSave);
    // The order is not that of the indexes: waiters, index 9, come before macros, index 3.
    EXPECT_EQ(created, (std::vector<void (*)()>{CreateCamerieri, CreateFunMul, CreateClienti}));
    EXPECT_EQ(gnNumFMult, 12);
    EXPECT_EQ(gnNumCamerieri, 6);
    EXPECT_EQ(gnNumClienti, 40);
}

TEST_F(PartitionTest, ASwitchAnsweredNoDropsTheLoadedSizes) {
    frmConfiguration& w = OpenPartition();
    (void)w;
    // Taken before the delivery, with only VEKCassa.txt left out because the delivery rewrites it;
    // no other file may differ at the end.
    const auto tables = FolderFiles({"VEKCassa.txt"});
    Deliver({{kDepartments, 300}});
    EXPECT_EQ(SizeInFile(kDepartments), "300") << "the router saved what came in";
    replies = {kMbResNo};
    ui::SelectFormKey(K_FRMNULL);
    EXPECT_EQ(boxes.size(), 1u);
    // No has to undo the delivery in both places, the file here and the record in memory below.
    EXPECT_EQ(SizeInFile(kDepartments), "250");
    EXPECT_EQ(gVEKCassaConfig.objNumReparti.lngCurVal, 250);
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(FolderFiles({"VEKCassa.txt"}), tables);
}

// The fixture's two enabled registers, the second selected. The load's run ends by making
// the selected register current again, whose table counts then come from the
// sizes loaded: No puts back the sizes and the counts with them.
TEST_F(PartitionTest, NoAfterALoadPutsTheTableCountsBackWithTheSizes) {
    frmConfiguration& w = OpenPartition();
    ASSERT_EQ(gnCassaAttiva, kSelected);
    const std::int16_t operators = gnNumOperatori;
    const std::string reparti = ReadFile(Selected() / "Reparti.txt");
    // The table starts with 250 records, the count that must still match it after the No.
    ASSERT_EQ(reparti.size() % 250, 0u);
    Deliver({{kDepartments, 300}, {kOperators, operators + 10}});
    EXPECT_EQ(Text(w, kDepartments), "300 (250)");
    // Now the count says 300 while Reparti.txt still holds 250 records. This is the mismatch that
    // the No has to clear.
    SetCassaAttiva();  // the run over
    ASSERT_EQ(gnNumReparti, 300);

    replies = {kMbResNo};
    ui::SelectFormKey(K_FRMNULL);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(gnNumReparti, 250) << "the count of the folder's Reparti.txt";
    EXPECT_EQ(gnNumOperatori, operators);
    EXPECT_EQ(profile::GetString(Selected() / "VEKCassa.txt", "Config", "objNumReparti.lngCurVal", ""), "250");
    EXPECT_EQ(ReadFile(Selected() / "Reparti.txt"), reparti);
    EXPECT_TRUE(created.empty());
}

// The load's run serves the other register first, with its own capability
// record in memory: the window closed meanwhile asks nothing and makes no
// table anew, in neither folder.
TEST_F(PartitionTest, ClosedWhileTheRunServesTheOtherRegisterItChangesNoFolder) {
    // The other register gets 300 against the selected one's 250, so the record in memory shows
    // which register the run is serving. A window that compared it with its own sizes would see a
    // change.
    ASSERT_TRUE(profile::WriteString(Folder(kOther) / "VEKCassa.txt", "Config", "objNumReparti.lngCurVal", "300"));
    frmConfiguration& w = OpenPartition();
    // No file is left out here, since nothing is delivered in this test.
    const auto files = FolderFiles();
    Click(*w.cmdLoad);
    ASSERT_EQ(gnCassaAttiva, kOther);
    ASSERT_EQ(gVEKCassaConfig.objNumReparti.lngCurVal, 300);
    replies = {kMbResYes};
    ui::SelectFormKey(K_FRMNULL);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(FolderFiles(), files);
    ExpectOtherFolderUntouched();
}

TEST_F(PartitionTest, ASizeItsCountCannotHoldIsRefusedBeforeAnyTableIsMadeAnew) {
    struct Case {
        std::size_t member;
        std::int32_t size;
        bool taken;
    };
    // 40000 is above 32767, the most a signed 16-bit count holds, so operators refuse it while
    // kPlu takes it and refuses 70000. The accepted case must stay last: it saves 260 departments,
    // and the refused cases expect 250 in the file.
    const Case cases[] = {{kOperators, 40000, false}, {kPlu, 70000, false}, {kPlu, 40000, true}};
    frmConfiguration& w = OpenPartition();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.member) + ": " + std::to_string(c.size));
        // Read before Deliver, which overwrites the record in memory with the new size.
        const std::string saved = std::to_string((gVEKCassaConfig.*kRanges[c.member]).lngCurVal);
        created.clear();
        // A valid change of departments travels with each tested size, to show that one refused
        // size holds back the whole load.
        Deliver({{c.member, c.size}, {kDepartments, 260}});
        Click(*w.cmdSave);
        if (c.taken) {
            EXPECT_EQ(Status(), "");
            EXPECT_EQ(glNumPLU, c.size);
            EXPECT_EQ(SizeInFile(c.member), std::to_string(c.size));
            EXPECT_EQ(created, (std::vector<void (*)()>{CreateReparti, CreateRepFid, CreatePLU}));
        } else {
            EXPECT_EQ(Status(), Expected("9", "3"));
            EXPECT_TRUE(created.empty());
            EXPECT_EQ(SizeInFile(c.member), saved);
            EXPECT_EQ(SizeInFile(kDepartments), "250") << "nothing of the load is taken";
            EXPECT_EQ(Text(w, c.member), saved);
        }
        EXPECT_TRUE(boxes.empty());
    }
}

}  // namespace corvadet::test::memory_partition_test

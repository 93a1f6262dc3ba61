// The direct PLU keys: the two passes of a send (request "71") after the read
// of the register's keys (data "23"), and the PC's table kept in the backup
// that read makes until the second pass, or the end of the register's
// commands, puts it back.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"
#include "exchange/keys.h"
#include "store/defaults.h"
#include "store/dirplu_backup.h"
#include "store/tablefiles.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;
using test::ReadFile;

class DirPLU : public test::ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        ResetDirPLUBackup();
        // The PC's table: two keys of 250 hold a code.
        CreateDirPLU();
        ASSERT_TRUE(SaveDirPLU(1, "123"));
        ASSERT_TRUE(SaveDirPLU(40, "4567890123456"));
        pcTable_ = ReadTable(kFileDirPLU);
    }
    void TearDown() override {
        ResetDirPLUBackup();
        ExchangeTest::TearDown();
    }

    // The read of the register's keys, as the send's builder arms it when `forSend`.
    void ReadRegisterKeys(bool forSend, const std::vector<std::string>& lines) {
        gRunState.gbRxDirPLU = true;
        gRunState.gnRxDirPLUCur = 1;
        if (forSend) gRunState.gnFileTxDirPLU = -1;
        for (const std::string& l : lines) ASSERT_EQ(Deliver("23", l).reply, "ACK") << l;
    }
    std::filesystem::path Backup() { return TableFilePath("DirPLU.txt.bak"); }

    std::string pcTable_;
};

TEST_F(DirPLU, TheFirstPassClearsTheRegistersCodesTheSecondSendsThePCsTable) {
    ReadRegisterKeys(true, {"777:5:", "888:9:", "*"});
    EXPECT_EQ(ReadFile(Backup()), pcTable_);
    EXPECT_TRUE(DirPLUBackupMarked());

    gLink.nAnsPending = 1;
    EXPECT_EQ(Ask(AnsDirPLU, 3), (Answers{"777:", "888:", "*"}));
    EXPECT_EQ(gRunState.gnFileTxDirPLU, -3);
    EXPECT_EQ(gLink.nAnsPending, 0);

    gLink.nAnsPending = 1;
    EXPECT_EQ(Ask(AnsDirPLU, 3), (Answers{"123:1", "4567890123456:40", "*"}));
    EXPECT_EQ(ReadTable(kFileDirPLU), pcTable_);
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    EXPECT_EQ(gRunState.gnFileTxDirPLU, -2);
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_EQ(AnsDirPLU(), "*") << "no pass armed";
}

TEST_F(DirPLU, ASendCutShortPutsThePCsTableBackWhenItsCommandsEnd) {
    ReadRegisterKeys(true, {"777:5:", "*"});
    SettleDirPLUSend();
    EXPECT_TRUE(DirPLUBackupMarked()) << "the passes are still to come";
    EXPECT_EQ(Ask(AnsDirPLU, 2), (Answers{"777:", "*"}));
    SettleDirPLUSend();
    EXPECT_TRUE(DirPLUBackupMarked()) << "between the passes";

    EndDirPLUSend();
    EXPECT_EQ(ReadTable(kFileDirPLU), pcTable_);
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    EXPECT_EQ(gRunState.gnFileTxDirPLU, -2);
    EXPECT_EQ(AnsDirPLU(), "*") << "the second pass no longer runs";

    // A pass whose file was closed by a time-out (word -2) ends the send as well.
    ReadRegisterKeys(true, {"777:5:", "*"});
    EXPECT_EQ(AnsDirPLU(), "777:");
    CloseAllFiles();
    SettleDirPLUSend();
    EXPECT_FALSE(DirPLUBackupMarked());
    EXPECT_EQ(ReadTable(kFileDirPLU), pcTable_);
}

TEST_F(DirPLU, APlainReadKeepsItsBackupAndASendWithoutOneSendsTheFileAsItStands) {
    ReadRegisterKeys(false, {"777:5:", "*"});
    EXPECT_EQ(ReadFile(Backup()), pcTable_);
    EXPECT_FALSE(DirPLUBackupMarked());
    EndDirPLUSend();
    EXPECT_EQ(ReadFile(Backup()), pcTable_) << "a load's backup stays";

    // A send whose read delivered nothing: the register's keys stay in
    // DirPLU.txt and go out as they stand; the older backup is left alone.
    const std::string registerTable = ReadTable(kFileDirPLU);
    gRunState.gnFileTxDirPLU = -1;
    EXPECT_EQ(Ask(AnsDirPLU, 2), (Answers{"777:", "*"}));
    EXPECT_EQ(Ask(AnsDirPLU, 2), (Answers{"777:5", "*"}));
    EXPECT_EQ(ReadTable(kFileDirPLU), registerTable);
    EXPECT_EQ(ReadFile(Backup()), pcTable_);
}

// When the PC's file cannot be put aside the read stores nothing: written key by
// key over DirPLU.txt, the register's keys would take the place of the PC's.
TEST_F(DirPLU, AReadThatCannotPutThePCsTableAsideStoresNothing) {
    std::filesystem::create_directories(Backup() / "in the way");
    ReadRegisterKeys(true, {"777:5:", "888:9:", "*"});
    EXPECT_EQ(ReadTable(kFileDirPLU), pcTable_);
    EXPECT_FALSE(DirPLUBackupMarked());
    EXPECT_EQ(Errors(), std::vector<std::string>{"file not written: DirPLU.txt.bak"});
}

// A DirPLU.txt that links to a shared file stays a link through a read and a
// send: its file takes the register's keys and then the PC's table back, and
// the backup beside the link holds the PC's table meanwhile.
TEST_F(DirPLU, ALinkedTableStaysALinkAndItsFileTakesTheKeys) {
    const std::filesystem::path table = TableFilePath(kFileDirPLU);
    const std::filesystem::path shared = table.parent_path() / "shared DirPLU.txt";
    std::filesystem::rename(table, shared);
    std::filesystem::create_symlink(shared.filename(), table);

    ReadRegisterKeys(true, {"777:5:", "*"});
    EXPECT_TRUE(std::filesystem::is_symlink(table));
    EXPECT_EQ(ReadFile(Backup()), pcTable_);
    EXPECT_NE(ReadFile(shared), pcTable_) << "the register's keys went into the shared file";
    EXPECT_NE(ReadFile(shared).find("777"), std::string::npos);

    EndDirPLUSend();
    EXPECT_TRUE(std::filesystem::is_symlink(table));
    EXPECT_EQ(ReadFile(shared), pcTable_) << "the PC's table back in the shared file";
    EXPECT_FALSE(std::filesystem::exists(Backup()));
}

}  // namespace
}  // namespace corvadet

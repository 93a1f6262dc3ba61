// The direct PLU keys sent to the simulated register over the line: the read
// of the register's keys, the clearing pass and the second pass, and the PC's
// table whole after a send however it ends.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/line_fixture.h"
#include "link/cmdsend.h"
#include "link/nextcassa.h"
#include "regsim/directkeys.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet {
namespace {

using Keys = std::map<int, std::string>;
using test::ReadFile;

// The PC's table A: two of the 250 keys hold a code. The register's table B.
const Keys kTableA = {{1, "123"}, {40, "4567890123456"}};
const Keys kTableB = {{5, "777"}, {9, "888"}};

class DirPLULine : public test::ExchangeLine {
protected:
    // Table A in the working folder; its bytes.
    static std::string WriteTableA() {
        for (const auto& [key, code] : kTableA) EXPECT_TRUE(SaveDirPLU(static_cast<std::int16_t>(key), code));
        return ReadFile(TableFilePath(kFileDirPLU));
    }
    static std::filesystem::path Table(int index) { return Folder(index) / "DirPLU.txt"; }
    static std::filesystem::path Backup(int index) { return Folder(index) / "DirPLU.txt.bak"; }
};

TEST_F(DirPLULine, ASendLeavesTheRegisterWithThePCsTableAndTheFileAsItWas) {
    regsim::DirectKeys reg;
    reg.SetKeys(kTableB);
    ASSERT_NO_FATAL_FAILURE(BeginDirect(reg.Wrap()));
    const std::string tableA = WriteTableA();

    ASSERT_TRUE(CmdSendDirPLU());
    Run();
    EXPECT_EQ(reg.Answers(), (std::vector<std::string>{"777:", "888:", "*", "123:1", "4567890123456:40", "*"}));
    EXPECT_EQ(reg.Keys(), kTableA);
    EXPECT_EQ(ReadFile(Table(0)), tableA);
    EXPECT_FALSE(std::filesystem::exists(Backup(0)));
    EXPECT_TRUE(ui_.errors.empty());
}

// The register goes silent before the second pass, or the user stops the run
// between the passes: either way DirPLU.txt holds table A again.
TEST_F(DirPLULine, ASendCutShortBetweenItsPassesByATimeOutOrAnAbortGivesThePCsTableBack) {
    for (const bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "aborted" : "silent");
        regsim::DirectKeys reg;
        reg.SetKeys(kTableB);
        if (!abort) reg.AnswerSends(1);
        ASSERT_NO_FATAL_FAILURE(BeginDirect(reg.Wrap()));
        const std::string tableA = WriteTableA();

        ASSERT_TRUE(CmdSendDirPLU());
        TimeOutSilentCommands();
        if (abort) {
            for (int i = 0; i < 100000 && gRunState.gnFileTxDirPLU != -3; ++i) test::Tick();
            ASSERT_EQ(gRunState.gnFileTxDirPLU, -3) << "the first pass did not end";
            AbortOper();
        }
        Run();
        EXPECT_EQ(reg.Answers(), (std::vector<std::string>{"777:", "888:", "*"}));
        EXPECT_TRUE(reg.Keys().empty());
        EXPECT_EQ(ReadFile(Table(0)), tableA);
        EXPECT_FALSE(std::filesystem::exists(Backup(0)));
        TearDown();
        SetUp();
    }
}

TEST_F(DirPLULine, OnOneRs485LineTheNextRegisterStillGetsThePCsTableAfterTheFirstTimesOut) {
    regsim::DirectKeys reg2;
    regsim::DirectKeys reg5;
    reg2.SetKeys(kTableB);
    reg5.SetKeys(kTableB);
    reg2.AnswerSends(1);
    ASSERT_NO_FATAL_FAILURE(BeginTwoOnRs485(reg2.Wrap(), reg5.Wrap()));
    ASSERT_TRUE(MakeCassaCurrent(5));
    const std::string tableA = WriteTableA();
    ASSERT_TRUE(MakeCassaCurrent(2));
    EXPECT_EQ(WriteTableA(), tableA);

    ASSERT_TRUE(CmdSendDirPLU());
    // Only the silent register's command is cut short: the next register's
    // whole send must not race a short time-out on a loaded machine.
    for (CmdQueueEntry& e : gCmdQueue) e.sngTimeout = kSilentCommandSeconds;
    Run();
    EXPECT_TRUE(reg2.Keys().empty());
    EXPECT_EQ(reg5.Keys(), kTableA);
    EXPECT_EQ(ReadFile(Table(2)), tableA);
    EXPECT_EQ(ReadFile(Table(5)), tableA);
    EXPECT_FALSE(std::filesystem::exists(Backup(2)));
    EXPECT_FALSE(std::filesystem::exists(Backup(5)));
}

// A register that delivers nothing lets the read time out, which ends the send:
// both passes are answered "*" at once, and nothing is put aside or back.
TEST_F(DirPLULine, AReadDeliveringNothingTimesOutAndChangesNeitherTheRegisterNorAnOlderBackup) {
    regsim::DirectKeys reg;
    reg.SetKeys(kTableB);
    reg.AnswerReads(false);
    ASSERT_NO_FATAL_FAILURE(BeginDirect(reg.Wrap()));
    test::WriteFile(Backup(0), "an older backup\r\n");
    const std::string tableA = WriteTableA();

    ASSERT_TRUE(CmdSendDirPLU());
    TimeOutSilentCommands();
    Run();
    EXPECT_EQ(reg.Answers(), (std::vector<std::string>{"*", "*"}));
    EXPECT_EQ(reg.Keys(), kTableB);
    EXPECT_EQ(ReadFile(Table(0)), tableA);
    EXPECT_EQ(ReadFile(Backup(0)), "an older backup\r\n");
}

}  // namespace
}  // namespace corvadet

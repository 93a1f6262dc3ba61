#include "core/logs.h"

#include "core/cassalist.h"
#include "core/globals.h"
#include "link/cmdline.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "platform/clock.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace corvadet {
namespace {

class LogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetLogs();
        ResetSwitches();
        ResetCassaList();
        ResetIdentity();
        ResetLinkRec();
        clock.SetCalendar({2024, 3, 5, 14, 7, 9, 0});
        platform::SetClock(&clock);
        gstrBaseDir = dir.path();
        gCassaDir = dir.path();
        gLogErrFile = dir / "err.log";

        gstrSwR = "**";
        gstrReqFile = "b.ini";
        gLink.nCassa = 3;
        CassaEntry& c = gaCasse[3];
        c.strIdent4 = "ABC123";
        c.strP013 = "1";
        c.strVersion = "R022002";
        c.strComPort = "2";
        c.strRS485 = "0";
        c.strNumero = "3";
        c.strUsbVirtual = "0";
    }
    void TearDown() override { platform::SetClock(nullptr); }

    platform::FakeClock clock;
    test::TempDir dir;
};

const std::string kColumns = "    ABC123  1   R022002  2  0  3  0";

TEST_F(LogsTest, BatchErrorLineHasItsFixedColumns) {
    ASSERT_TRUE(WriteLogErr(kErrAnswerTimeout));
    std::string expected = "05/03/2024 - 14:07:09 [011] <**|b.ini>" + std::string(70, ' ') + kColumns;
    ASSERT_EQ(expected.size(), 143u);
    EXPECT_EQ(test::ReadFile(dir / "err.log"), expected + "\r\n");

    // Only ever appended to.
    gnIdentErr = 12;
    ASSERT_TRUE(WriteLogErr(kErrIdentity));
    std::string second = "05/03/2024 - 14:07:09 [255-012] <**|b.ini>" + std::string(70, ' ') + kColumns;
    EXPECT_EQ(test::ReadFile(dir / "err.log"), expected + "\r\n" + second + "\r\n");
}

TEST_F(LogsTest, LongRequestIsCutAndLongColumnValueIsWrittenWhole) {
    gstrReqFile = std::string(85, 'f');  // " <**|" and 85 characters: a request part of 90
    gaCasse[3].strIdent4 = "IDENTITY4567";
    std::string line = BatchErrLine(kErrCommandOrRunError);
    std::string request = (" <**|" + std::string(85, 'f')).substr(0, 76) + "...>" + " ";
    EXPECT_EQ(line, "05/03/2024 - 14:07:09 [004]" + request + "IDENTITY4567  1   R022002  2  0  3  0");

    // Exactly 80 characters is not cut.
    gstrReqFile = std::string(75, 'g');
    EXPECT_EQ(BatchErrLine(1).substr(27, 81), " <**|" + std::string(75, 'g') + ">");
}

TEST_F(LogsTest, WithoutALogNameNothingIsWrittenButTheErrorCounts) {
    gLogErrFile.clear();
    EXPECT_FALSE(gbBatchErrRaised);
    EXPECT_FALSE(WriteLogErr(kErrCommandOrRunError));
    EXPECT_TRUE(gbBatchErrRaised);

    gLogErrFile = dir / "missing-folder" / "err.log";
    EXPECT_FALSE(WriteLogErr(kErrCommandOrRunError));
}

TEST_F(LogsTest, LinkRegisterOutsideTheListGivesBlankColumns) {
    gLink.nCassa = -1;
    std::string line = BatchErrLine(7);
    EXPECT_EQ(line.size(), 143u);
    EXPECT_EQ(line.substr(108), std::string(35, ' '));
}

TEST_F(LogsTest, FirstStatusMessageOfARunRecreatesMsgLog) {
    test::WriteFile(dir / "msg.log", "an earlier run\r\n");
    WriteMsgLog("first");
    clock.SetCalendar({2024, 3, 5, 14, 7, 10, 0});
    WriteMsgLog("second");
    EXPECT_EQ(test::ReadFile(dir / "msg.log"),
              "05/03/2024 - 14:07:09 : first\r\n05/03/2024 - 14:07:10 : second\r\n");
}

TEST_F(LogsTest, SemaphoreIsCreatedEmptyOnlyInBatchRunsWithAName) {
    gSemFile = dir / "done.sem";
    gbInteractive = true;
    CreateSemFile();
    EXPECT_FALSE(std::filesystem::exists(gSemFile));
    gbInteractive = false;
    test::WriteFile(gSemFile, "stale");
    CreateSemFile();
    EXPECT_TRUE(std::filesystem::exists(gSemFile));
    EXPECT_EQ(test::ReadFile(gSemFile), "");
}

TEST_F(LogsTest, AppendTextFileRecreatesWhileTheNewFlagIsSet) {
    test::WriteFile(dir / "PLUErr.txt", "old\r\n");
    gbNewErrFile = true;
    EXPECT_TRUE(AppendTextFile("PLUErr.txt", "one"));
    gbNewErrFile = false;
    EXPECT_TRUE(AppendTextFile("PLUErr.txt", "two"));
    EXPECT_EQ(test::ReadFile(dir / "PLUErr.txt"), "one\r\ntwo\r\n");
    EXPECT_TRUE(AppendTextFile("OfferErr.txt", "created"));
    EXPECT_EQ(test::ReadFile(dir / "OfferErr.txt"), "created\r\n");
    gCassaDir = dir / "no-such-folder";
    EXPECT_FALSE(AppendTextFile("PLUErr.txt", "lost"));
}

// Files may hold at most `bytes` bytes while `write` runs: a write past that
// fails as on a full disk (the limit's signal ignored, as the program does).
template <typename Write>
void UnderFileSizeLimit(rlim_t bytes, Write write) {
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
}

// A line that does not fit is taken back whole, in every log that is appended
// to: the file keeps its length, and the next line starts a line of its own.
TEST_F(LogsTest, ALineThatDoesNotFitLeavesNothingOfItInAnyLog) {
    const std::string before = std::string(40, 'x') + "\r\n";
    test::WriteFile(dir / "err.log", before);
    test::WriteFile(dir / "msg.log", before);
    test::WriteFile(dir / "PLUErr.txt", before);
    gbMsgLogNew = false;
    UnderFileSizeLimit(before.size() + 10, [] {
        EXPECT_FALSE(WriteLogErr(kErrRequestRefused));
        WriteMsgLog("a status message longer than ten bytes");
        EXPECT_FALSE(AppendTextFile("PLUErr.txt", "a rejected record longer than ten bytes"));
    });
    EXPECT_TRUE(gbLogErrUnwritten);
    for (const char* name : {"err.log", "msg.log", "PLUErr.txt"}) EXPECT_EQ(test::ReadFile(dir / name), before) << name;

    // With room again, the error log's next line follows the last whole one.
    ASSERT_TRUE(WriteLogErr(kErrRequestRefused));
    EXPECT_EQ(test::ReadFile(dir / "err.log"), before + BatchErrLine(kErrRequestRefused) + "\r\n");
}

// A piece of an error log line that an older program left without its line
// end is cut off before the next line; a log named as no file (/dev/null)
// still takes its lines.
TEST_F(LogsTest, TheErrorLogDropsAPieceOfALineAndMayBeNoFile) {
    test::WriteFile(dir / "err.log", "one whole line\r\n14/12/2026");
    ASSERT_TRUE(WriteLogErr(kErrAnswerTimeout));
    EXPECT_EQ(test::ReadFile(dir / "err.log"), "one whole line\r\n" + BatchErrLine(kErrAnswerTimeout) + "\r\n");

    gLogErrFile = "/dev/null";
    EXPECT_TRUE(WriteLogErr(kErrAnswerTimeout));
    EXPECT_FALSE(gbLogErrUnwritten);
}

}  // namespace
}  // namespace corvadet

// The register's history read over the line into Storico.txt: the register
// asks where to start (request "90") and delivers the lines after it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassalist.h"
#include "core/globals.h"
#include "exchange/line_fixture.h"
#include "link/cmdreport.h"
#include "platform/profile.h"
#include "regsim/history.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;
using test::ReadFile;

const std::vector<regsim::HistoryLine> kLines = {
    {"00", "0001", "01", "a:"}, {"01", "0001", "02", "b:"}, {"00", "0002", "01", "c:"}};
const std::string kLine1 = "C00:0001:01:a:\r\n";
const std::string kLines2And3 = "C01:0001:02:b:\r\nC00:0002:01:c:\r\n";
const std::string kEnd = "C00:ZZZZ:ZZ:*\r\n";

class HistoryLine : public test::ExchangeLine {
protected:
    static void ReadHistory() {
        ResetCassaTimers();
        ASSERT_TRUE(CmdLoadStorico(RegisterStep::kNextRegister));
        TimeOutSilentCommands();
        Run();
    }
    static std::filesystem::path File() { return Folder(0) / "Storico.txt"; }
    static std::string SavedKeys() {
        const std::filesystem::path cassa = Folder(0) / "Cassa.txt";
        return profile::GetString(cassa, "B90", "indi", "") + ":" + profile::GetString(cassa, "B90", "pg", "");
    }
};

TEST_F(HistoryLine, EveryLineIsAppendedTheEndLastAndTheKeysSaved) {
    regsim::History reg;
    reg.SetLines(kLines);
    ASSERT_NO_FATAL_FAILURE(BeginDirect(reg.Wrap()));

    ReadHistory();
    EXPECT_EQ(ReadFile(File()), kLine1 + kLines2And3 + kEnd);
    EXPECT_EQ(reg.StartAnswers(), Answers{"XXXX:XX;#H;"}) << "no keys yet: the whole history";
    EXPECT_EQ(SavedKeys(), "0002:01");
    EXPECT_EQ(ui_.formRefreshes, 0);
    EXPECT_TRUE(ui_.errors.empty());
}

// With the limit 1 a file of 1,024,000 bytes is not over it: the read is
// stored whole, though it crosses the limit. A read begun over the limit
// stores nothing and acknowledges nothing (it ends by the command's time-out,
// as the register keeps offering its line), so the register keeps those lines
// and, once the limit is raised, the next read delivers exactly them.
TEST_F(HistoryLine, AReadCrossingTheLimitIsStoredWholeAndOneBegunOverItWaitsOutItsTimeOutLosingNoLine) {
    regsim::History reg;
    reg.SetLines(kLines);
    ASSERT_NO_FATAL_FAILURE(BeginDirect(reg.Wrap()));
    const std::string full(1024000, 'h');
    test::WriteFile(File(), full);
    glHstLimit = 1;

    ReadHistory();
    EXPECT_EQ(ReadFile(File()), full + kLine1 + kLines2And3 + kEnd);
    EXPECT_EQ(SavedKeys(), "0002:01");
    EXPECT_TRUE(test::LoggedCodes().empty());

    reg.Append({{"00", "0003", "01", "d:"}});
    ReadHistory();
    EXPECT_EQ(ReadFile(File()), full + kLine1 + kLines2And3 + kEnd) << "nothing stored over the limit";
    EXPECT_EQ(SavedKeys(), "0002:01");
    const std::vector<std::string> codes = test::LoggedCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), "[010]");

    glHstLimit = 2;
    ReadHistory();
    EXPECT_EQ(reg.StartAnswers().back(), "0002:01;#H;");
    EXPECT_EQ(ReadFile(File()), full + kLine1 + kLines2And3 + kEnd + "C00:0003:01:d:\r\n" + kEnd);
    EXPECT_EQ(SavedKeys(), "0003:01");
}

// A read cut short (the register falls silent after its first line) leaves
// the saved settings behind the file; a kill in the middle of the next append
// leaves that line's first bytes. The next read, whose start loads the
// register's settings again, asks from the last whole line stored: each line
// once, and none glued to what the cut append left.
TEST_F(HistoryLine, AReadCutShortIsTakenUpAfterTheLastWholeLineStored) {
    regsim::History reg;
    reg.SetLines(kLines);
    ASSERT_NO_FATAL_FAILURE(BeginDirect(reg.Wrap()));
    reg.CutNextReadAfter(1);
    ReadHistory();
    ASSERT_EQ(ReadFile(File()), kLine1);
    test::WriteFile(File(), kLine1 + "C01:0001:0");

    ReadHistory();
    EXPECT_EQ(reg.StartAnswers(), (Answers{"XXXX:XX;#H;", "0001:01;#H;"}));
    EXPECT_EQ(ReadFile(File()), kLine1 + kLines2And3 + kEnd);
    EXPECT_EQ(SavedKeys(), "0002:01");
}

}  // namespace
}  // namespace corvadet

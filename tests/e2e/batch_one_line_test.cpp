// Each failure of an unattended run leaves one whole line: in the error log,
// on standard error and in msg.log, naming what failed. An error log line
// that a file-size limit cuts short is taken back; a refused request says
// which and why; a PLU read whose staging file cannot be written ends the
// register's work at that frame, and so does a report line that cannot be
// written; a settings save that fails names the file
// that failed.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"

namespace corvadet {
namespace batch_one_line_test {

using test::BatchRunTest;
using test::ReadFile;
using test::Requests;
using test::WriteFile;
using regsim::TableExchange;
using regsim::TokenKind;

// Started with files limited to `blocks` blocks of 512 bytes (ulimit -f), the
// limit's signal ignored as the program does: a write past it fails.
std::vector<std::string> FileSizeLimit(int blocks) {
    return {"sh", "-c", "ulimit -f " + std::to_string(blocks) + "; exec \"$0\" \"$@\""};
}

class BatchOneLineTest : public BatchRunTest {
protected:
    std::string EndLine() const { return "corvadet: the batch run ended with errors (see " + ErrLog().string() + ")\n"; }

    // The PC's acknowledgements after the first command frame holding `token`.
    int AcksAfter(const std::string& token) const {
        int acks = 0;
        bool after = false;
        for (const regsim::Received& r : sim_->ReceivedLog()) {
            if (r.kind == regsim::EventKind::kFrame && r.frame.body.find(token) != std::string::npos) after = true;
            if (after && r.kind == regsim::EventKind::kAck) ++acks;
        }
        return acks;
    }
};

// An error log line that a file-size limit cuts short is taken back whole: the
// log keeps its length, standard error says the log could not be written, and
// the next night's line starts a line of its own. A piece of a line an older
// program left behind is cut off before the next line.
TEST_F(BatchOneLineTest, AnErrorLogLineThatDoesNotFitIsTakenBack) {
    StartLine();
    AddRegister(0);
    WriteBatch({{"*X", ""}});
    // Earlier nights' lines, up to 10 bytes short of 32 KiB.
    constexpr std::size_t kLimit = 64 * 512;
    const std::string earlier = "01/12/2026 - 22:00:00 [011] <*A|>";
    std::string log;
    while (log.size() + earlier.size() + 2 <= kLimit - 10) log += earlier + "\r\n";
    log += std::string(kLimit - 10 - log.size() - 2, ' ') + "\r\n";
    ASSERT_EQ(log.size(), kLimit - 10);
    WriteFile(ErrLog(), log);

    EXPECT_EQ(RunProgram(JobLine(), FileSizeLimit(64)), 1) << err_;
    EXPECT_EQ(ReadFile(ErrLog()), log) << "nothing of the line stays";
    EXPECT_NE(err_.find("corvadet: the batch run ended with errors (the error log cannot be written: " +
                        ErrLog().string() + ")\n"),
              std::string::npos)
        << err_;

    // The next night, with room: its line follows the last whole line.
    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    std::string after = ReadFile(ErrLog());
    ASSERT_GT(after.size(), log.size());
    EXPECT_EQ(after.substr(0, log.size()), log);
    const std::string line = after.substr(log.size());
    EXPECT_NE(line.find(" [003] <*X|>"), std::string::npos) << line;
    EXPECT_EQ(line.find("\r\n"), line.size() - 2) << line;

    // A piece of a line cut short by an older program, without its line end.
    WriteFile(ErrLog(), log + "02/12/2026 - 2");
    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    after = ReadFile(ErrLog());
    ASSERT_GT(after.size(), log.size());
    EXPECT_EQ(after.substr(0, log.size()), log);
    EXPECT_EQ(after.find("02/12/2026", log.size()), std::string::npos) << after.substr(log.size());
    EXPECT_EQ(after.find(" [003] <*X|>", log.size()), line.find(" [003] <*X|>") + log.size());
}

// Requests refused for their code or their text: one line each, naming the
// request and why, beside its 003; nothing goes to the register.
TEST_F(BatchOneLineTest, ARefusedRequestSaysWhichAndWhy) {
    StartLine();
    AddRegister(0);
    const std::string longTarget = (Root() / (std::string(140, 'i') + ".txt")).string();
    const struct {
        std::string request;
        std::string target;
        std::string line;
    } cases[] = {
        {"*X", "",
         "register 1: request *X: *X is no request code this program knows; nothing is sent to the register"},
        {"*A;#C", "",
         "register 1: request *A;#C: a request may not hold \";\" (it would end the request and start another); "
         "nothing is sent to the register"},
        {"#A", longTarget,
         "register 1: request #A: the request with its target is longer than 127 characters, so what it names "
         "would be cut; nothing is sent to the register"},
    };
    Requests requests;
    std::string expected;
    for (const auto& c : cases) {
        requests.push_back({c.request, c.target});
        expected += "corvadet: " + c.line + "\n";
    }
    WriteBatch(requests);

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>(std::size(cases), "[003]"));
    EXPECT_EQ(err_, expected + EndLine());
    const std::string msgLog = ReadFile(Data() / "msg.log");
    for (const auto& c : cases) EXPECT_NE(msgLog.find(" : " + c.line + "\r\n"), std::string::npos) << c.line;
    EXPECT_TRUE(FramesTo(0).empty()) << "nothing was asked of the register";
}

// A PLU read whose staging file cannot take a frame (a file-size limit): one
// line naming C08.txt, the frames after it are not asked for, the register's
// next request is skipped, and the tables stay as they were.
TEST_F(BatchOneLineTest, APLUReadThatCannotBeStagedEndsTheRegistersWorkAtOnce) {
    constexpr int kItems = 400;
    std::vector<std::string> lines;
    for (int n = 1000; n < 1000 + kItems; ++n)
        lines.push_back(std::to_string(n) + ":" + std::to_string(10 * n) + ":1:ITEM " + std::to_string(n) +
                        ":0:0:0:1:3:");
    TableExchange exchange;
    exchange.Map("&z", TokenKind::kRead, "78");
    exchange.Map("&M", TokenKind::kRead, "08");
    exchange.SetTableData("78", {"0:13:0:"});
    exchange.SetTableData("08", lines);
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    // Yesterday's items: one record of 89 bytes.
    const std::string items = std::string(87, '7') + "\r\n";
    WriteFile(Folder(0) / "PLU.txt", items);
    WriteFile(Folder(0) / "Offerte.txt", "");
    const std::filesystem::path target = Root() / "plu-tonight.txt";
    WriteFile(target, "yesterday\r\n");
    WriteBatch({{"&M1:999999999999", target.string()}, {"*3", ""}});

    // 8 KiB hold 234 staged lines of 35 bytes: the 235th is the first the
    // program cannot keep, and no frame after it is acknowledged.
    EXPECT_EQ(RunProgram(JobLine(), FileSizeLimit(16)), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"}) << ReadFile(ErrLog());
    EXPECT_EQ(err_, "corvadet: register 1: " + (Folder(0) / "C08.txt").string() + " could not be written\n" +
                        EndLine());
    const std::size_t kept = 16 * 512 / (lines.front().size() + 2);
    EXPECT_EQ(AcksAfter("&M1:"), static_cast<int>(kept)) << "the delivery was not read on after the failure";
    for (const std::string& body : FramesTo(0)) EXPECT_NE(body, "0;*3;") << "the next request was skipped";
    EXPECT_EQ(ReadFile(Folder(0) / "PLU.txt"), items);
    EXPECT_EQ(ReadFile(target), "yesterday\r\n");
}

// A report whose settings save fails names the file that failed, once: here
// the capability record VEKCassa.txt (a folder stands in its place, which no
// one can replace), while Cassa.txt is saved. The read failed, so its target
// stays as it was.
TEST_F(BatchOneLineTest, ASettingsSaveThatFailsNamesItsFile) {
    TableExchange exchange;
    exchange.Map("*A", TokenKind::kRead, "02");
    exchange.SetTableData("02", {"REPARTO 1     12,50", "REPARTO 2      3,00", "TOTALE       15,50"});
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    std::filesystem::create_directories(Folder(0) / "VEKCassa.txt");
    const std::filesystem::path target = Root() / "reparti.rpt";
    WriteFile(target, "yesterday\r\n");
    WriteBatch({{"*A", target.string()}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"}) << ReadFile(ErrLog());
    EXPECT_EQ(err_, "corvadet: register 1: what it delivered could not be saved to " +
                        (Folder(0) / "VEKCassa.txt").string() + "\n" + EndLine());
    EXPECT_EQ(ReadFile(target), "yesterday\r\n");
}

// A report line the disk cannot take ends the register's work at that line:
// one line naming the report, no frame after it acknowledged, the next
// request skipped, the target as it was.
TEST_F(BatchOneLineTest, AReportLineThatCannotBeWrittenEndsTheRegistersWorkAtOnce) {
    std::vector<std::string> lines;
    for (int n = 100; n < 600; ++n) lines.push_back("REPARTO " + std::to_string(n) + "    12,50");
    TableExchange exchange;
    exchange.Map("*A", TokenKind::kRead, "02");
    exchange.SetTableData("02", lines);
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    const std::filesystem::path target = Root() / "reparti.rpt";
    WriteFile(target, "yesterday\r\n");
    WriteBatch({{"*A", target.string()}, {"*3", ""}});

    // 8 KiB hold 390 report lines of 21 bytes: the 391st is the first the
    // program cannot keep.
    EXPECT_EQ(RunProgram(JobLine(), FileSizeLimit(16)), 1) << err_;
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[004]"}) << ReadFile(ErrLog());
    EXPECT_NE(err_.find("Reparti.rpt could not be written\n"), std::string::npos) << err_;
    EXPECT_EQ(AcksAfter("*A"), static_cast<int>(16 * 512 / (lines.front().size() + 2)))
        << "the report was not read on after the failure";
    for (const std::string& body : FramesTo(0)) EXPECT_NE(body, "0;*3;") << "the next request was skipped";
    EXPECT_EQ(ReadFile(target), "yesterday\r\n");
}

}  // namespace batch_one_line_test
}  // namespace corvadet

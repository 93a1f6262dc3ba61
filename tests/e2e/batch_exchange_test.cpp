// Unattended runs that exchange tables, reports and the history with the
// register simulator: departments sent and loaded back, a send of an imported
// file, a report into its target, the history from the keys of the request,
// and the fast PLU file sent in bulk.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/bulkstream.h"
#include "regsim/exchange.h"
#include "regsim/history.h"
#include "support/records.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
using test::Dept;
using test::Item;
using test::ReadFile;
using test::WriteFile;

constexpr std::size_t kDeptLength = 89;

using regsim::TableExchange;
using regsim::TokenKind;

TEST_F(BatchRunTest, DepartmentsGoToTheRegisterAndComeBack) {
    // The register keeps the departments it was sent and, asked for them,
    // delivers them back (each field closed by ":", as registers deliver them),
    // with department 7 renamed at the register.
    TableExchange exchange;
    exchange.Map("*F", TokenKind::kSend, "80");
    exchange.Map("&L", TokenKind::kRead, "07");
    regsim::Handler loadBack = [&, inner = exchange.Wrap()](const regsim::Received& r) {
        if (r.kind == regsim::EventKind::kFrame && r.frame.body.find("&L1:") != std::string::npos) {
            std::vector<std::string> kept;
            for (std::string answer : exchange.Answers("80")) {
                if (answer == "*") continue;
                if (answer.starts_with("7:")) answer = "7:RENAMED" + answer.substr(answer.find(':', 2));
                kept.push_back(answer + ":");
            }
            exchange.SetTableData("07", kept);
        }
        return inner(r);
    };
    StartLine(LineOptions(), loadBack);
    AddRegister(0);
    // The model's 30 departments, each with a name of its own.
    std::string folder;
    for (int n = 1; n <= 30; ++n) {
        const std::string number = std::string(n < 10 ? "000" : "00") + std::to_string(n);
        folder += Dept(number, "DEPT " + std::to_string(n));
    }
    WriteFile(Folder(0) / "Reparti.txt", folder);
    WriteBatch({{"*F", ""}, {"&L1:30", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    const std::vector<std::string> sent = exchange.Answers("80");
    ASSERT_EQ(sent.size(), 31u);
    EXPECT_EQ(sent[0], "1:DEPT 1:0:0:0:0:1:0:0:0:0:0:0:0");
    EXPECT_EQ(sent[30], "*");

    // Every department as it was, but the one the register renamed.
    std::string expected = folder;
    expected.replace(6 * kDeptLength + 4, 30, "RENAMED" + std::string(23, ' '));
    EXPECT_EQ(ReadFile(Folder(0) / "Reparti.txt"), expected);
    // The run is traced in the current directory.
    const std::string trace = ReadFile(RunDir() / "serial.log");
    EXPECT_NE(trace.find("0;*2;+4;*F;*3;"), std::string::npos);
    EXPECT_NE(trace.find("7:RENAMED:"), std::string::npos);
}

TEST_F(BatchRunTest, AnImportedFileSendsTheDepartmentsItHolds) {
    TableExchange exchange;
    exchange.Map("*F", TokenKind::kSend, "80");
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    const std::filesystem::path source = Root() / "reparti.txt";
    WriteFile(source, Dept("0012", "Twelve") + Dept("0005", "Five"));
    WriteBatch({{"*F", source.string()}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    const std::vector<std::string> sent = exchange.Answers("80");
    ASSERT_EQ(sent.size(), 9u) << "departments 5 to 12, then the end";
    EXPECT_TRUE(sent[0].starts_with("5:Five:")) << sent[0];
    EXPECT_TRUE(sent[7].starts_with("12:Twelve:")) << sent[7];
    EXPECT_EQ(sent[8], "*");
}

TEST_F(BatchRunTest, AReportIsReadIntoItsTarget) {
    TableExchange exchange;
    exchange.Map("*A", TokenKind::kRead, "02");
    exchange.SetTableData("02", {"REPARTO 1     12,50", "REPARTO 2      3,00", "TOTALE       15,50"});
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    const std::filesystem::path target = Root() / "reparti.rpt";
    WriteBatch({{"*A", target.string()}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    const std::string report = "REPARTO 1     12,50\r\nREPARTO 2      3,00\r\nTOTALE       15,50\r\n";
    EXPECT_EQ(ReadFile(target), report);
    EXPECT_EQ(ReadFile(Folder(0) / "Reparti.rpt"), report);
}

TEST_F(BatchRunTest, TheHistoryStartsFromTheKeysOfTheRequest) {
    regsim::History history;
    history.SetLines({{"00", "0010", "01", "SALE 1"}, {"00", "00AF", "01", "SALE 2"}, {"01", "00AF", "02", "VOID 2"}});
    StartLine(LineOptions(), history.Wrap());
    AddRegister(0);

    // The whole history.
    const std::filesystem::path whole = Root() / "history.txt";
    WriteBatch({{"#H", whole.string() + "|XXXX:XX"}});
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(history.StartAnswers(), std::vector<std::string>{"XXXX:XX;#H;"});
    const std::string lines = ReadFile(whole);
    EXPECT_NE(lines.find("C00:0010:01:SALE 1\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("C01:00AF:02:VOID 2\r\n"), std::string::npos) << lines;
    EXPECT_EQ(lines, ReadFile(Folder(0) / "Storico.txt"));

    // From given keys (hexadecimal digits in either case): only what follows them.
    const std::filesystem::path rest = Root() / "rest.txt";
    WriteBatch({{"#H", rest.string() + "|00af:01"}});
    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(history.StartAnswers(), (std::vector<std::string>{"XXXX:XX;#H;", "00AF:01;#H;"}));
    const std::string added = ReadFile(rest).substr(lines.size());
    EXPECT_NE(added.find("C01:00AF:02:VOID 2\r\n"), std::string::npos) << added;
    EXPECT_EQ(added.find("SALE"), std::string::npos) << added;
}

TEST_F(BatchRunTest, TheFastPLUFileGoesInBulkAsTheSecondRequest) {
    regsim::BulkStream bulk;
    StartLine(LineOptions(), bulk.Wrap());
    AddRegister(0);
    std::string items;
    for (const std::string code : {"10", "20", "30"}) items += Item(code);
    WriteFile(Folder(0) / "PLU.txt", items);
    WriteBatch({{"*2", ""}, {"#z", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    const std::vector<std::string> frames = FramesTo(0);
    // The keyboard the first request locked stays locked: the command loses its "*3;".
    EXPECT_NE(std::find(frames.begin(), frames.end(), "0;*1;+4;#z3;"), frames.end()) << testing::PrintToString(frames);
    EXPECT_EQ(bulk.Records(0).size(), 3u);
    EXPECT_TRUE(bulk.Ended(0));
    EXPECT_EQ(ReadFile(Data() / "FastPLU.txt"), items) << "the copy the stream was read from";
}

}  // namespace
}  // namespace corvadet

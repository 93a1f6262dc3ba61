// Unattended runs that exchange tables, reports and the history with the
// register simulator: departments sent and loaded back, a send of an imported
// file, a report into its target, the history from the keys of the request,
// and the fast PLU file sent in bulk.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "e2e/readme_blocks.h"
#include "regsim/bulkstream.h"
#include "regsim/exchange.h"
#include "regsim/history.h"
#include "platform/profile.h"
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

// A discount file made on Linux (UTF-8, LF alone, descriptions not padded),
// put through the README's one line that pads each line to its width and ends
// it in CR LF, is a file the import takes and sends whole: an accented letter
// counts one character of the width and reaches the register as one byte.
TEST_F(BatchRunTest, ALinuxTextFileMadeAsTheReadmeSaysIsTakenAndSent) {
    TableExchange exchange;
    exchange.Map("*Y", TokenKind::kSend, "88");
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    WriteFile(Root() / "discounts-linux.txt", "010010000050000000000DISCOUNT FOR REGULARS\n020010000050000000000SURCHARGE\n"
                                              "030010000050000000000CAFF\xC3\x88 CORRETTO\n");
    const test::Blocks blocks = test::ReadmeBlocks(ReadFile(std::filesystem::path(CORVADET_SOURCE_DIR) / "README.md"));
    const auto pad = std::find_if(blocks.begin(), blocks.end(),
                                  [](const test::Block& b) { return b.front().starts_with("iconv -f UTF-8 "); });
    ASSERT_NE(pad, blocks.end());
    WriteFile(Root() / "pad.sh", "cd '" + Root().string() + "' && " + pad->front() + "\n");
    ASSERT_EQ(std::system(("sh '" + (Root() / "pad.sh").string() + "'").c_str()), 0);
    const std::string first = "010010000050000000000DISCOUNT FOR REGULARS" + std::string(9, ' ') + "\r\n";
    const std::string second = "020010000050000000000SURCHARGE" + std::string(21, ' ') + "\r\n";
    const std::string third = "030010000050000000000CAFF\xC8 CORRETTO" + std::string(16, ' ') + "\r\n";
    EXPECT_EQ(ReadFile(Root() / "scomag.txt"), first + second + third);
    WriteBatch({{"*Y", (Root() / "scomag.txt").string()}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(ReadFile(Folder(0) / "ScoMag.txt").substr(0, 3 * 53), first + second + third);
    const std::vector<std::string> sent = exchange.Answers("88");
    ASSERT_GE(sent.size(), 3u);
    EXPECT_NE(sent[0].find("DISCOUNT FOR REGULARS"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("SURCHARGE"), std::string::npos) << sent[1];
    EXPECT_NE(sent[2].find("CAFF\xC8 CORRETTO"), std::string::npos) << sent[2];
    for (const std::string& line : sent) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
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

// A read of a table file given a target leaves a copy of the file there: one
// run reads every table into a target of its own, the register delivering one
// record of each (or none, for the keyboard, whose file is written all the same).
TEST_F(BatchRunTest, EveryTableReadLeavesItsFileInItsTarget) {
    const struct {
        const char* request;
        const char* code;
        const char* file;
        std::vector<std::string> data;
        const char* stored;  // a text the delivered record leaves in the file
    } reads[] = {
        {"&K", "15", "Camerieri.txt", {"2:MARIO:"}, "02MARIO"},
        {"&l", "23", "DirPLU.txt", {"12345:3:"}, "12345"},
        {"&k", "20", "Keyb107_0.txt", {}, ""},
        {"&N", "09", "Operatori.txt", {"1:1:2:ANNA:0:0:0:0:0:0:"}, "ANNA"},
        {"&P", "11", "ModPag.txt", {"1:1:0:0:CASH:0:"}, "CASH"},
        {"&p", "51", "GrpRep.txt", {"1:DRINKS:"}, "01DRINKS"},
        {"&R", "13", "ScoMag.txt", {"1:1:0:0:DISCOUNT:"}, "DISCOUNT"},
        {"&r", "52", "Bollini.txt", {"1:1:0:0:0:0:0:0:0:0:"}, ""},
        {"&s", "53", "Valute.txt", {"1:1,5:2:EURO:"}, "EURO"},
        {"&Z", "54", "IconText.txt", {"1:1:SALE:01:"}, "SALE"},
        {"^L", "62", "GrpSta.txt", {"1:STATS:"}, "01STATS"},
    };
    TableExchange exchange;
    test::Requests requests;
    for (const auto& r : reads) {
        exchange.Map(r.request, TokenKind::kRead, r.code);
        exchange.SetTableData(r.code, r.data);
        requests.push_back({r.request, (Root() / (std::string(r.code) + ".out")).string()});
    }
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    WriteBatch(requests);

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    for (const auto& r : reads) {
        SCOPED_TRACE(r.request);
        const std::string table = ReadFile(Folder(0) / r.file);
        EXPECT_NE(table.find(r.stored), std::string::npos) << table;
        EXPECT_FALSE(table.empty());
        EXPECT_EQ(ReadFile(Root() / (std::string(r.code) + ".out")), table);
    }
}

// The PLU settings read stores the three settings the register delivers; a
// read that stores only settings writes no file, so a target given to one is
// refused and named, and the run goes on with the next request.
TEST_F(BatchRunTest, ThePLUSettingsReadStoresThemAndASettingsReadRefusesATarget) {
    TableExchange exchange;
    exchange.Map("&z", TokenKind::kRead, "78");
    exchange.SetTableData("78", {"3:8:1:"});
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    const std::filesystem::path target = Root() / "settings.txt";
    WriteBatch({{"&W", target.string()}, {"&z", target.string()}, {"&z", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(LoggedCodes(), (std::vector<std::string>{"[003]", "[003]"}));
    const std::string why = "the read stores the register's settings and writes no file: the target is refused: " +
                            target.string();
    EXPECT_NE(err_.find(why), std::string::npos) << err_;
    EXPECT_NE(ReadFile(Data() / "msg.log").find(why), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target));
    const std::filesystem::path settings = Folder(0) / "Cassa.txt";
    EXPECT_EQ(profile::GetString(settings, "P2", "10", "-"), "3");
    EXPECT_EQ(profile::GetString(settings, "P2", "11", "-"), "8");
    EXPECT_EQ(profile::GetString(settings, "P2", "12", "-"), "1");
    const std::vector<std::string> frames = FramesTo(0);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "0;*2;+4;&z;#H;*3;"), 1) << testing::PrintToString(frames);
}

}  // namespace
}  // namespace corvadet

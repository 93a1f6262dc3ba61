// Import files as a shop makes them, through the nightly job: a last line a
// Windows editor saved without its CR LF, LF ends, a file cut short, a last
// line of another width. Each refuses its file whole: the error codes, one
// line on standard error and in msg.log naming the file and the line, the
// folder's table byte for byte as it was, nothing sent to the register. Bytes
// of the register's code page are taken as they stand and reach the register;
// a UTF-8 file's letters reach it as their code page bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"
#include "support/records.h"

namespace corvadet::batch_import_file_test {
namespace {

using regsim::TableExchange;
using regsim::TokenKind;
using test::BatchRunTest;
using test::Field;
using test::Item;
using test::ReadFile;
using test::Requests;
using test::RightField;
using test::WriteFile;

// A customer in the record version of the run's model (169 bytes): code 12,
// two names of 30, four option fields, the third name, a line of 30, the tax
// code 16, CR LF.
std::string Customer(const std::string& code, const std::string& name) {
    return RightField(code, 12) + Field(name, 30) + Field("Via Roma", 30) + "1" "2" "003" "00001000" "000" "005" +
           Field("Third", 30) + std::string(30, ' ') + Field("IT123", 16) + "\r\n";
}

// A discount of ScoMag.txt (53 bytes): number 2, flags 3, two values of 8, description 30.
std::string Discount(const std::string& number, const std::string& text) {
    return number + "001" "00000500" "00000000" + Field(text, 30) + "\r\n";
}

std::string Text(const std::string& line) { return line.substr(0, line.size() - 2); }
// `line` with `from` written as `to`: a line padded by characters, then written in UTF-8.
std::string Utf8(std::string line, const std::string& from, const std::string& to) {
    return line.replace(line.find(from), from.size(), to);
}
std::string WithLf(const std::string& line) { return Text(line) + "\n"; }

TEST_F(BatchRunTest, AnImportFileOfAnythingButWholeLinesIsRefusedNamingTheLine) {
    StartLine();
    AddRegister(0);
    const struct {
        const char* table;
        std::string bytes;
    } tables[] = {
        {"ScoMag.txt", Discount("01", "OLD DISCOUNT")},
        {"Clienti.txt", Customer("7", "OLD CUSTOMER")},
        {"PLU.txt", Item("10", "OLD ITEM")},
        {"Offerte.txt", Item("999999990001", "OLD OFFER")},
        {"CirCli.txt", "0100009991\r\n"},
    };
    for (const auto& t : tables) WriteFile(Folder(0) / t.table, t.bytes);

    const std::string c1 = Customer("1", "ROSSI");
    const std::string c2 = Customer("2", "BIANCHI");
    const std::string customers = ", where each line must be 167 characters and CR LF (169 bytes)";
    const std::string items = ", where each line must be 87 characters and CR LF (89 bytes)";
    const std::string discounts = ", where each line must be 51 characters and CR LF (53 bytes)";
    const std::vector<std::string> refusedSorting = {"[008]", "[003]"};
    const std::vector<std::string> refused = {"[003]"};
    const struct {
        const char* request;
        const char* file;
        std::string bytes;
        std::string why;
        std::vector<std::string> codes;
    } rows[] = {
        {"*Y", "scomag-no-end.txt", Discount("01", "ONE") + Text(Discount("02", "TWO")),
         "line 2 holds 51 characters and no line end" + discounts, refused},
        {"*Y", "scomag-41.txt", Discount("01", "ONE") + Text(Discount("02", "TWO")).substr(0, 41) + "\r\n",
         "line 2 holds 41 characters and CR LF" + discounts, refused},
        {"*M", "clienti-no-end.txt", c1 + Text(c2), "line 2 holds 167 characters and no line end" + customers,
         refusedSorting},
        {"*M", "clienti-lf.txt", WithLf(c1) + WithLf(c2), "line 1 holds 167 characters and LF alone" + customers,
         refusedSorting},
        {"*M", "clienti-cut.txt", c1 + c2.substr(0, 100), "line 2 holds 100 characters and no line end" + customers,
         refusedSorting},
        {"*M", "clienti-short.txt", c1 + Text(c2).substr(0, 150) + "\r\n",
         "line 2 holds 150 characters and CR LF" + customers, refusedSorting},
        {"*G", "plu-no-end.txt", Item("10") + Text(Item("20")), "line 2 holds 87 characters and no line end" + items,
         refusedSorting},
        {"*L", "offerte-lf.txt", WithLf(Item("999999990002")), "line 1 holds 87 characters and LF alone" + items,
         refusedSorting},
        {"#z", "fastplu-cut.txt", Item("10") + Item("20").substr(0, 40),
         "line 2 holds 40 characters and no line end" + items, refusedSorting},
        {"^f", "circli-no-end.txt", "0100001001\r\n0200001001",
         "line 2 holds 10 characters and no line end, where each line must be 10 characters and CR LF (12 bytes)",
         refused},
        {"*Y", "scomag-utf8-by-bytes.txt", Discount("01", "CAFF\xC3\x88"),
         "line 1 holds 50 characters and CR LF" + discounts, refused},
        {"*M", "clienti-utf8-lacking.txt", c1 + Utf8(Customer("3", "XOD"), "XOD", "\xC5\x81OD"),
         "line 2 holds the character \"\xC5\x81\" (U+0141), which the register's character set (Windows-1252) lacks",
         refusedSorting},
        {"*m", "p4111-cut.txt", "0105\r\n02",
         "line 2 holds 2 characters and no line end, where each line must be 4 characters and CR LF (6 bytes)", refused},
    };
    Requests requests;
    std::vector<std::string> codes;
    std::string expected;
    for (const auto& r : rows) {
        WriteFile(Root() / r.file, r.bytes);
        requests.push_back({r.request, (Root() / r.file).string()});
        codes.insert(codes.end(), r.codes.begin(), r.codes.end());
        expected += "corvadet: register 1: " + (Root() / r.file).string() + ": the import file is refused: " + r.why +
                    "; nothing is sent to the register\n";
    }
    expected += "corvadet: the batch run ended with errors (see " + ErrLog().string() + ")\n";
    WriteBatch(requests);

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), codes) << ReadFile(ErrLog());
    EXPECT_EQ(err_, expected) << "one line for each refused file, nothing else";
    const std::string msgLog = ReadFile(Data() / "msg.log");
    for (const auto& r : rows)
        EXPECT_NE(msgLog.find((Root() / r.file).string() + ": the import file is refused: " + r.why), std::string::npos)
            << r.file;
    for (const auto& t : tables) EXPECT_EQ(ReadFile(Folder(0) / t.table), t.bytes) << t.table;
    for (const std::string& body : FramesTo(0)) {
        EXPECT_EQ(body.find("+4;"), std::string::npos) << body;
        for (const auto& r : rows) EXPECT_EQ(body.find(r.request), std::string::npos) << body;
    }
}

// 0xC8 is "E" with a grave accent in the register's code page: a file holding
// it is taken byte for byte, and the register gets that byte. A file written
// in UTF-8 (C3 88), padded by characters, gives the register the same byte.
TEST_F(BatchRunTest, AccentedLettersReachTheRegisterAsTheirCodePageByte) {
    TableExchange exchange;
    exchange.Map("*M", TokenKind::kSend, "70");
    exchange.Map("*Y", TokenKind::kSend, "88");
    StartLine(LineOptions(), exchange.Wrap());
    AddRegister(0);
    const std::string customer = Customer("42", "CAFF\xC8 ROSSI");
    const std::string discount = Discount("01", "CAFF\xC8");
    WriteFile(Root() / "clienti.txt", customer);
    WriteFile(Root() / "scomag.txt", Utf8(discount, "\xC8", "\xC3\x88"));
    WriteBatch({{"*M", (Root() / "clienti.txt").string()}, {"*Y", (Root() / "scomag.txt").string()}});

    EXPECT_EQ(RunProgram(JobLine()), 0) << err_ << ReadFile(ErrLog());
    EXPECT_EQ(ReadFile(Folder(0) / "Clienti.txt"), customer);
    EXPECT_EQ(ReadFile(Folder(0) / "ScoMag.txt").substr(0, discount.size()), discount);
    const std::vector<std::string> customers = exchange.Answers("70");
    ASSERT_FALSE(customers.empty());
    EXPECT_NE(customers[0].find("CAFF\xC8 ROSSI"), std::string::npos) << customers[0];
    const std::vector<std::string> discounts = exchange.Answers("88");
    ASSERT_FALSE(discounts.empty());
    EXPECT_NE(discounts[0].find("CAFF\xC8"), std::string::npos) << discounts[0];
}

}  // namespace
}  // namespace corvadet::batch_import_file_test

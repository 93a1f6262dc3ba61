// Table exchanges end to end: the command builders queue a send or a load, the
// link engine runs it over a pseudo-terminal against the simulated register,
// which asks for the records of a send and delivers those of a load, and the
// exchange handlers answer and store them in the register folder.
//
// What the register received is held field by field against the records of the
// folder, read by the offsets of the table layouts; what it delivered is held
// byte for byte against the records the table layouts give.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdreport.h"
#include "link/cmdsend.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"
#include "exchange/exchange.h"
#include "regsim/exchange.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

using Strings = std::vector<std::string>;
const std::string kLineCrLf = "\r\n";

// The text between ":" of a formatted record.
Strings Fields(const std::string& answer) {
    // An empty stretch counts as a field: "03::0" gives "03", "" and "0", and a ":" at the very
    // end would add one empty field. For the last field `end` is npos, and substr cuts the huge
    // length down to what is left.
    Strings fields;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = answer.find(':', at);
        fields.push_back(answer.substr(at, end - at));
        if (end == std::string::npos) return fields;
        at = end + 1;
    }
}

// A field of a fixed-width record: its text without blanks, or its number.
std::string Text(const std::string& rec, std::size_t at, std::size_t width) { return Trim(rec.substr(at, width)); }
// Going through a number drops leading zeros, so "00000150" reads as "150" and "00000000" as "0",
// the form in which the department send puts its numbers on the line. A field of blanks would make
// stoll throw.
std::string Number(const std::string& rec, std::size_t at, std::size_t width) {
    return std::to_string(std::stoll(rec.substr(at, width)));
}

class ExchangeLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        test::ResetEngine(ui_, dir_.path());
        gLangFile = std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Testi.eng";
        InstallExchangeHandlers();
        test::Enable(0);
        folder_ = dir_ / "Cassa1";
        greeting_.SetHelloType(1);
        // The tokens of the commands these tests queue, and what the register does on each.
        const struct {
            // Case counts: "^g" and "^G" are two commands. The token is what stands in the command
            // text, as "&L" does in "&L1:250;".
            const char* token;
            regsim::TokenKind kind;
            // The code under which a test later fetches the answers of a send or sets the data of
            // a load. "68" serves both directions, so the code alone does not tell a send from a
            // load; the kind does.
            const char* code;
        } tokens[] = {
            {"*F", regsim::TokenKind::kSend, "80"}, {"&L", regsim::TokenKind::kRead, "07"},
            {"*H", regsim::TokenKind::kSend, "83"}, {"&N", regsim::TokenKind::kRead, "09"},
            {"*U", regsim::TokenKind::kSend, "86"}, {"&P", regsim::TokenKind::kRead, "11"},
            {"^g", regsim::TokenKind::kSend, "68"}, {"^G", regsim::TokenKind::kRead, "68"},
            {"*J", regsim::TokenKind::kSend, "82"}, {"*A", regsim::TokenKind::kRead, "02"},
            {"^f", regsim::TokenKind::kSend, "63"}, {"^F", regsim::TokenKind::kRead, "71"},
        };
        for (const auto& t : tokens) exchange_.Map(t.token, t.kind, t.code);
        // A fatal failure inside Begin returns only from Begin; the macro makes it end SetUp too,
        // so no test body runs without a line.
        ASSERT_NO_FATAL_FAILURE(Begin(FastOptions(), exchange_.Wrap()));
    }

    // Queues with `build`, then runs the engine until it is idle again.
    void Run(bool queued) {
        // The builder call is the argument, so the command is already queued when this body
        // starts. A false result ends Run but not the test that called it.
        ASSERT_TRUE(queued);
        test::RunUntilIdle();
        EXPECT_EQ(gLink.nState, 0);
    }

    void WriteTable(const std::string& name, const std::string& bytes) { test::WriteFile(folder_ / name, bytes); }
    std::string ReadTable(const std::string& name) { return test::ReadFile(folder_ / name); }
    // `n` counts from 1 and `length` includes the CR LF: record 5 of 89 bytes starts at byte 356.
    // The record is found by its place in the file, not by the number written in it.
    std::string Record(const std::string& name, std::size_t length, int n) {
        return ReadTable(name).substr(static_cast<std::size_t>(n - 1) * length, length);
    }

    // What the register heard besides the polls of the PC's waits.
    Strings Heard() {
        Strings heard;
        for (const std::string& h : RegisterHeard())
            if (h != "DC1") heard.push_back(h);
        return heard;
    }

    std::filesystem::path folder_;
    regsim::TableExchange exchange_;
};

// Departments 1 to 3 as the departments window stores them.
std::string Department(int n, const std::string& name, int value) {
    // The widths add up to 87, and the CR LF makes the record 89 bytes. Different multiples of `n`
    // and `value` make swapped fields show: number 1 with value 150 gives 150, 300, 450 and, at
    // offset 79, 600. An `n` up to 99 fits the two-digit fields, and a name may take 30
    // characters.
    return Format(n, "0000") + PadRight(name, 30) + Format(n, "000") + Format(n % 3, "000") +
           Format(value, "00000000") + Format(value * 2, "00000000") + Format(value * 3, "00000000") +
           Format(n % 9, "0") + Format(n, "00") + Format(n * 7, "0000") + Format(n, "00") + Format(n * 2, "000") +
           Format(n * 3, "000") + Format(value * 4, "00000000") + kLineCrLf;
}

TEST_F(ExchangeLine, TheDepartmentSendCarriesEachFieldOfTheFolder) {
    // The blanks around MILK must be gone on the line, since the expected text is trimmed. The ":"
    // in the third name is the separator of the line itself, and its value 0 must go out as "0",
    // not as an empty field.
    const Strings records = {Department(1, "WINE", 150), Department(2, " MILK ", 99), Department(3, "BREAD:ROLLS", 0)};
    WriteTable("Reparti.txt", records[0] + records[1] + records[2]);

    Run(CmdSendReparti(1, 3));
    const Strings answers = exchange_.Answers("80");
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers.back(), "*");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const std::string& r = records[static_cast<std::size_t>(i)];
        // Wire order: number, P120, P121A, P123, P122, P124, P125, P130, P126, P132,
        // P127, P128, P129, and P121B last, although the record keeps it after P121A.
        const Strings expected = {Number(r, 0, 4),  Text(r, 4, 30),   Number(r, 34, 3), Number(r, 40, 8),
                                  Number(r, 48, 8), Number(r, 56, 8), Number(r, 64, 1), Number(r, 65, 2),
                                  Number(r, 67, 4), Number(r, 71, 2), Number(r, 73, 3), Number(r, 76, 3),
                                  Number(r, 79, 8), Number(r, 37, 3)};
        Strings fields = Fields(answers[static_cast<std::size_t>(i)]);
        // Had the ":" gone out as it is, the split would give 15 fields instead of 14. Once the
        // blank is checked, the stored name is put back so that the whole list can be compared
        // with the record.
        if (i == 2) {
            EXPECT_EQ(fields[1], "BREAD ROLLS") << "a separator never goes out in a text";
            fields[1] = "BREAD:ROLLS";
        }
        // Comparing whole lists also holds the number of fields, so an extra ":" at the end of an
        // answer would fail here. Record 1 must read 1, WINE, 1, 150, 300, 450, 1, 1, 7, 1, 2, 3,
        // 600, 1.
        EXPECT_EQ(fields, expected);
    }
    EXPECT_EQ(ReadTable("Reparti.txt"), records[0] + records[1] + records[2]);
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(gLink.nAnsPending, 0);
}

TEST_F(ExchangeLine, TheDepartmentLoadStoresTheRecordsByteForByte) {
    const std::string before = Department(1, "WINE", 150) + Department(2, "MILK", 99) + Department(3, "BREAD", 1) +
                               Department(4, "FISH", 2) + Department(5, "MEAT", 3) + Department(6, "TEA", 4);
    WriteTable("Reparti.txt", before);
    // Department 5 comes before 2, so a record must be placed by the number it carries, not by its
    // turn. The fields are in the line's order, with the one kept at offset 37 last.
    exchange_.SetTableData("07", {"5:DRINKS:1:100:200:300:1:2:3:4:5:6:7:8:", "2:FOOD:0:1:2:3:4:5:6:7:8:9:10:11:"});

    Run(CmdLoadRepartiL(1, 250));
    EXPECT_EQ(exchange_.Commands(), Strings{"0;*2;+4;&L1:250;#H;*3;"});
    // The closing 8 of the delivery lands as "008" right after "001", ahead of the three amounts
    // 100, 200 and 300. The 7 before it ends the record as "00000007".
    EXPECT_EQ(Record("Reparti.txt", 89, 5),
              "0005DRINKS                        001008000001000000020000000300102000304005006"
              "00000007\r\n");
    EXPECT_EQ(Record("Reparti.txt", 89, 2),
              "0002FOOD                          000011000000010000000200000003405000607008009"
              "00000010\r\n");
    const std::string after = ReadTable("Reparti.txt");
    EXPECT_EQ(after.substr(0, 89), before.substr(0, 89)) << "a department not delivered keeps its record";
    EXPECT_EQ(after.substr(2 * 89, 2 * 89), before.substr(2 * 89, 2 * 89));
    // Records 3 and 4 are the 178 bytes from offset 178, and record 6 starts at 445. Taking the
    // rest of the file here also shows that nothing was added behind it, although the load asked
    // for 1 to 250.
    EXPECT_EQ(after.substr(5 * 89), before.substr(5 * 89));
    EXPECT_EQ(ui_.formRefreshes, 1) << "the window reloads once, at the end of the table";
    EXPECT_FALSE(gRunState.gbCmdRepartiReq);
    EXPECT_TRUE(ui_.errors.empty());
}

TEST_F(ExchangeLine, OperatorsPaymentModesAndPriceWeightCodesGoBothWays) {
    WriteTable("Operatori.txt", "01001002" + PadRight("ANNA", 30) + "128000000000000001" + kLineCrLf +
                                    "02003004" + PadRight("BOB", 30) + "000000064000000000" + kLineCrLf);
    WriteTable("ModPag.txt", "01" + PadRight("CASH", 30) + "001" + "00000150" + "00000000" + "0000" + kLineCrLf);
    std::string prezPeso;
    for (int n = 1; n <= 11; ++n) prezPeso += Format(n, "00") + Format(n * 1000, "00000000") + kLineCrLf;
    WriteTable("PrezPeso.txt", prezPeso);

    Run(CmdSendOperatori());
    Strings operators = exchange_.Answers("83");
    // The file holds two operators, yet the send runs through the full table size, and the closing
    // "*" adds one more answer.
    ASSERT_EQ(operators.size(), static_cast<std::size_t>(gnNumOperatori) + 1);
    EXPECT_EQ(operators[0], "1:1:2:ANNA:128:0:0:0:0:1");
    EXPECT_EQ(operators[1], "2:3:4:BOB:0:0:64:0:0:0");
    Run(CmdSendModPag());
    // The name moves from second place in the record to fifth on the line. Unlike the operators'
    // numbers, the two amounts and the last field keep their leading zeros.
    EXPECT_EQ(exchange_.Answers("86").front(), "1:1:00000150:00000000:CASH:0000");
    Run(CmdSendPrezPeso());
    const Strings codes = exchange_.Answers("68");
    ASSERT_EQ(codes.size(), 12u);
    EXPECT_EQ(codes[0], "01:00001000");
    EXPECT_EQ(codes[10], "11:00011000");

    exchange_.SetTableData("09", {"2:7:8:CARLA:1:2:3:4:5:6:"});
    Run(CmdLoadOperatori());
    EXPECT_EQ(Record("Operatori.txt", 58, 2), "02007008" + PadRight("CARLA", 30) + "001002003004005006" + kLineCrLf);
    exchange_.SetTableData("11", {"1:129:150:0:CASH:12:"});
    Run(CmdLoadModPag());
    // A load writes the amounts as they came, filled with blanks on the right to eight characters:
    // "150" becomes "150     ", not "00000150". The last field is filled with zeros instead, so 12
    // becomes "0012".
    EXPECT_EQ(Record("ModPag.txt", 57, 1), "01" + PadRight("CASH", 30) + "129" + "150     " + "0       " + "0012" + kLineCrLf);
    exchange_.SetTableData("68", {"3:42:"});
    Run(CmdLoadPrezPeso());
    EXPECT_EQ(Record("PrezPeso.txt", 12, 3), "0300000042" + kLineCrLf) << "only the code of the slot changes";
    EXPECT_EQ(Record("PrezPeso.txt", 12, 4), "0400004000" + kLineCrLf);
    EXPECT_TRUE(ui_.errors.empty());
}

// A circuit code of digits travels as seven; one holding "*" and an empty one
// travel and are stored as they are, never as the number they begin with.
TEST_F(ExchangeLine, LoyaltyCircuitCodesGoBothWaysAsTheyAreStored) {
    // A slot is two digits of number, seven characters of code and one last digit: "0212*4   2" is
    // slot 2, code "12*4", digit 2. Slot 3 has a blank code and slot 4 seven zeros, and the two
    // must stay apart on the line.
    const Strings slots = {"0100001231", "0212*4   2", "03       0", "0400000000", "05*      1",
                           "0600000000", "0700000000", "0800000000", "0900000000", "1000000000"};
    std::string table;
    for (const std::string& slot : slots) table += slot + kLineCrLf;
    WriteTable("CirCli.txt", table);

    Run(CmdSendCirCli(RegisterStep::kStartRun));
    const Strings answers = exchange_.Answers("63");
    ASSERT_EQ(answers.size(), 11u);
    EXPECT_EQ(Strings(answers.begin(), answers.begin() + 5),
              (Strings{"01:0000123:1", "02:12*4:2", "03::0", "04:0000000:0", "05:*:1"}));
    EXPECT_EQ(answers.back(), "*");

    exchange_.SetTableData("71", {"1:12*4:0:", "2::1:", "3:45:2:", "4:0000000:0:"});
    Run(CmdLoadFidF(RegisterStep::kResetRun));
    // Code 45 is filled up to "0000045", so slot 3 becomes "0300000452", while "12*4" gets blanks
    // behind it and the empty code of slot 2 becomes seven blanks. Slots 5 to 10 were not
    // delivered and keep their bytes.
    EXPECT_EQ(ReadTable("CirCli.txt"), "0112*4   0\r\n"
                                       "02       1\r\n"
                                       "0300000452\r\n"
                                       "0400000000\r\n"
                                       "05*      1\r\n"
                                       "0600000000\r\n0700000000\r\n0800000000\r\n0900000000\r\n1000000000\r\n");
    EXPECT_TRUE(ui_.errors.empty());
}

TEST_F(ExchangeLine, AReportIsReadIntoItsFile) {
    exchange_.SetTableData("02", {"DEPARTMENT REPORT", " 1 WINE      150,00", " 2 MILK       99,00"});
    Run(CmdReportA(RegisterStep::kNextRegister));
    // The lines are stored as text, with leading blanks and commas kept, and a CR LF is added to
    // each.
    EXPECT_EQ(test::ReadFile(folder_ / "Reparti.rpt"), "DEPARTMENT REPORT\r\n 1 WINE      150,00\r\n 2 MILK       99,00\r\n");
    EXPECT_EQ(gRunState.gnFileRptReparti, -2);
    EXPECT_TRUE(ui_.errors.empty());
}

TEST_F(ExchangeLine, AMalformedDeliveryIsRefusedAndATooWideOneSkippedTheFileUntouched) {
    const std::string before = "01001002" + PadRight("ANNA", 30) + "128000000000000001" + kLineCrLf;
    WriteTable("Operatori.txt", before);
    // The first line stops after the name, so its fields are incomplete. The second is complete,
    // but 1000 needs four digits where the record has three.
    exchange_.SetTableData("09", {"1:1:2:ANNA", "1:1000:2:ANNA:0:0:0:0:0:0:"});
    Run(CmdLoadOperatori());
    const Strings heard = Heard();
    // One refusal for the first sending and one for each repeat. The exact count also shows that
    // the too wide record is not refused, since a NAK for it would raise the number.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "NAK"), 1 + FastOptions().maxRepeats)
        << "the malformed frame is refused each time the register sends it";
    EXPECT_EQ(ReadTable("Operatori.txt"), before);
    // The refused frame reports nothing to the user; the single error belongs to the record that
    // was taken and skipped.
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].text, "record received and not stored (a value does not fit the table): Operatori.txt 1");
    EXPECT_FALSE(gRunState.gbRxOperatori) << "the end of the table still came";
}

TEST_F(ExchangeLine, ASecondWaiterSendStartsAgainAtTheFirstRecord) {
    WriteTable("Camerieri.txt", "01" + PadRight("LUCA", 30) + kLineCrLf + "02" + PadRight("SARA", 30) + kLineCrLf);
    // The second round would miss LUCA if the place reached in the table outlived the first send.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Drops the first round's answers, which would otherwise be counted with the second's in
        // the size check below.
        exchange_.Clear();
        Run(CmdSendCamerieri());
        const Strings waiters = exchange_.Answers("82");
        ASSERT_EQ(waiters.size(), static_cast<std::size_t>(gnNumCamerieri) + 1);
        EXPECT_EQ(waiters[0], "1:LUCA");
        EXPECT_EQ(waiters[1], "2:SARA");
        EXPECT_EQ(waiters.back(), "*");
    }
}

}  // namespace
}  // namespace corvadet

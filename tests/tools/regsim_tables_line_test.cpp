// Every table the program sends and loads, through the program's own exchange
// and the simulator program's register: a record of the program's folder,
// written here by the table layouts, goes to the register, which keeps it by
// the fields its answers carry; the folder's record is then put back to its
// default and loaded again from the register. The register's memory and the
// record the load leaves are written here by hand from the layouts of the
// answers, the deliveries and the table files: a field the program sends or
// stores in the wrong place shows on one side or the other.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "tools/regsim_program_line.h"

namespace corvadet {
namespace {

using Lines = std::vector<std::string>;
using test::ReadFile;
using test::WriteFile;
const std::string kCrLf = "\r\n";

// `text` and blanks up to `width`.
std::string Pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
// Blanks and `text` up to `width`.
std::string Right(const std::string& text, std::size_t width) { return std::string(width - text.size(), ' ') + text; }

// A loyalty line: type, calculation, then the six amounts of eight digits.
const std::string kLoyalty = "12" "00000010" "00000020" "00000030" "00000040" "00000050" "00000060";
const std::string kNoLoyalty = "00" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000";
const std::string kKeptLoyalty =
    "Tipo=1\tCalcolo=2\tStep1=00000010\tStep2=00000020\tSoglia1=00000030\tSoglia2=00000040\tValore1=00000050"
    "\tValore2=00000060";

// The multiple-function key 2: steps 1 and 3 used, the other 58 steps empty.
std::string FunctionKey() {
    std::string steps = "01020" "02000" "03021";
    for (int step = 4; step <= 60; ++step) steps += std::string(step < 10 ? "0" : "") + std::to_string(step) + "000";
    return "002" + Pad("100002", 12) + "000" + steps + kCrLf;
}

struct TableCase {
    const char* what;
    const char* file;
    std::size_t length;  // of a record of the file
    int record;          // the record sent and loaded back
    std::string before;  // the record as the folder holds it
    std::function<bool()> send;
    const char* table;   // the register's memory file
    Lines kept;          // lines it holds afterwards
    std::function<bool()> load;
    std::string after;   // the record the load leaves
};

class RegsimTablesLine : public test::RegsimProgramLine {
protected:
    void RoundTrip(const TableCase& c) {
        SCOPED_TRACE(c.what);
        PutRecord(c.file, c.length, c.record, c.before);
        ASSERT_TRUE(c.send());
        ASSERT_TRUE(Run());
        const Lines kept = Kept(c.table);
        for (const std::string& line : c.kept)
            EXPECT_NE(std::find(kept.begin(), kept.end(), line), kept.end())
                << line << "\nnot among\n" << ::testing::PrintToString(kept);
        if (!c.load) return;
        ASSERT_NO_FATAL_FAILURE(MakeDefault(c.file));
        ASSERT_NE(RecordOf(c.file, c.length, c.record), c.after);
        ASSERT_TRUE(c.load());
        ASSERT_TRUE(Run());
        EXPECT_EQ(RecordOf(c.file, c.length, c.record), c.after);
    }
};

// Departments and what hangs on them.
TEST_F(RegsimTablesLine, DepartmentsAndLoyaltyGoToTheRegisterAndComeBack) {
    const std::string department = "0005" + Pad("DRINKS", 30) + "001" "008" "00000100" "00000200" "00000300" "1" "02"
                                   "0003" "04" "005" "006" "00000007" + kCrLf;
    const TableCase cases[] = {
        {"departments", "Reparti.txt", 89, 5, department, [] { return CmdSendReparti(5, 5); }, "departments",
         {"number=5\tP120=DRINKS\tP121A=1\tP123=100\tP122=200\tP124=300\tP125=1\tP130=2\tP126=3\tP132=4\tP127=5"
          "\tP128=6\tP129=7\tP121B=8"},
         [] { return CmdLoadRepartiL(5, 5); }, department},
        {"department loyalty", "RepFid.txt", 156, 5, "0005" + kLoyalty + kNoLoyalty + kNoLoyalty + kCrLf,
         [] { return CmdSendRepartiE(5, 5); }, "department_loyalty",
         {"department=5\tline=0\t" + kKeptLoyalty,
          "department=5\tline=2\tTipo=0\tCalcolo=0\tStep1=00000000\tStep2=00000000\tSoglia1=00000000"
          "\tSoglia2=00000000\tValore1=00000000\tValore2=00000000"},
         [] { return CmdLoadRepartiE(5, 5); }, "0005" + kLoyalty + kNoLoyalty + kNoLoyalty + kCrLf},
        {"subtotal loyalty", "SubFid.txt", 152, 1, kNoLoyalty + kLoyalty + kNoLoyalty + kCrLf,
         [] { return CmdSendFid(RegisterStep::kStartRun); }, "subtotal_loyalty", {"line=1\t" + kKeptLoyalty},
         [] { return CmdLoadFid(RegisterStep::kResetRun); }, kNoLoyalty + kLoyalty + kNoLoyalty + kCrLf},
        {"customer circuits", "CirCli.txt", 12, 4, "04" "0000012" "2" + kCrLf,
         [] { return CmdSendCirCli(RegisterStep::kStartRun); }, "customer_circuits",
         {"slot=04\tCircolarita=0000012\tLineaFid=2"}, [] { return CmdLoadFidF(RegisterStep::kResetRun); },
         "04" "0000012" "2" + kCrLf},
        {"department groups", "GrpRep.txt", 34, 2, "02" + Pad("DRINKS", 30) + kCrLf, CmdSendGrpRep,
         "department_groups", {"number=2\tname=DRINKS"}, CmdLoadGrpRep, "02" + Pad("DRINKS", 30) + kCrLf},
        {"statistics groups", "GrpSta.txt", 34, 3, "03" + Pad("FOOD", 30) + kCrLf, CmdSendGrpSta,
         "statistics_groups", {"number=3\tname=FOOD"}, CmdLoadGrpSta, "03" + Pad("FOOD", 30) + kCrLf},
    };
    for (const TableCase& c : cases) RoundTrip(c);
}

// Payments and what they are worth.
TEST_F(RegsimTablesLine, PaymentsGoToTheRegisterAndComeBack) {
    // An exchange rate goes on the line with ",", and is stored with the desktop's separator.
    gDecSep = ',';
    const TableCase cases[] = {
        // The two amounts come back as plain numbers, left-aligned.
        {"discounts", "ScoMag.txt", 53, 2, "02" "048" "00000100" "00000200" + Pad("SCONTO", 30) + kCrLf,
         [] { return CmdSendScoMag(); }, "discounts", {"number=2\tP421=48\tP423=00000100\tP422=00000200\tP420=SCONTO"}, CmdLoadScoMag,
         "02" "048" "100     " "200     " + Pad("SCONTO", 30) + kCrLf},
        {"currencies", "Valute.txt", 27, 2, "2" "001936,27000000" "1" + Pad("LIRE", 8) + kCrLf, CmdSendValute,
         "currencies", {"number=2\tP530=01936,27000000\tP532=1\tP531=LIRE"}, CmdLoadValute,
         "2" "001936,27000000" "1" + Pad("LIRE", 8) + kCrLf},
        // P522 and P523 come back as plain numbers, left-aligned.
        {"payment modes", "ModPag.txt", 57, 3, "03" + Pad("CARTA", 30) + "024" "00000150" "00000000" "0002" + kCrLf,
         CmdSendModPag, "payment_modes", {"number=3\tP521=24\tP522=00000150\tP523=00000000\tP520=CARTA\tP524=0002"},
         CmdLoadModPag, "03" + Pad("CARTA", 30) + "024" "150     " "0       " "0002" + kCrLf},
        // Payment 1, ticket 2 (two tickets a payment): the register hears the payment increased by 5.
        {"ticket amounts", "TicketAmount.txt", 15, 2, "01" "02" "000000500" + kCrLf, CmdSendTicketAmount,
         "ticket_amounts", {"payment=6\tticket=02\tamount=000000500"}, CmdLoadTicketAmount,
         "01" "02" "000000500" + kCrLf},
    };
    for (const TableCase& c : cases) RoundTrip(c);
}

// Stamps, prices by weight, the display and the till.
TEST_F(RegsimTablesLine, PricesAndDisplayGoToTheRegisterAndComeBack) {
    const std::string stamp = "2" "1" "000010" "000020" "000030" "000040" "001" "002" "003" "004" + kCrLf;
    const std::string iconText = "1 " "05" + Pad("LINE ONE", 20) + Pad("LINE TWO", 20) + std::string(60, ' ') + kCrLf;
    const TableCase cases[] = {
        {"stamps", "Bollini.txt", 40, 2, stamp, [] { return CmdSendBollini(); }, "stamps",
         {"number=2\tP430=1\tP431_1=10\tP432_1=1\tP431_2=20\tP432_2=2\tP431_3=30\tP432_3=3\tP431_4=40\tP432_4=4"},
         CmdLoadBollini, stamp},
        {"price/weight codes", "PrezPeso.txt", 12, 3, "03" "00001234" + kCrLf, CmdSendPrezPeso, "price_weight",
         {"slot=03\tCodice=00001234"}, CmdLoadPrezPeso, "03" "00001234" + kCrLf},
        {"icon texts", "IconText.txt", 106, 1, iconText, CmdSendTestoIcone, "icon_texts",
         {"message=1\tline=1\ttext=LINE ONE\ticon=05", "message=1\tline=2\ttext=LINE TWO\ticon=05",
          "message=1\tline=5\ttext=\ticon=05"},
         CmdLoadTestoIcone, iconText},
        {"change float", "RResto.txt", 6, 1, "1" "010" + kCrLf, CmdSendResto, "change_float",
         {"number=1\tvalue=010"}, nullptr, ""},
        {"waiters", "Camerieri.txt", 34, 4, "04" + Pad("MARIO", 30) + kCrLf, CmdSendCamerieri, "waiters",
         {"number=4\tname=MARIO"}, CmdLoadCamerieri, "04" + Pad("MARIO", 30) + kCrLf},
    };
    for (const TableCase& c : cases) RoundTrip(c);
}

// People, their groups and the keys.
TEST_F(RegsimTablesLine, PeopleAndKeysGoToTheRegisterAndComeBack) {
    const std::string operatorRecord = "02" "003" "004" + Pad("ANNA", 30) + "001002003004005006" + kCrLf;
    const TableCase cases[] = {
        {"operators", "Operatori.txt", 58, 2, operatorRecord, CmdSendOperatori, "operators",
         {"number=2\tP320C=3\tP320S=4\tP321=ANNA\tP322_1=1\tP322_2=2\tP322_3=3\tP322_4=4\tP322_5=5\tP322_6=6"},
         CmdLoadOperatori, operatorRecord},
        {"customer groups", "ClientG.txt", 26, 3, "003" + Pad("HOTEL", 21) + kCrLf, CmdSendClientG,
         "customer_groups", {"code=3\tdescription=HOTEL"}, CmdLoadClientG, "003" + Pad("HOTEL", 21) + kCrLf},
        // The steps go out with the key's number, and come back without it.
        {"multiple-function keys", "FunMul.txt", 320, 2, FunctionKey(), [] { return CmdSendFunMul(2, 2); },
         "functions", {"number=2\tcode=100002\tflags=0\tstep1=20\tstep3=21"}, CmdLoadFunMul, FunctionKey()},
    };
    for (const TableCase& c : cases) RoundTrip(c);
}

TEST_F(RegsimTablesLine, DirectKeysGoToTheRegisterAndComeBack) {
    const std::string key3 = Right("10", 13) + "3  " + kCrLf;
    PutRecord("DirPLU.txt", 18, 3, key3);
    ASSERT_TRUE(CmdSendDirPLU());
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadFile(Memory() / "direct_keys.txt"), "3\t10\n");
    ASSERT_NO_FATAL_FAILURE(MakeDefault("DirPLU.txt"));
    ASSERT_TRUE(CmdLoadDirPLU());
    ASSERT_TRUE(Run());
    EXPECT_EQ(RecordOf("DirPLU.txt", 18, 3), key3);
}

// The PLU items, offers and customers are files kept in code order: each is
// sent whole and comes back whole. The register's release takes no H from the
// PC; a load on the short protocol leaves Ea and Eb as "0" and four blanks.
TEST_F(RegsimTablesLine, ItemsOffersAndCustomersGoToTheRegisterAndComeBack) {
    WriteFile(Folder() / "PLU.txt",
              Right("10", 13) + "000000150" "001" + Pad("ROLL", 30) + "0000" "00000" "000000000" "9" "000" "00000"
                  "00000" + kCrLf + Right("20", 13) + "000000320" "002" + Pad("CAKE", 30) + "0001" "00002"
                  "000000003" "9" "000" "00000" "00000" + kCrLf);
    WriteFile(Folder() / "Offerte.txt", Right("999999990001", 13) + "000000100" "001" + Pad("OFFERTA", 30) +
                                            "0000" "00003" "000000000" "9" "000" "00000" "00000" + kCrLf);
    WriteFile(Folder() / "Clienti.txt", Right("42", 12) + Pad("ROSSI", 30) + Pad("VIA ROMA", 30) + "0" "1" "002"
                                            "00000500" "000" + kCrLf);
    ASSERT_TRUE(CmdSendPLU(1, -1));
    ASSERT_TRUE(Run());
    ASSERT_TRUE(CmdSendOfferte(1, -1));
    ASSERT_TRUE(Run());
    ASSERT_TRUE(CmdSendClienti(1, -1));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Kept("items"), (Lines{"code=10\tA=150\tB=1\tC=ROLL\tD=0\tE=0\tF=0\tG=9",
                                   "code=20\tA=320\tB=2\tC=CAKE\tD=1\tE=2\tF=3\tG=9",
                                   "code=999999990001\tA=100\tB=1\tC=OFFERTA\tD=0\tE=3\tF=0\tG=9"}));
    EXPECT_EQ(Kept("customers"), (Lines{"code=42\tdesc1=ROSSI\tdesc2=VIA ROMA\tpricelist=0\tvat=1\tfunction=002"
                                        "\tcredit=00000500\tflag=000"}));

    for (const char* file : {"PLU.txt", "Offerte.txt", "Clienti.txt"}) WriteFile(Folder() / file, "");
    ASSERT_TRUE(CmdLoadPLU("&M1:32000"));
    ASSERT_TRUE(Run());
    ASSERT_TRUE(CmdLoadOfferte(1, 10, "&M999999990001:999999990010"));
    ASSERT_TRUE(Run());
    ASSERT_TRUE(CmdLoadClienti("1", "999999999999"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadFile(Folder() / "PLU.txt"),
              Right("10", 13) + "000000150" "001" + Pad("ROLL", 30) + "0000" "00000" "000000000" "9" "000" "0    "
                  "0    " + kCrLf + Right("20", 13) + "000000320" "002" + Pad("CAKE", 30) + "0001" "00002"
                  "000000003" "9" "000" "0    " "0    " + kCrLf);
    EXPECT_EQ(ReadFile(Folder() / "Offerte.txt"), Right("999999990001", 13) + "000000100" "001" + Pad("OFFERTA", 30) +
                                                      "0000" "00003" "000000000" "9" "000" "0    " "0    " + kCrLf);
    EXPECT_EQ(ReadFile(Folder() / "Clienti.txt"), Right("42", 12) + Pad("ROSSI", 30) + Pad("VIA ROMA", 30) +
                                                      "0" "1" "002" "00000500" "000" + kCrLf);
}

}  // namespace
}  // namespace corvadet

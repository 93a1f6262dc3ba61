// The answers to the register's record requests: the common algorithm of the
// tables sent in full, each answer layout, the ranged and line-by-line tables,
// and the answers of one frame. Expected records are written from the table of
// answer layouts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "exchange/answers.h"
#include "exchange/exchange_fixture.h"
#include "store/tablefiles.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;
const std::string kCrLf = "\r\n";

// A payment record: `rest` holds a 3-character type, two 8-character amounts and a 4-character
// code, 57 bytes in all with the line end. The name comes second in the record but fifth on the
// wire.
std::string ModPag(const std::string& n, const std::string& name, const std::string& rest) {
    return n + PadRight(name, 30) + rest + kCrLf;
}
// With a two-digit `n` this is a 34-byte record, the layout shared by the groups and the waiters.
std::string NumNome(const std::string& n, const std::string& name) { return n + PadRight(name, 30) + kCrLf; }
// A loyalty line: type, calculation, then the six amounts v, 2v ... 6v.
std::string FidLine(int type, int calc, int v) {
    // Type and calculation are not padded, so both must be single digits to keep the line at 50
    // characters. FidLine(1, 2, 10) gives "12", then 00000010, 00000020 and so on to 00000060.
    std::string line = std::to_string(type) + std::to_string(calc);
    for (int i = 1; i <= 6; ++i) line += Format(v * i, "00000000");
    return line;
}

// The trailing underscore keeps the fixture apart from the alias Answers, which already has that
// name in this namespace.
class Answers_ : public test::ExchangeTest {};

// Follows the file word through a whole send: -1 is armed, a positive value is the number of the
// open file, -2 is idle. Each call gives one record, and the call after the last record closes the
// file and settles the command.
TEST_F(Answers_, APaymentSendAnswersEveryRecordThenTheEndOnce) {
    gnNumModPag = 2;
    WriteTable(kFileModPag, {ModPag("01", "Cash", "00100000150000000000000"),
                             ModPag("02", "Cheque", "128" "00000000" "00000000" "0012")});
    // Arming is only this word; the first answer opens the file and replaces -1 with its number.
    gRunState.gnFileTxModPag = -1;
    gRunState.gnTxModPagCur = 1;
    gLink.nAnsPending = 1;

    EXPECT_EQ(AnsModPag(), "1:1:00000150:00000000:Cash:0000");
    EXPECT_EQ(ui_.StatusText(), "Sending payment modes - in progress");
    EXPECT_TRUE(bPGBActive);
    EXPECT_EQ(gPGB.min, 1);
    EXPECT_EQ(gPGB.max, 3) << "the range is one beyond the table";
    EXPECT_GT(gRunState.gnFileTxModPag, 0) << "the file stays open under its number";
    EXPECT_EQ(AnsModPag(), "2:128:00000000:00000000:Cheque:0012");
    EXPECT_EQ(gLink.nAnsPending, 1);

    EXPECT_EQ(AnsModPag(), "*");
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_EQ(gRunState.gnFileTxModPag, -2);
    EXPECT_EQ(gRunState.gnTxModPagCur, 1) << "the counter goes back to its start";
    EXPECT_EQ(OpenFileNumCount(), 0);
    EXPECT_FALSE(bPGBActive);
    EXPECT_EQ(ui_.StatusText(), "");

    // Any count other than 0 would do here: it shows that an "*" given with no send armed leaves
    // the pending commands alone.
    gLink.nAnsPending = 5;
    EXPECT_EQ(AnsModPag(), "*") << "no send armed";
    EXPECT_EQ(gLink.nAnsPending, 5);
}

TEST_F(Answers_, EachTableAnswersItsFieldsInWireOrder) {
    // The record order and the wire order differ. The stamps record keeps four 6-character amounts
    // and then four 3-character numbers, and the answer pairs them as 100:5, 200:6, 300:7, 400:8.
    // The ticket answer adds 5 to the payment number, so record "01" goes out as 6.
    const struct {
        const char* code;
        std::string (*answer)();
        std::string_view file;
        std::int16_t CmdRunState::* word;
        // The currencies need two records here, because their send begins at record 2.
        std::vector<std::string> records;
        // Some fields go out as numbers and others as their trimmed text: a payment type "001"
        // becomes 1, while an amount stored "00000000" keeps its zeros and "     150" becomes 150.
        std::string expected;  // the first answer
    } cases[] = {
        // Separators are blanked after trimming.
        {"51", AnsGrpRep, kFileGrpRep, &CmdRunState::gnFileTxGrpRep, {NumNome("01", "Food:drink;x")}, "1:Food drink x"},
        {"52", AnsBollini, kFileBollini, &CmdRunState::gnFileTxBollini,
         {"12000100000200000300000400005006007008" + kCrLf}, "1:2:100:5:200:6:300:7:400:8"},
        {"53", AnsValute, kFileValute, &CmdRunState::gnFileTxValute,
         {"1000001,00000000" "0" "LIRE    " + kCrLf, "2001936,27000000" "1" "EUR     " + kCrLf},
         "2:01936,27000000:1:EUR"},
        {"58", AnsTicketAmount, kFileTicketAmount, &CmdRunState::gnFileTxTicketAmount,
         {"0103000001000" + kCrLf}, "6:03:000001000"},
        {"62", AnsGrpSta, kFileGrpSta, &CmdRunState::gnFileTxGrpSta, {NumNome("01", "Fresh")}, "1:Fresh"},
        {"63", AnsCirCli, kFileCirCli, &CmdRunState::gnFileTxCirCli, {"0112     1" + kCrLf}, "01:0000012:1"},
        {"66", AnsRResto, kFileRResto, &CmdRunState::gnFileTxRResto, {"15  " + kCrLf}, "1:005"},
        {"68", AnsPrezPeso, kFilePrezPeso, &CmdRunState::gnFileTxPrezPeso, {"0100001234" + kCrLf}, "01:00001234"},
        {"82", AnsCamerieri, kFileCamerieri, &CmdRunState::gnFileTxCamerieri, {NumNome("01", " Anna ")}, "1:Anna"},
        {"83", AnsOperatori, kFileOperatori, &CmdRunState::gnFileTxOperatori,
         {"01001002" + PadRight("Bob", 30) + "128000000000000001" + kCrLf}, "1:1:2:Bob:128:0:0:0:0:1"},
        {"86", AnsModPag, kFileModPag, &CmdRunState::gnFileTxModPag,
         {ModPag("01", "Cash;", "001     150000000000000")}, "1:1:150:00000000:Cash :0000"},
        {"88", AnsScoMag, kFileScoMag, &CmdRunState::gnFileTxScoMag,
         {"0100200000500     150" + PadRight("Promo", 30) + kCrLf}, "1:2:00000500:150:Promo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        WriteTable(c.file, c.records);
        // Pointers to members let one loop arm a different file word for each table.
        gRunState.*c.word = -1;
        EXPECT_EQ(c.answer(), c.expected);
        EXPECT_EQ(ReadTable(c.file).substr(0, c.records[0].size()), c.records[0]) << "the file keeps what it holds";
        // Only the first answer is asked for, so the send is still under way and its file open.
        // Closing it and setting the word to -2 keeps one case from reaching into the next.
        CloseAllFileNums();
        gRunState.*c.word = -2;
    }
}

TEST_F(Answers_, TheFixedTablesAnswerTheirOwnCountWhateverTheFileHolds) {
    WriteTable(kFilePrezPeso, {"0100001234" + kCrLf, "0200000042" + kCrLf});
    gRunState.gnFileTxPrezPeso = -1;
    gLink.nAnsPending = 1;
    // Eleven records and the end frame make twelve answers, though the file holds only two
    // records.
    const Answers prezPeso = Ask(AnsPrezPeso, 12);
    EXPECT_EQ(prezPeso.front(), "01:00001234");
    EXPECT_EQ(prezPeso[2], "03:00000000") << "a record past the end reads blank";
    EXPECT_EQ(prezPeso[10], "11:00000000");
    EXPECT_EQ(prezPeso.back(), "*");
    EXPECT_EQ(gLink.nAnsPending, 0);

    // Six messages of five lines on a register of release R022002 or older.
    gaCasse[0].strVersion = "R022002";
    ConfigLevel::Instance().SetCashVersion(0, "R022002");
    TestoIconeRec message;
    message.Set(TestoIconeRec::number, "03");
    message.Set(TestoIconeRec::NIcona, "12");
    message.Set(TestoIconeRec::Linea, "Line two:", 1);
    WriteTable(kFileIconText, {TestoIconeRec().Bytes(), TestoIconeRec().Bytes(), message.Bytes()});
    gRunState.gnFileTxTestoIcone = -1;
    gLink.nAnsPending = 1;
    const Answers lines = Ask(AnsIconText, 31);
    EXPECT_EQ(lines[11], "03:2:Line two :12") << "message 3, its second line";
    // Message 6 is not in the file, so its number and text are empty and only the line number 5 is
    // filled.
    EXPECT_EQ(lines[29].substr(0, 4), ":5::") << "the thirtieth answer is the fifth line of message 6";
    EXPECT_EQ(lines[30], "*");
    EXPECT_EQ(gLink.nAnsPending, 0);
}

TEST_F(Answers_, ASecondSendStartsAgainAtTheFirstRecord) {
    // The waiters' counter is left past the end; a send queued again arms only the file word.
    gnNumCamerieri = 2;
    WriteTable(kFileCamerieri, {NumNome("01", "Anna"), NumNome("02", "Bruno")});
    const Answers first = {"1:Anna", "2:Bruno", "*"};
    gRunState.gnFileTxCamerieri = -1;
    gRunState.gnTxCamerieriCur = 1;
    EXPECT_EQ(Ask(AnsCamerieri, 3), first);
    // Two waiters sent leave the counter at 3, where the payments' counter would be back at 1. The
    // next send must therefore restart it by itself, which the second round proves by arming
    // nothing but the file word.
    EXPECT_EQ(gRunState.gnTxCamerieriCur, 3);
    gRunState.gnFileTxCamerieri = -1;
    EXPECT_EQ(Ask(AnsCamerieri, 3), first);

    // The currencies start at record 2, the first one is never sent.
    gnNumValute = 3;
    WriteTable(kFileValute, {"1000001,00000000" "0" "LIRE    " + kCrLf, "2000002,50000000" "1" "EUR     " + kCrLf,
                             "3000000,50000000" "0" "USD     " + kCrLf});
    // With three currencies, two answers and the end are due. The counter is set to 7, past the
    // table, so a send that trusted it would end at once.
    for (int round = 0; round < 2; ++round) {
        gRunState.gnFileTxValute = -1;
        gRunState.gnTxValuteCur = 7;  // wherever an earlier send left it
        EXPECT_EQ(Ask(AnsValute, 3), (Answers{"2:00002,50000000:1:EUR", "3:00000,50000000:0:USD", "*"}));
    }
}

// A folder under the table's name makes the read fail. The register gets the "*" that closes the
// table, but the command is not counted as done.
TEST_F(Answers_, ARecordThatCannotBeReadEndsTheTableAndIsReported) {
    std::filesystem::create_directories(TableFilePath(kFileOperatori));  // not a file
    gRunState.gnFileTxOperatori = -1;
    gLink.nAnsPending = 1;
    EXPECT_EQ(AnsOperatori(), "*");
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "record could not be read: Operatori.txt 1"});
    EXPECT_EQ(gLink.nAnsPending, 1) << "the command ends by its time-out";
    EXPECT_FALSE(bPGBActive);

    std::filesystem::create_directories(TableFilePath(kFileReparti));
    // Departments are armed by their range and not by a file word. The failure comes at the first
    // record, 4, and the counter stays there instead of going back or moving on.
    gRunState.gnTxRepCur = gRunState.gnTxRepFrom = 4;
    gRunState.gnTxRepLast = gRunState.gnTxRepTo = 9;
    EXPECT_EQ(AnsReparti(), "*");
    EXPECT_EQ(Errors().back(), "record could not be read: Reparti.txt 4");
    EXPECT_EQ(gRunState.gnTxRepCur, 4);
    EXPECT_EQ(gLink.nAnsPending, 1);
}

// Department 2 as the departments window stores the values 1 to 8.
std::string Department(int n, const std::string& name) {
    // An 89-byte record. The value 8 is stored second, right after the first 001, but is sent
    // last, so a layout mixed up with the wire order shows at once.
    return Format(n, "0000") + PadRight(name, 30) + "001" + "008" + "00000100" + "00000200" + "00000300" + "1" +
           "02" + "0003" + "04" + "005" + "006" + "00000007" + kCrLf;
}

TEST_F(Answers_, TheDepartmentRangeIsSentThenPutBackForTheNextRegister) {
    WriteTable(kFileReparti, {Department(1, "ONE"), Department(2, "DRINKS"), Department(3, "FOOD")});
    // Cur and Last are what the send works with, From and To the copy it restores them from at the
    // end.
    gRunState.gnTxRepCur = gRunState.gnTxRepFrom = 2;
    gRunState.gnTxRepLast = gRunState.gnTxRepTo = 3;
    const Answers sent = {"2:DRINKS:1:100:200:300:1:2:3:4:5:6:7:8", "3:FOOD:1:100:200:300:1:2:3:4:5:6:7:8", "*"};
    // The second round arms nothing again: it works only because the "*" put Cur back to 2 and
    // Last to 3. Without that the next register would get an empty range.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        gLink.nAnsPending = 1;
        EXPECT_EQ(AnsReparti(), sent[0]);
        EXPECT_EQ(gPGB.min, 2);
        // The progress range ends one beyond the last department, 3 + 1.
        EXPECT_EQ(gPGB.max, 4);
        EXPECT_EQ(ui_.StatusText(), "Sending departments - in progress");
        EXPECT_EQ(AnsReparti(), sent[1]);
        EXPECT_EQ(glPGBTotal, 2);
        EXPECT_EQ(AnsReparti(), sent[2]);
        EXPECT_EQ(gLink.nAnsPending, 0);
        EXPECT_EQ(gRunState.gnTxRepCur, 2);
        EXPECT_EQ(gRunState.gnTxRepLast, 3);
    }

    // From 5 to 4 holds no department, so the first answer is already the end, and it still
    // settles the command.
    gRunState.gnTxRepCur = gRunState.gnTxRepFrom = 5;
    gRunState.gnTxRepLast = gRunState.gnTxRepTo = 4;
    gLink.nAnsPending = 1;
    EXPECT_EQ(AnsReparti(), "*") << "an empty range";
    EXPECT_EQ(gLink.nAnsPending, 0);
}

TEST_F(Answers_, LoyaltyLinesGoThreeToARecord) {
    WriteTable(kFileRepFid, {"0001" + FidLine(0, 0, 0) + FidLine(0, 0, 0) + FidLine(0, 0, 0) + kCrLf,
                             "0002" + FidLine(1, 2, 10) + FidLine(3, 4, 1) + FidLine(0, 1, 0) + kCrLf});
    // One record in the range, three lines in it and the end: four answers. The second number on
    // the wire is the line within the record, counted from 0.
    gRunState.gnRepFidFirst = gRunState.gnTxRepFidFrom = 2;
    gRunState.gnRepFidLast = gRunState.gnTxRepFidTo = 2;
    gLink.nAnsPending = 1;
    EXPECT_EQ(Ask(AnsRepFid, 4),
              (Answers{"2:0:1:2:00000010:00000020:00000030:00000040:00000050:00000060",
                       "2:1:3:4:00000001:00000002:00000003:00000004:00000005:00000006",
                       "2:2:0:1:00000000:00000000:00000000:00000000:00000000:00000000", "*"}));
    EXPECT_EQ(gLink.nAnsPending, 0);
    // Both the record and the line within it go back to their start, so the same range can be sent
    // again.
    EXPECT_EQ(gRunState.gnRepFidFirst, 2);
    EXPECT_EQ(gRunState.gnTxRepFidPart, 0);

    // This table is a single record without a number of its own, so its answers begin with the
    // line, 0 to 2.
    WriteTable(kFileSubFid, {FidLine(1, 0, 5) + FidLine(2, 1, 7) + FidLine(0, 0, 0) + kCrLf});
    gLink.nAnsPending = 1;
    const Answers sub = Ask(AnsSubFid, 4);
    EXPECT_EQ(sub[0], "0:1:0:00000005:00000010:00000015:00000020:00000025:00000030");
    EXPECT_EQ(sub[1].substr(0, 6), "1:2:1:");
    EXPECT_EQ(sub[3], "*");
    EXPECT_EQ(gRunState.gnTxSubFidCur, 0);
    EXPECT_EQ(gLink.nAnsPending, 0);
}

// The groups' counter starts and ends at 0, not at 1 as for the payments. The blank left from
// "Staff;" stays because trimming comes before the separators are replaced.
TEST_F(Answers_, CustomerGroupsComeThroughTheGroupFile) {
    gnNumClientGroups = 2;
    WriteTable(kFileClientG, {"001" + PadRight("Group A", 21) + kCrLf, "002" + PadRight("Staff;", 21) + kCrLf});
    gLink.nAnsPending = 1;
    EXPECT_EQ(Ask(AnsClientG, 3), (Answers{"1:Group A", "2:Staff ", "*"}));
    EXPECT_EQ(gRunState.gnTxClientGCur, 0);
    EXPECT_EQ(gLink.nAnsPending, 0);
}

TEST_F(Answers_, OneFrameAnswers) {
    // The three answers between them bring the count from 3 to 0.
    gLink.nAnsPending = 3;
    EXPECT_EQ(AnsZero01(), "0;");
    EXPECT_EQ(AnsEmpty60(), "");
    EXPECT_EQ(AnsEmpty61(), "");
    EXPECT_EQ(gLink.nAnsPending, 0);

    gLink.nAnsPending = 1;
    EXPECT_EQ(AnsChiusura(), "0;") << "no closing data asked for";
    EXPECT_EQ(gLink.nAnsPending, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Chiusura.txt"));
    // Old content longer than the new line shows that the file is replaced and not added to.
    test::WriteFile(dir_ / "Chiusura.txt", "old\r\nlines\r\n");
    gRunState.gnFileTxChiusura = -1;
    // The first four characters, "B45x", are dropped and the rest is stored as it came, colons
    // included.
    gstrAnsBody = "B45x20240131:0042:17";
    EXPECT_EQ(AnsChiusura(), "0;");
    EXPECT_EQ(test::ReadFile(dir_ / "Chiusura.txt"), "20240131:0042:17\r\n");
    EXPECT_EQ(gRunState.gnFileTxChiusura, -2);
    EXPECT_EQ(gLink.nAnsPending, 0);

    // The text held goes out only with type 0, and only when it is not empty. Types 1 and 2 send
    // their fixed patterns even though a text is held, and type 3 sends the closing part alone.
    const struct {
        std::string indi;
        std::int16_t type;
        const char* expected;
    } history[] = {
        {"", 0, "XXXX:XX;#H;"},     {"0A3F", 0, "0A3F:02;#H;"}, {"0A3F", 1, "XXXX:XX;#H;"},
        {"0A3F", 2, "****:**;#H;"}, {"0A3F", 3, "#H;"},
    };
    // The page shows only beside a text that is sent, so "02" appears in one row alone.
    gB90Pg = "02";
    for (const auto& h : history) {
        gB90Indi = h.indi;
        gnB90Type = h.type;
        EXPECT_EQ(AnsStoricoRange(), h.expected) << h.indi << " type " << h.type;
    }
}

}  // namespace
}  // namespace corvadet

// The storing of delivered records: the department example byte for byte,
// every table's wire order and specials, the frames refused as malformed, the
// records acknowledged and not stored, the direct keys' fresh start, the
// results that save the settings or reload the window, and the progress modes.
// Expected records are written from the tables of wire fields and record layouts.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text.h"
#include "exchange/data.h"
#include "exchange/exchange_fixture.h"
#include "store/tablefiles.h"

namespace corvadet {
namespace {

const std::string kDataCrLf = "\r\n";

std::string DataDepartment(int n, const std::string& name) {
    return Format(n, "0000") + PadRight(name, 30) + "000000" + std::string(48, '0') + kDataCrLf;
}
// `count` records of `length` bytes, record n starting with n in `digits` digits.
std::vector<std::string> Numbered(int count, std::size_t length, int digits) {
    // `length` counts the line end too, and must be at least `digits` + 2, or the unsigned
    // subtraction below wraps. Numbered(11, 12, 2) gives as its third record "0300000000" and the
    // line end.
    std::vector<std::string> records;
    for (int n = 1; n <= count; ++n) {
        std::string r = Format(n, std::string(static_cast<std::size_t>(digits), '0'));
        r += std::string(length - 2 - r.size(), '0') + kDataCrLf;
        records.push_back(r);
    }
    return records;
}
std::string DataFidLine(int type, int calc, int v) {
    // Type and calculation must be single digits, as they are not padded; the line is then 50
    // characters, and three of them fill a loyalty record.
    std::string line = std::to_string(type) + std::to_string(calc);
    for (int i = 1; i <= 6; ++i) line += Format(v * i, "00000000");
    return line;
}

class Data : public test::ExchangeTest {
protected:
    // Record n (record length `length`) of a table file.
    std::string Record(std::string_view name, std::size_t length, int n) {
        // Records count from 1, so record 3 of 12 bytes starts at byte 24. A start beyond the end
        // of the file makes substr throw, so a record that was never written fails the test and is
        // not taken for an empty one.
        return ReadTable(name).substr(static_cast<std::size_t>(n - 1) * length, length);
    }
};

// The same frame is delivered twice, before and after the read is armed, so the flag alone makes
// the difference between dropped and stored.
TEST_F(Data, TheDepartmentExampleIsStoredByteForByte) {
    WriteTable(kFileReparti, {DataDepartment(1, "A"), DataDepartment(2, "B"), DataDepartment(3, "C"), DataDepartment(4, "D"),
                              DataDepartment(5, "E"), DataDepartment(6, "F")});
    const std::string before = ReadTable(kFileReparti);
    const std::string data = "5:DRINKS:1:100:200:300:1:2:3:4:5:6:7:8:";

    Delivery d = Deliver("07", data);
    EXPECT_EQ(d.result, kDataNothingMore);
    EXPECT_EQ(d.reply, "ACK");
    EXPECT_EQ(ReadTable(kFileReparti), before) << "no departments read armed";

    // The flag lets department records be stored; the pending count is there for the end frame to
    // settle.
    gRunState.gbCmdRepartiReq = true;
    gLink.nAnsPending = 1;
    d = Deliver("07", data);
    EXPECT_EQ(d.result, kDataNothingMore);
    EXPECT_EQ(d.reply, "ACK");
    // The wire's last value, 8, is stored as 008 right behind the first 001. Numbers are filled
    // with zeros to their width, the name with blanks to 30.
    const std::string expected = "0005DRINKS                        001008000001000000020000000300102000304005006"
                                 "00000007\r\n";
    ASSERT_EQ(expected.size(), 89u);
    EXPECT_EQ(Record(kFileReparti, 89, 5), expected);
    EXPECT_EQ(ReadTable(kFileReparti).substr(0, 4 * 89), before.substr(0, 4 * 89)) << "the others keep theirs";
    EXPECT_EQ(ReadTable(kFileReparti).substr(5 * 89), before.substr(5 * 89));
    EXPECT_EQ(ui_.StatusText(), "Loading the departments - in progress");
    EXPECT_EQ(gPGB.max, 100);
    EXPECT_EQ(glPGBTotal, 1);
    EXPECT_EQ(ui_.formRefreshes, 0) << "a record mid-table reloads nothing";

    // The end frame carries no record. It closes the read: the flag goes down, the command is
    // settled, the progress bar goes, and only now are the settings saved and the window reloaded.
    d = Deliver("07", "*", "ZZZZ", "ZZ");
    EXPECT_EQ(d.result, kDataTableDone);
    EXPECT_EQ(d.reply, "ACK");
    EXPECT_FALSE(gRunState.gbCmdRepartiReq);
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_FALSE(bPGBActive);
    EXPECT_EQ(ui_.StatusText(), "");
    EXPECT_EQ(ui_.formRefreshes, 1);
    EXPECT_TRUE(std::filesystem::exists(CassaTxtPath())) << "the settings are saved";
}

// The cases share one set of tables and leave their flags up, which is harmless as each code
// writes only the table its own row names.
TEST_F(Data, EachTableStoresItsFieldsWhereItsRecordKeepsThem) {
    // The currency rate arrives as "1936,27", so the comma must be the decimal separator for it to
    // be read as one number; it is stored as 001936,27000000.
    gDecSep = ',';
    // The weight prices, customer cards, icon messages and loyalty lines are changed inside an
    // existing record, so these tables are filled before the deliveries.
    WriteTable(kFilePrezPeso, Numbered(11, 12, 2));
    WriteTable(kFileCirCli, Numbered(10, 12, 2));
    TestoIconeRec message;
    message.Set(TestoIconeRec::number, "03");
    message.Set(TestoIconeRec::Linea, "first", 0);
    message.Set(TestoIconeRec::Linea, "third", 2);
    WriteTable(kFileIconText, {TestoIconeRec().Bytes(), TestoIconeRec().Bytes(), message.Bytes()});
    const std::string zeroLine = DataFidLine(0, 0, 0);
    WriteTable(kFileRepFid, {"0001" + zeroLine + zeroLine + zeroLine + kDataCrLf, "0002" + zeroLine + zeroLine + zeroLine + kDataCrLf});
    WriteTable(kFileSubFid, {zeroLine + zeroLine + zeroLine + kDataCrLf});

    // Stored order and wire order differ here as well: the payment name arrives fifth and is
    // stored second, and the stamps' pairs 100:5, 200:6 are split into four amounts followed by
    // four numbers.
    const struct {
        const char* code;
        bool CmdRunState::* flag;
        std::string data;
        std::string_view file;
        // The record length with its line end, needed to find record n in the file.
        std::size_t length;
        // For the tickets this is not a number on the wire: payment 6 - 5 = 1 with ticket 3 lands
        // in record 3.
        int n;
        // Padding depends on the field. Payment and discount amounts keep the text received,
        // filled with blanks on the right ("150     "), while others are filled with zeros on the
        // left (000001000). A name beyond 30 characters is cut.
        std::string expected;
    } cases[] = {
        {"09", &CmdRunState::gbRxOperatori, "2:1:2:Bob:128:0:0:0:0:1:", kFileOperatori, 58, 2,
         "02001002" + PadRight("Bob", 30) + "128000000000000001" + kDataCrLf},
        // P522 and P523 unfilled.
        {"11", &CmdRunState::gbRxModPag, "3:1:150:0:Cash:12:", kFileModPag, 57, 3,
         "03" + PadRight("Cash", 30) + "001" + "150     " + "0       " + "0012" + kDataCrLf},
        {"13", &CmdRunState::gbRxScoMag, "1:2:500:150:Promo:", kFileScoMag, 53, 1,
         "01002500     150     " + PadRight("Promo", 30) + kDataCrLf},
        {"15", &CmdRunState::gbRxCamerieri, "4:Anna:", kFileCamerieri, 34, 4, "04" + PadRight("Anna", 30) + kDataCrLf},
        {"51", &CmdRunState::gbRxGrpRep, "2:Food:", kFileGrpRep, 34, 2, "02" + PadRight("Food", 30) + kDataCrLf},
        {"62", &CmdRunState::gbRxGrpSta, "12:A name longer than thirty characters:", kFileGrpSta, 34, 12,
         "12A name longer than thirty char" + kDataCrLf},
        {"52", &CmdRunState::gbRxBollini, "1:2:100:5:200:6:300:7:400:8:", kFileBollini, 40, 1,
         "12000100000200000300000400005006007008" + kDataCrLf},
        {"53", &CmdRunState::gbRxValute, "2:1936,27:1:EUR:", kFileValute, 27, 2,
         "2001936,27000000" "1" "EUR     " + kDataCrLf},
        // The first field is the payment number plus 5: payment 1, ticket 3.
        {"58", &CmdRunState::gbRxTicketAmount, "6:3:1000:", kFileTicketAmount, 15, 3, "0103000001000" + kDataCrLf},
        {"59", &CmdRunState::gbCmdClientGReq, "7:Staff:", kFileClientG, 26, 7, "007" + PadRight("Staff", 21) + kDataCrLf},
        // Read, then only the fields received replaced.
        {"68", &CmdRunState::gbRxPrezPeso, "3:123:", kFilePrezPeso, 12, 3, "0300000123" + kDataCrLf},
        {"68", &CmdRunState::gbRxPrezPeso, "4::", kFilePrezPeso, 12, 4, "0400000000" + kDataCrLf},
        {"71", &CmdRunState::gbRxCirCli, "2:12:1:", kFileCirCli, 12, 2, "0200000121" + kDataCrLf},
        {"54", &CmdRunState::gbRxTestoIcone, "3:2:second:07:", kFileIconText, 106, 3,
         "3 07" + PadRight("first", 20) + PadRight("second", 20) + PadRight("third", 20) + std::string(40, ' ') + kDataCrLf},
        {"67", &CmdRunState::gbCmdRepFidReq, "2:1:1:2:10:20:30:40:50:60:", kFileRepFid, 156, 2,
         "0002" + zeroLine + DataFidLine(1, 2, 10) + zeroLine + kDataCrLf},
        {"64", &CmdRunState::gbCmdSubFidReq, "2:1:0:5:10:15:20:25:30:", kFileSubFid, 152, 1,
         zeroLine + zeroLine + DataFidLine(1, 0, 5) + kDataCrLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.data);
        gRunState.*c.flag = true;
        const Delivery d = Deliver(c.code, c.data);
        EXPECT_EQ(d.reply, "ACK");
        // Code 52 alone among these asks for the settings to be saved after a single record.
        EXPECT_EQ(d.result, std::string(c.code) == "52" ? kDataSaveSettings : kDataNothingMore);
        EXPECT_EQ(Record(c.file, c.length, c.n), c.expected);
        EXPECT_TRUE(Errors().empty());
    }
}

// These frames cannot be read as a record at all, so they get a NAK and no error report. A
// readable frame whose value is too wide for the table is treated differently: acknowledged and
// reported.
TEST_F(Data, AFrameWhoseFieldsCannotBeReadIsRefused) {
    WriteTable(kFileReparti, {DataDepartment(1, "A"), DataDepartment(2, "B")});
    WriteTable(kFileIconText, {TestoIconeRec().Bytes()});
    const std::string before = ReadTable(kFileReparti);
    const struct {
        const char* code;
        bool CmdRunState::* flag;
        const char* data;
        const char* why;
    } cases[] = {
        {"07", &CmdRunState::gbCmdRepartiReq, "2:DRINKS:1:100:200:300:1:2:3:4:5:6:7:8", "the last field not closed"},
        {"07", &CmdRunState::gbCmdRepartiReq, "2:DRINKS", "fields missing"},
        {"07", &CmdRunState::gbCmdRepartiReq, "40000:X:1:1:1:1:1:1:1:1:1:1:1:1:", "a record number beyond 16 bits"},
        {"07", &CmdRunState::gbCmdRepartiReq, "2:X:1e999:1:1:1:1:1:1:1:1:1:1:1:", "a value beyond any number"},
        {"07", &CmdRunState::gbCmdRepartiReq, "2:X:3000000000:1:1:1:1:1:1:1:1:1:1:1:", "a value beyond 32 bits"},
        {"54", &CmdRunState::gbRxTestoIcone, "1:6:text:07:", "line 6 of an icon message"},
        {"67", &CmdRunState::gbCmdRepFidReq, "1:3:1:2:10:20:30:40:50:60:", "loyalty line 3"},
        {"64", &CmdRunState::gbCmdSubFidReq, "-1:1:2:10:20:30:40:50:60:", "loyalty line -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The flag must be up, or the frame would be dropped with an ACK before its fields
        // mattered.
        gRunState.*c.flag = true;
        const Delivery d = Deliver(c.code, c.data);
        EXPECT_EQ(d.reply, "NAK");
        EXPECT_TRUE(gRunState.*c.flag) << "the read goes on";
        EXPECT_EQ(ReadTable(kFileReparti), before);
    }
    EXPECT_FALSE(std::filesystem::exists(CassaTxtPath()));
    EXPECT_FALSE(std::filesystem::exists(TableFilePath(kFileRepFid)));
    EXPECT_TRUE(Errors().empty());
}

// Each value can be read as a number or text but has no room in its field or table: 1234 in three
// digits, 123456789 in eight characters, a key of 14 characters in 13. A NAK is not sent for
// these; the record is skipped and the read stays armed for the next one.
TEST_F(Data, ARecordThatDoesNotFitItsTableIsAcknowledgedReportedAndNotStored) {
    // With 250 departments, 251 is the first number beyond the table, and 0 lies before it.
    gnNumReparti = 250;
    WriteTable(kFileReparti, {DataDepartment(1, "A"), DataDepartment(2, "B")});
    WriteTable(kFilePrezPeso, Numbered(11, 12, 2));
    const struct {
        const char* code;
        bool CmdRunState::* flag;
        std::string data;
        std::string_view file;
        // For code 58 the number reported is the payment's, after the 5 is taken off: 40 gives 35,
        // and 6 gives 1 although ticket 16 is what does not fit.
        const char* reported;  // the record number reported
    } cases[] = {
        {"07", &CmdRunState::gbCmdRepartiReq, "2:X:1234:1:1:1:1:1:1:1:1:1:1:1:", kFileReparti, "2"},
        {"07", &CmdRunState::gbCmdRepartiReq, "2:X:1:1:1:1:1:1:1:1:1:1:1:-1:", kFileReparti, "2"},
        {"07", &CmdRunState::gbCmdRepartiReq, "0:X:1:1:1:1:1:1:1:1:1:1:1:1:", kFileReparti, "0"},
        {"07", &CmdRunState::gbCmdRepartiReq, "251:X:1:1:1:1:1:1:1:1:1:1:1:1:", kFileReparti, "251"},
        {"09", &CmdRunState::gbRxOperatori, "1:1:2:Bob:1000:0:0:0:0:1:", kFileOperatori, "1"},
        {"11", &CmdRunState::gbRxModPag, "1:1:123456789:0:Cash:12:", kFileModPag, "1"},
        {"53", &CmdRunState::gbRxValute, "2:1234567:1:EUR:", kFileValute, "2"},
        {"58", &CmdRunState::gbRxTicketAmount, "40:1:1000:", kFileTicketAmount, "35"},
        {"58", &CmdRunState::gbRxTicketAmount, "6:16:1000:", kFileTicketAmount, "1"},
        {"68", &CmdRunState::gbRxPrezPeso, "12:123:", kFilePrezPeso, "12"},
        {"68", &CmdRunState::gbRxPrezPeso, "3:123456789:", kFilePrezPeso, "3"},
        {"71", &CmdRunState::gbRxCirCli, "11:12:1:", kFileCirCli, "11"},
        {"71", &CmdRunState::gbRxCirCli, "2:12*45678:1:", kFileCirCli, "2"},
        {"71", &CmdRunState::gbRxCirCli, "2:12345678:1:", kFileCirCli, "2"},
        {"23", &CmdRunState::gbRxDirPLU, "12345678901234:1:", kFileDirPLU, "1"},
        {"59", &CmdRunState::gbCmdClientGReq, "1000:Too far:", kFileClientG, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.data);
        gRunState.*c.flag = true;
        // Read anew for each case, since the rows name different tables, some of which have no
        // file yet.
        const std::string before = ReadTable(c.file);
        // Emptied so that the comparison below proves exactly one report for this case.
        ui_.errors.clear();
        const Delivery d = Deliver(c.code, c.data);
        EXPECT_EQ(d.reply, "ACK");
        EXPECT_EQ(d.result, kDataNothingMore);
        EXPECT_EQ(ReadTable(c.file), before);
        EXPECT_EQ(Errors(), std::vector<std::string>{"record received and not stored (a value does not fit the "
                                                     "table): " + std::string(c.file) + " " + c.reported});
        EXPECT_TRUE(gRunState.*c.flag);
    }
}

TEST_F(Data, ARecordThatCannotBeReadBeforeItsChangeIsNotWritten) {
    // Code 71 changes fields within the record it has read. When that read fails there is nothing
    // to merge the fields into, so the record is given up with an ACK and a report.
    std::filesystem::create_directories(TableFilePath(kFileCirCli));  // not a file
    gRunState.gbRxCirCli = true;
    const Delivery d = Deliver("71", "2:12:1:");
    EXPECT_EQ(d.reply, "ACK");
    EXPECT_EQ(d.result, kDataNothingMore);
    EXPECT_EQ(Errors().back(), "record could not be read: CirCli.txt 2");
}

TEST_F(Data, EachDirectKeyReadStartsFromAFreshFileAndKeepsTheLastOneAside) {
    // The old file has four keys and the table three, so a fourth record left in the new file
    // would show that the old one was written over and not begun afresh.
    gnNumDirPLU = 3;
    const std::string blank(13, ' ');
    const std::string old = PadLeft("42", 13) + "1  " + kDataCrLf + PadLeft("43", 13) + "2  " + kDataCrLf +
                            PadLeft("44", 13) + "3  " + kDataCrLf + PadLeft("45", 13) + "4  " + kDataCrLf;
    WriteTable(kFileDirPLU, {old});
    const std::filesystem::path backup = TableFilePath("DirPLU.txt.bak");

    gRunState.gbRxDirPLU = true;
    // At 1 the counter says that no key has come yet, so the next one moves the old file aside and
    // lays out the defaults.
    gRunState.gnRxDirPLUCur = 1;
    EXPECT_EQ(Deliver("23", "555:2:").reply, "ACK");
    EXPECT_EQ(test::ReadFile(backup), old);
    // The key goes where its second field says and not where the counter stands: both reads start
    // at 1, yet "555:2:" fills record 2 and "777:1:" record 1.
    const std::string first = blank + "1  " + kDataCrLf + PadLeft("555", 13) + "2  " + kDataCrLf + blank + "3  " + kDataCrLf;
    EXPECT_EQ(ReadTable(kFileDirPLU), first) << "the defaults, then the key received";
    EXPECT_EQ(ui_.StatusText(), "Receiving direct PLU keys - in progress");
    EXPECT_EQ(Deliver("23", "*").result, kDataTableDone);
    // From 1, the key makes it 2 and the end frame 3, so it has to be set back to 1 before another
    // read.
    EXPECT_EQ(gRunState.gnRxDirPLUCur, 3) << "the end frame is counted too";
    EXPECT_FALSE(gRunState.gbRxDirPLU);

    gRunState.gbRxDirPLU = true;
    gRunState.gnRxDirPLUCur = 1;
    EXPECT_EQ(Deliver("23", "777:1:").reply, "ACK");
    // Just one backup is kept: the second read replaces the older copy with the file of the first.
    // Key 555 is then found only there, as the new file starts from the defaults again.
    EXPECT_EQ(test::ReadFile(backup), first);
    EXPECT_EQ(ReadTable(kFileDirPLU), PadLeft("777", 13) + "1  " + kDataCrLf + blank + "2  " + kDataCrLf + blank + "3  " + kDataCrLf);
}

TEST_F(Data, OnlyTheEndOfATableReloadsTheWindow) {
    // Stamps: nothing stored, a record stored, the end.
    EXPECT_EQ(Deliver("52", "1:2:100:5:200:6:300:7:400:8:").result, kDataNothingMore);
    // The same frame as above, now with the read armed: this time it is stored and asks for the
    // settings to be saved.
    gRunState.gbRxBollini = true;
    gLink.nAnsPending = 1;
    EXPECT_EQ(Deliver("52", "1:2:100:5:200:6:300:7:400:8:").result, kDataSaveSettings);
    EXPECT_TRUE(std::filesystem::exists(CassaTxtPath()));
    EXPECT_EQ(ui_.StatusText(), "Receiving stamps - in progress") << "shown at record 1";
    EXPECT_EQ(gPGB.max, 5) << "1 to the number of stamps + 1";
    // Saving and reloading are separate results: two stored stamps save the settings each time,
    // yet the count of reloads stays at 0 until the end frame.
    EXPECT_EQ(Deliver("52", "2:2:100:5:200:6:300:7:400:8:").result, kDataSaveSettings);
    EXPECT_EQ(ui_.formRefreshes, 0);
    EXPECT_EQ(Deliver("52", "*").result, kDataTableDone);
    EXPECT_EQ(ui_.formRefreshes, 1);
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_EQ(Deliver("17", "x:").result, kDataNothingMore) << "a code without a table";
}

TEST_F(Data, ARangeSetBeforeTheReadStays) {
    // Stands for a command that has set its own range before the first record comes. The delivery
    // then only moves the value, from 5 to 6 for one record, and does not put its own range or
    // status text in place.
    SetPGBRange(5, 250);
    gRunState.gbCmdRepartiReq = true;
    Deliver("07", "5:DRINKS:1:100:200:300:1:2:3:4:5:6:7:8:");
    EXPECT_EQ(gPGB.min, 5);
    EXPECT_EQ(gPGB.max, 250);
    EXPECT_EQ(gPGB.value, 6);
    EXPECT_EQ(ui_.StatusText(), "") << "the builder's own status text stays";

    // A value of -1 takes the bar away, so the waiters start without a range.
    SetPGBValue(-1);
    gRunState.gbRxCamerieri = true;
    // Waiter 2 arriving first shows nothing, as only record 1 opens the range in this table. A
    // read that never delivers record 1 would therefore run without a bar.
    Deliver("15", "2:Bruno:");
    EXPECT_FALSE(bPGBActive) << "the waiters show their range from record 1";
    Deliver("15", "1:Anna:");
    EXPECT_EQ(ui_.StatusText(), "Receiving waiters - in progress");
    // The waiters' range ends at their number itself, while that of the stamps goes one beyond.
    EXPECT_EQ(gPGB.max, gnNumCamerieri);
}

}  // namespace
}  // namespace corvadet

// Importing external files of numbered table records: departments, department
// and subtotal loyalty, discounts and surcharges, customer loyalty circuits.
#include "store/table_import.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/runstate.h"
#include "store/cliente_testing.h"
#include "store/import_refusal.h"
#include "store/import_fixture.h"

namespace corvadet {
namespace {

using std::string;
using test::L;

const string kCrLf = "\r\n";

// Reparti.txt, 89 bytes: number 4, description 30, then the values, line end.
string Dept(const string& number, const string& desc, const string& end = kCrLf) {
    // The values after the description add up to 53 characters, so 4 + 30 + 53 and two for the
    // line end make the 89 bytes.
    return number + L(desc, 30) + "000" + "000" + "00000000" + "00000000" + "00000000" + "1" + "00" + "0000" + "00" +
           "000" + "000" + "00000000" + end;
}
// RepFid.txt, 156 bytes: number 4, three loyalty lines of 50.
string Fid(const string& number, char fill) { return number + string(150, fill) + kCrLf; }
// ScoMag.txt, 53 bytes: number 2, flags 3, two values of 8, description 30.
string Disc(const string& number, const string& desc) { return number + "000" + "00000000" + "00000000" + L(desc, 30) + kCrLf; }
// CirCli.txt, 12 bytes: slot 2, circuit 7, loyalty line 1.
string Circuit(const string& slot, const string& circuit) { return slot + circuit + "1" + kCrLf; }

// The length includes CR LF, so Blank(89) is 87 spaces and a line end. This is what the importers
// leave at numbers that have no record.
string Blank(std::size_t length) { return string(length - 2, ' ') + kCrLf; }

// Keeps the count of the latest import as a member, so a test can run several imports in turn and
// look at the result after each.
class TableImportTest : public test::ImportTest {
protected:
    // Takes the importers that share this signature. ImportSubFid reports no count, so its test
    // writes source.txt and makes the call itself.
    bool Import(bool (*importer)(const std::filesystem::path&, std::int32_t&), const string& bytes) {
        Write("source.txt", bytes);
        return importer(dir / "source.txt", count);
    }
    // Starts at a value no import gives here, so a count of 0 or more must have been set by the
    // importer.
    std::int32_t count = -1;
};

TEST_F(TableImportTest, DepartmentsGoToTheirNumbersAndSetTheSendRange) {
    const string old = Dept("0001", "Old 1") + Dept("0002", "Old 2") + Dept("0003", "Old 3");
    Write("Reparti.txt", old);
    // The source is out of order on purpose. The send range must run from the lowest number to the
    // highest, 5 to 12, not from the first record read to the last.
    ASSERT_TRUE(Import(&ImportReparti, Dept("0012", "Twelve") + Dept("0005", "Five")));
    EXPECT_EQ(count, 2);
    // Records sit by number: 1 to 3 are kept, 4 is blank, 5 is new, 6 to 11 are blank and 12 is
    // new, twelve records in all.
    string expected = old + Blank(89) + Dept("0005", "Five");
    for (int i = 6; i <= 11; ++i) expected += Blank(89);
    expected += Dept("0012", "Twelve");
    EXPECT_EQ(Read("Reparti.txt"), expected);
    EXPECT_EQ(gRunState.gnTxRepCur, 5);
    EXPECT_EQ(gRunState.gnTxRepLast, 12);
}

TEST_F(TableImportTest, PartOfALineAfterTheLastWholeOneRefusesTheFile) {
    // Creates the table that both refusals below are compared with: a blank record 1 and
    // department 2. It also moves the send range, which is why a marker of 77 is put in before
    // each refusal.
    ASSERT_TRUE(Import(&ImportReparti, Dept("0002", "Two")));
    // 177 bytes: one record and all but the LF of a second: the second line is
    // the shop's, not a remainder to drop.
    gRunState.gnTxRepCur = 77;
    // Department 4 is a whole and valid line, yet it must not reach the table: the bad second line
    // has to be found before anything is written.
    EXPECT_FALSE(Import(&ImportReparti, Dept("0004", "Four") + Dept("0003", "Three").substr(0, 88)));
    EXPECT_EQ(ImportRefusal(), "line 2 holds 87 characters and CR without LF, where each line must be 87 characters "
                               "and CR LF (89 bytes)");
    EXPECT_EQ(Read("Reparti.txt"), Blank(89) + Dept("0002", "Two"));
    EXPECT_EQ(gRunState.gnTxRepCur, 77);

    // Less than one record: refused, nothing changed, the send range neither.
    gRunState.gnTxRepCur = 77;
    EXPECT_FALSE(Import(&ImportReparti, Dept("0009", "Nine").substr(0, 50)));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ImportRefusal(), "line 1 holds 50 characters and no line end, where each line must be 87 characters "
                               "and CR LF (89 bytes)");
    EXPECT_EQ(Read("Reparti.txt"), Blank(89) + Dept("0002", "Two"));
    EXPECT_EQ(gRunState.gnTxRepCur, 77);
}

// Lines that are not the record's width and CR LF refuse the import whole,
// whichever line it is, and the refusal says which line and what it holds.
TEST_F(TableImportTest, ALineNotOfTheRecordsWidthAndCrLfRefusesTheWholeImport) {
    const string old = Disc("01", "Old");
    const string good = Disc("02", "Two");
    // The 51 characters without their CR LF, so that the cases can put another line end, or
    // surplus characters, after them.
    const string bare = good.substr(0, 51);
    // The description is not filled up to 30, so the line holds 5 + 16 + 5 = 26 characters, the
    // number quoted in the refusals.
    const string unpadded = "03000" + string(16, '0') + "THREE\r\n";
    const struct {
        const char* what;
        string bytes;
        string why;
    } cases[] = {
        {"empty", "", "it is empty, where each line must be 51 characters and CR LF (53 bytes)"},
        {"unpadded first line", unpadded + good,
         "line 1 holds 26 characters and CR LF, where each line must be 51 characters and CR LF (53 bytes)"},
        {"unpadded third line", good + good + unpadded + good, "line 3 holds 26 characters and CR LF, where each "
                                                               "line must be 51 characters and CR LF (53 bytes)"},
        {"LF-ended lines", bare + "\n" + bare + "\n",
         "line 1 holds 51 characters and LF alone, where each line must be 51 characters and CR LF (53 bytes)"},
        {"a long line", bare + "XX\r\n" + good,
         "line 1 holds more than 51 characters, where each line must be 51 characters and CR LF (53 bytes)"},
    };
    for (const auto& c : cases) {
        // The table is put back for each case, so one that wrongly wrote to it cannot spoil the
        // next comparison.
        Write("ScoMag.txt", old);
        EXPECT_FALSE(Import(&ImportScoMag, c.bytes)) << c.what;
        EXPECT_EQ(ImportRefusal(), c.why) << c.what;
        EXPECT_EQ(Read("ScoMag.txt"), old) << c.what;
    }
}

// The lines here have the right width and line end, so only the number field can cause the
// refusal.
TEST_F(TableImportTest, ARecordOutsideItsTableOrWithoutANumberRefusesTheWholeImport) {
    struct Case {
        const char* what;
        bool (*importer)(const std::filesystem::path&, std::int32_t&);
        const char* table;
        string good;
        string bad;
    };
    // Sets the highest department number, which makes 251 the first one refused. The loyalty
    // departments go by the same limit.
    gnNumReparti = 250;
    const Case cases[] = {
        {"department 300 of 250", &ImportReparti, "Reparti.txt", Dept("0001", "One"), Dept("0300", "Too far")},
        {"department 0", &ImportReparti, "Reparti.txt", Dept("0001", "One"), Dept("0000", "None")},
        {"department no number", &ImportReparti, "Reparti.txt", Dept("0001", "One"), Dept("00x5", "Bad")},
        {"loyalty department 251", &ImportRepFid, "RepFid.txt", Fid("0001", '1'), Fid("0251", '2')},
        {"discount 21 of 20", &ImportScoMag, "ScoMag.txt", Disc("01", "One"), Disc("21", "Too far")},
        {"discount no number", &ImportScoMag, "ScoMag.txt", Disc("01", "One"), Disc("ab", "Bad")},
        {"circuit slot 11 of 10", &ImportCirCli, "CirCli.txt", Circuit("01", "0000001"), Circuit("11", "0000002")},
        {"circuit slot blank", &ImportCirCli, "CirCli.txt", Circuit("01", "0000001"), Circuit("  ", "0000002")},
    };
    for (const Case& c : cases) {
        // This is no record of any of the tables. A refused import must leave even such bytes
        // alone, so any rewrite would show.
        const string old = "the table as it was\r\n";
        Write(c.table, old);
        gRunState.gnTxRepCur = 77;
        gRunState.gnRepFidFirst = 77;
        // The good record comes first, so an importer that stored records as it read them would
        // have changed the table before it met the bad one.
        EXPECT_FALSE(Import(c.importer, c.good + c.bad)) << c.what;
        EXPECT_EQ(Read(c.table), old) << c.what;
        EXPECT_EQ(gRunState.gnTxRepCur, 77) << c.what;
        EXPECT_EQ(gRunState.gnRepFidFirst, 77) << c.what;
    }
    // A source that cannot be found also sets the count, replacing whatever the last case left in
    // it.
    EXPECT_FALSE(ImportReparti(dir / "missing.txt", count));
    EXPECT_EQ(count, 0);
}

TEST_F(TableImportTest, LoyaltyDepartmentsGetTheirNumberWritten) {
    // The number is read without its blanks and written back as four digits: " 3  " is stored as
    // 0003 in record 3. Record 1 gets a blank, and the range is 2 to 3.
    ASSERT_TRUE(Import(&ImportRepFid, Fid(" 3  ", '5') + Fid("0002", '4')));
    EXPECT_EQ(Read("RepFid.txt"), Blank(156) + Fid("0002", '4') + Fid("0003", '5'));
    EXPECT_EQ(gRunState.gnRepFidFirst, 2);
    EXPECT_EQ(gRunState.gnRepFidLast, 3);
}

TEST_F(TableImportTest, DiscountsAndCircuitsGoToTheirNumbers) {
    Write("ScoMag.txt", Disc("01", "Old") + Disc("02", "Old"));
    // The count is of source records, not of table places: 02 comes twice and 20 once, which gives
    // 3 although only two places change.
    ASSERT_TRUE(Import(&ImportScoMag, Disc("02", "New two") + Disc("02", "Newer two") + Disc("20", "Last")));
    EXPECT_EQ(count, 3);
    string expected = Disc("01", "Old") + Disc("02", "Newer two");  // the later record of a number wins
    // Seventeen blanks fill 3 to 19, so that discount 20 starts at byte 19 * 53 = 1007.
    for (int i = 3; i <= 19; ++i) expected += Blank(53);
    EXPECT_EQ(Read("ScoMag.txt"), expected + Disc("20", "Last"));

    // A circuit slot is the number its trimmed field begins with.
    ASSERT_TRUE(Import(&ImportCirCli, Circuit(" 2", "0000009")));
    // Unlike the loyalty department, the slot keeps the text it came with: " 2" is not rewritten
    // as 02.
    EXPECT_EQ(Read("CirCli.txt"), Blank(12) + Circuit(" 2", "0000009"));
}

TEST_F(TableImportTest, SubtotalLoyaltyTakesTheFirstRecord) {
    // This record has no number field: 150 characters and CR LF, 152 bytes. The table holds one
    // such record, so the second line of the source is passed over without an error.
    const string first = string(150, '1') + kCrLf;
    Write("source.txt", first + string(150, '2') + kCrLf);
    ASSERT_TRUE(ImportSubFid(dir / "source.txt"));
    EXPECT_EQ(Read("SubFid.txt"), first);

    Write("source.txt", string(100, '3'));  // no whole record: refused, the table kept
    EXPECT_FALSE(ImportSubFid(dir / "source.txt"));
    EXPECT_EQ(Read("SubFid.txt"), first);
    Write("source.txt", string(150, '3') + "\n" + string(150, '4') + "\n");  // a line end of LF alone
    EXPECT_FALSE(ImportSubFid(dir / "source.txt"));
    EXPECT_EQ(Read("SubFid.txt"), first);
    EXPECT_FALSE(ImportSubFid(dir / "missing.txt"));
}

}  // namespace
}  // namespace corvadet

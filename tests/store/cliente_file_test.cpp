// Record input and output of the customer record versions, and the upgrade of
// a version-3 file when version 4 opens it.
#include "store/cliente.h"

#include "core/filenums.h"
#include "store/cliente_testing.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace corvadet {
namespace {

using std::string;
using test::FilesIn;
using test::L;
using test::R;
using test::ReadFile;
using test::WriteFile;

const string kCrLf = "\r\n";
// Widths 1 + 1 + 3 + 8 + 3, 16 characters in all.
const string kNumbers = "1" "2" "003" "00001000" "000";  // Listino, IVA, FMUlt, Credito, Flag

// The code goes in unpadded, so callers pass all 12 characters: 12 + 30 + 30 + 16 + 2 makes 90
// bytes.
string Line1(const string& code, const string& name) { return code + L(name, 30) + L("", 30) + kNumbers + kCrLf; }

// Version-3 record: the version-1 fields, group, two descriptions, tax code.
string Tail3(const string& desc3) { return "004" + L(desc3, 30) + L("Milano", 30) + "RSSMRA80A01F205X"; }
// 79 more bytes than version 1: group 3, two descriptions of 30 and a tax code of 16, which makes
// 169. The code is again taken as given, so a test can store a left-aligned one.
string Line3(const string& code, const string& name) {
    return code + L(name, 30) + L("", 30) + kNumbers + Tail3("Scala " + name) + kCrLf;
}
// The same customer as version 4 after the upgrade: code right-aligned, loyalty fields blank.
string Line4(const string& code, const string& name) {
    // One blank for the loyalty line and five for the points bring the 169 bytes to 175.
    return code + L(name, 30) + L("", 30) + kNumbers + Tail3("Scala " + name) + " " + "     " + kCrLf;
}

// Gives each test an empty folder, and fails any test that ends with a file number still open.
class ClienteFile : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(OpenFileNumCount(), 0); }
    test::TempDir dir;
};

TEST_F(ClienteFile, ReadRecWithoutNumberGoesOnFromTheLastRecord) {
    const string a = Line1(R("1", 12), "A"), b = Line1(R("2", 12), "B"), c = Line1(R("3", 12), "C");
    WriteFile(dir / "Clienti.txt", a + b + c);
    Cliente1 rec;
    // Differs from the two lines read below, so a read that went through the current record would
    // show at the end.
    rec.SetRecord(c);
    std::int16_t f = rec.OpenFile(dir / "Clienti.txt");
    ASSERT_GT(f, 0);
    string line;
    EXPECT_TRUE(rec.ReadRec(f, line));
    EXPECT_EQ(line, a);
    EXPECT_TRUE(rec.ReadRec(f, line, kNextRecord));
    EXPECT_EQ(line, b);
    // An explicit number also moves the position: after record 1 the next read without a number
    // gives record 2, not record 3.
    EXPECT_TRUE(rec.ReadRec(f, line, 1));
    EXPECT_EQ(line, a);
    EXPECT_TRUE(rec.ReadRec(f, line));
    EXPECT_EQ(line, b);
    EXPECT_EQ(rec.GetRecord(), c);  // the current record is not touched
    CloseNum(f);
}

TEST_F(ClienteFile, WriteRecEndsEveryRecordInCrLf) {
    Cliente1 rec;
    rec.SetRecord(Line1(R("9", 12), "Current"));
    const string current = rec.GetRecord();
    std::int16_t f = rec.OpenFile(dir / "Clienti.txt");  // created
    ASSERT_GT(f, 0);
    // 12 + 5 characters are padded to 88 before CR LF is added.
    EXPECT_TRUE(rec.WriteRec(f, R("1", 12) + "First"));
    // Here the "xx" stands where the terminator belongs and is replaced by CR LF. With no record
    // number given, this line goes after the first one.
    EXPECT_TRUE(rec.WriteRec(f, Line1(R("2", 12), "Second").substr(0, 88) + "xx"));
    CloseNum(f);
    EXPECT_EQ(ReadFile(dir / "Clienti.txt"),
              R("1", 12) + L("First", 76) + kCrLf + Line1(R("2", 12), "Second"));
    EXPECT_EQ(rec.GetRecord(), current);
}

// Record numbers start at 1. A refused call returns false and leaves the caller's string, the
// current record and the file as they were.
TEST_F(ClienteFile, FailedReadOrWriteKeepsTheCurrentRecord) {
    const string a = Line1(R("1", 12), "A");
    WriteFile(dir / "Clienti.txt", a);
    Cliente1 rec;
    rec.SetRecord(Line1(R("5", 12), "Current"));
    const string current = rec.GetRecord();
    std::int16_t f = rec.OpenFile(dir / "Clienti.txt");
    string line = "untouched";
    EXPECT_FALSE(rec.ReadRec(f, line, 0));
    EXPECT_FALSE(rec.ReadRec(f, line, -2));
    EXPECT_FALSE(rec.ReadRec(f, line, 2));  // beyond the end
    EXPECT_FALSE(rec.WriteRec(f, a, 0));
    EXPECT_EQ(line, "untouched");
    CloseNum(f);
    EXPECT_FALSE(rec.ReadRec(f, line, 1));  // no longer open
    EXPECT_FALSE(rec.WriteRec(f, a, 1));
    EXPECT_FALSE(rec.LastError().empty());
    EXPECT_EQ(rec.GetRecord(), current);
    EXPECT_EQ(ReadFile(dir / "Clienti.txt"), a);
}

TEST_F(ClienteFile, OpenFileInAMissingFolderFails) {
    Cliente3 rec;
    // Failure is reported as -1, while the successful opens in these tests give a number above 0.
    EXPECT_EQ(rec.OpenFile(dir / "missing" / "Clienti.txt"), -1);
    EXPECT_FALSE(rec.LastError().empty());
}

// ---- the upgrade of version 4 ----

TEST_F(ClienteFile, Version4UpgradesAVersion3FileAndKeepsTheBak) {
    // The first code is left-aligned on purpose: the upgrade has to right-align it as well as
    // append the loyalty fields.
    const string old = Line3("7" + string(11, ' '), "Rossi") + Line3(R("20", 12), "Verdi");
    WriteFile(dir / "Clienti.txt", old);
    Cliente4 rec;
    rec.SetRecord(Line4(R("99", 12), "Current"));
    const string current = rec.GetRecord();

    std::int16_t f = rec.OpenFile(dir / "Clienti.txt");
    ASSERT_GT(f, 0);
    EXPECT_TRUE(rec.LastOpenUpgraded());
    string line;
    // Read through the number returned by the upgrading open: record 2 must now be found at byte
    // 175, not at 169 as in the old file.
    EXPECT_TRUE(rec.ReadRec(f, line, 2));
    CloseNum(f);

    EXPECT_EQ(ReadFile(dir / "Clienti.txt"), Line4(R("7", 12), "Rossi") + Line4(R("20", 12), "Verdi"));
    EXPECT_EQ(line, Line4(R("20", 12), "Verdi"));
    EXPECT_EQ(ReadFile(dir / "Clienti.txt.bak"), old);
    // No working file may remain beside the table and its backup.
    EXPECT_EQ(FilesIn(dir.path()), (std::set<string>{"Clienti.txt", "Clienti.txt.bak"}));
    EXPECT_EQ(rec.GetRecord(), current);  // the current record survives the upgrade
}

// None of the three may be taken for an old file, so no .bak appears. The missing file is created
// empty by the open.
TEST_F(ClienteFile, Version4OpensCurrentEmptyAndMissingFilesAsTheyAre) {
    const string current = Line4(R("1", 12), "A");
    WriteFile(dir / "Current.txt", current);
    WriteFile(dir / "Empty.txt", "");
    Cliente4 rec;
    for (const char* name : {"Current.txt", "Empty.txt", "Missing.txt"}) {
        std::int16_t f = rec.OpenFile(dir / name);
        EXPECT_GT(f, 0) << name;
        EXPECT_FALSE(rec.LastOpenUpgraded()) << name;
        CloseNum(f);
    }
    EXPECT_EQ(ReadFile(dir / "Current.txt"), current);
    EXPECT_EQ(ReadFile(dir / "Missing.txt"), "");
    EXPECT_EQ(FilesIn(dir.path()), (std::set<string>{"Current.txt", "Empty.txt", "Missing.txt"}));
}

// A byte 13 in a field of record 1 cuts its first line short. At offset 168 and with
// 169 records the file is also a whole number of 169-byte records: it must still open
// as the version-4 file it is, never be "upgraded" into scrambled records.
TEST_F(ClienteFile, Version4FileWithACarriageReturnInRecordOneIsNoOldFile) {
    // Offset 20 lies inside the first name; offset 168 is the first byte of the points field.
    for (std::size_t at : {std::size_t{20}, std::size_t{168}}) {
        string first = Line4(R("1", 12), "A");
        first[at] = '\r';
        string bytes = first;
        // 169 records of 175 bytes are 29575 bytes, which is also 175 records of 169, so the size
        // alone cannot tell the two versions apart.
        for (int n = 2; n <= 169; ++n) bytes += Line4(R(std::to_string(n), 12), "B");
        WriteFile(dir / "Clienti.txt", bytes);
        Cliente4 rec;
        std::int16_t f = rec.OpenFile(dir / "Clienti.txt");
        EXPECT_GT(f, 0) << at;
        EXPECT_FALSE(rec.LastOpenUpgraded()) << at;
        CloseNum(f);
        EXPECT_EQ(ReadFile(dir / "Clienti.txt"), bytes) << at;
        EXPECT_EQ(FilesIn(dir.path()), std::set<string>{"Clienti.txt"}) << at;
    }
}

TEST_F(ClienteFile, Version4RefusesAFileOfAnyOtherShape) {
    // The sizes are 180, 400 and 342 bytes, none of them a multiple of 175 or 169.
    const string shapes[] = {
        Line1(R("1", 12), "A") + Line1(R("2", 12), "B"),   // 90-byte records
        string(400, 'x'),                                   // no CR at all
        Line3(R("1", 12), "A") + Line3(R("2", 12), "B") + "tail",  // 169 first, not whole records
    };
    for (const string& bytes : shapes) {
        WriteFile(dir / "Clienti.txt", bytes);
        Cliente4 rec;
        EXPECT_EQ(rec.OpenFile(dir / "Clienti.txt"), -1) << bytes.size();
        EXPECT_FALSE(rec.LastError().empty());
        // Refusing a file must neither change it nor leave a backup behind.
        EXPECT_EQ(ReadFile(dir / "Clienti.txt"), bytes);
        EXPECT_EQ(FilesIn(dir.path()), std::set<string>{"Clienti.txt"});
    }
}

TEST_F(ClienteFile, FailedUpgradeLeavesTheOldFileWhole) {
    const string old = Line3(R("1", 12), "A") + Line3(R("2", 12), "B");  // 338 bytes, 350 once upgraded
    WriteFile(dir / "Clienti.txt", old);
    Cliente4 rec;
    {
        // The limit lets the 338-byte backup through but not the 350-byte result, so the failure
        // comes after the backup is complete. The block lifts the limit before the files are
        // examined.
        test::FileSizeLimit limit(340);
        EXPECT_EQ(rec.OpenFile(dir / "Clienti.txt"), -1);
    }
    EXPECT_EQ(ReadFile(dir / "Clienti.txt"), old);
    EXPECT_EQ(ReadFile(dir / "Clienti.txt.bak"), old);
    // The partly written result must be gone too.
    EXPECT_EQ(FilesIn(dir.path()), (std::set<string>{"Clienti.txt", "Clienti.txt.bak"}));
}

}  // namespace
}  // namespace corvadet

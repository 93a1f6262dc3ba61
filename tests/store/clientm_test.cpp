// The customer file manager: the sorted Clienti.txt, its search, insert,
// delete, rewrite and append, the failures, and the default customer file.
#include "store/clientm.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/tablesizes.h"
#include "core/uihost.h"
#include "core/filenums.h"
#include "store/cliente_testing.h"
#include "store/create_clienti.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvadet {
namespace {

using std::string;
using test::FilesIn;
using test::L;
using test::R;
using test::ReadFile;
using test::WriteFile;

const string kClientmCrLf = "\r\n";

// A version-1 customer: code right-aligned, "Cliente" and the code as its name.
string Rec(const string& code) {
    // Widths add up to 90 bytes: 12 + 30 + 30 + 1 + 1 + 3 + 8 + 3, then CR LF. The code may have
    // at most 12 characters, since R subtracts its length from the width without a sign.
    return R(code, 12) + L("Cliente " + code, 30) + L("", 30) + "0" "1" "000" "00000000" "000" + kClientmCrLf;
}

// Joins the records in the order given and does not sort them, so a caller must list the codes as
// they should stand in the file; an empty list gives an empty file.
string Recs(const std::vector<string>& codes) {
    string out;
    for (const auto& c : codes) out += Rec(c);
    return out;
}

// Runs a version 1 manager on Clienti.txt in a temporary folder, with message boxes caught by a
// headless host. A test sets the file, searches, then edits: the search leaves the 1-based
// position that the edit works on.
class ClientMTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTableSizes();
        gbInteractive = true;
        SetUi(&host);
        cli.CliType(1);
    }
    void TearDown() override {
        // The host is a member and dies with the fixture, so it is unhooked first. The manager is
        // still alive at this point, so a count of 0 shows that its calls gave back the file
        // numbers they took.
        SetUi(nullptr);
        gbInteractive = false;
        EXPECT_EQ(OpenFileNumCount(), 0);
    }
    void UseFile(const string& bytes) {
        WriteFile(file, bytes);
        cli.SetFile(file, true);
    }
    // The prompt of the only message box shown, "" when none.
    string OnlyBox() const { return host.boxes.size() == 1 ? host.boxes[0].prompt : string(); }

    test::TempDir dir;
    std::filesystem::path file = dir / "Clienti.txt";
    HeadlessHost host;
    ClientM cli;
};

struct SearchCase {
    string key;
    bool found;
    // 1-based record found or, on a miss, the place where the key would have to be inserted, which
    // can be one past the last record.
    std::int32_t current;
};

TEST_F(ClientMTest, GetCliOnOneRecord) {
    UseFile(Recs({"5"}));
    for (const SearchCase& c : {SearchCase{"5", true, 1}, SearchCase{"3", false, 1}, SearchCase{"7", false, 2}}) {
        EXPECT_EQ(cli.GetCli(c.key), c.found) << c.key;
        EXPECT_EQ(cli.nCurrentRec(), c.current) << c.key;
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ClientMTest, GetCliFindsTheRecordOrTheInsertionPoint) {
    UseFile(Recs({"10", "20", "30", "40"}));
    EXPECT_EQ(cli.nCliNum(), 4);
    // Keys are trimmed, right-aligned to 12 and compared as text. 25 misses between records 2 and
    // 3 and gives 3. 010 has a 0 in the tenth column where 10, 20, 30 and 40 have a blank, and a
    // digit sorts after a blank, so it lands past all four, at 5.
    const SearchCase cases[] = {
        {"25", false, 3}, {"40", true, 4}, {"45", false, 5}, {"5", false, 1}, {"10", true, 1},
        {"30", true, 3},  {" 20 ", true, 2},
        {"010", false, 5},  // a leading zero sorts apart from the number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli.GetCli(c.key), c.found) << c.key;
        EXPECT_EQ(cli.nCurrentRec(), c.current) << c.key;
    }
    ASSERT_TRUE(cli.GetCli("40"));
    EXPECT_EQ(cli.GetRecord(), Rec("40"));  // the current record holds the customer found
}

// Codes compare on unsigned character codes: a byte from 0x80 up sorts after the
// digits, where a signed char comparison would put it before the blanks.
TEST_F(ClientMTest, CodesWithBytesAbove127SortAfterTheDigits) {
    UseFile(Recs({"1", "2", "\xE9"}));
    // The last column decides: 0x80 lies above the digit 2 and below 0xE9, so it belongs at 3,
    // while 0xFF comes after 0xE9, at 4.
    const SearchCase cases[] = {{"\xE9", true, 3}, {"\xFF", false, 4}, {"\x80", false, 3}, {"2", true, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(cli.GetCli(c.key), c.found) << c.key;
        EXPECT_EQ(cli.nCurrentRec(), c.current) << c.key;
    }
    ASSERT_FALSE(cli.GetCli("\x80"));
    cli.SetRecord(Rec("\x80"));
    ASSERT_TRUE(cli.AddCli());
    EXPECT_EQ(ReadFile(file), Recs({"1", "2", "\x80", "\xE9"}));
}

TEST_F(ClientMTest, GetCliOnAnEmptyOrMissingFile) {
    // An empty file is a valid table and gives position 1 without a message; a missing one gives
    // the same answer but reports the failure.
    UseFile("");
    EXPECT_FALSE(cli.GetCli("5"));
    EXPECT_EQ(cli.nCurrentRec(), 1);
    EXPECT_TRUE(host.boxes.empty());

    std::filesystem::remove(file);
    EXPECT_FALSE(cli.GetCli("5"));
    EXPECT_EQ(cli.nCurrentRec(), 1);
    // rfind with start 0 tests for a prefix only. OnlyBox gives an empty text unless exactly one
    // box was shown, so none or two would fail here as well.
    EXPECT_EQ(OnlyBox().rfind("GetCli - ", 0), 0u) << OnlyBox();
}

struct EditCase {
    std::vector<string> before;
    string code;
    std::vector<string> after;
};

TEST_F(ClientMTest, AddCliKeepsTheFileSorted) {
    const EditCase cases[] = {
        {{"10", "20", "30"}, "5", {"5", "10", "20", "30"}},
        {{"10", "20", "30", "40"}, "25", {"10", "20", "25", "30", "40"}},
        {{"10", "20", "30"}, "45", {"10", "20", "30", "45"}},
        {{}, "7", {"7"}},
    };
    for (const auto& c : cases) {
        UseFile(Recs(c.before));
        // A miss must come first, as it sets the insertion point: 25 among 10, 20, 30, 40 gives 3.
        // SetRecord then fills the record, and AddCli puts it at that position and stays on it.
        ASSERT_FALSE(cli.GetCli(c.code));
        std::int32_t at = cli.nCurrentRec();
        cli.SetRecord(Rec(c.code));
        EXPECT_TRUE(cli.AddCli()) << c.code;
        EXPECT_EQ(ReadFile(file), Recs(c.after)) << c.code;
        EXPECT_EQ(cli.nCliNum(), static_cast<std::int32_t>(c.after.size())) << c.code;
        EXPECT_EQ(cli.nCurrentRec(), at);
        EXPECT_EQ(FilesIn(dir.path()), std::set<string>{"Clienti.txt"});
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ClientMTest, DelCliKeepsTheOthersInOrder) {
    const EditCase cases[] = {
        {{"10", "20", "30"}, "10", {"20", "30"}},
        {{"10", "20", "30"}, "20", {"10", "30"}},
        {{"10", "20", "30"}, "30", {"10", "20"}},
        {{"10"}, "10", {}},
    };
    for (const auto& c : cases) {
        UseFile(Recs(c.before));
        ASSERT_TRUE(cli.GetCli(c.code));
        std::int32_t at = cli.nCurrentRec();
        EXPECT_TRUE(cli.DelCli()) << c.code;
        EXPECT_EQ(ReadFile(file), Recs(c.after)) << c.code;
        EXPECT_EQ(cli.nCliNum(), static_cast<std::int32_t>(c.after.size())) << c.code;
        // The position does not move, so it now names the customer that followed: with 20 gone
        // from record 2, that is 30. After the last record is deleted it lies one past the end.
        EXPECT_EQ(cli.nCurrentRec(), at);
        EXPECT_EQ(FilesIn(dir.path()), std::set<string>{"Clienti.txt"});
    }
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ClientMTest, ModCliRewritesTheRecordFound) {
    UseFile(Recs({"10", "20", "30"}));
    ASSERT_TRUE(cli.GetCli("20"));
    cli.strDesc1("Changed");
    EXPECT_TRUE(cli.ModCli());
    string changed = Rec("20");
    // The name takes bytes 12 to 41, after the code; replacing 30 bytes by 30 keeps the record at
    // 90, so its neighbours do not shift.
    changed.replace(12, 30, L("Changed", 30));
    EXPECT_EQ(ReadFile(file), Rec("10") + changed + Rec("30"));
    EXPECT_EQ(cli.nCliNum(), 3);
}

// The customer window keeps its manager (and the position of the customer it
// shows) while another manager rewrites the file. A position gone stale must not
// make an edit land on another customer or out of order: the edit is refused and
// the file stays as the other manager left it.
TEST_F(ClientMTest, AStalePositionNeverTouchesAnotherCustomer) {
    ClientM other;
    other.CliType(1);
    struct Stale {
        const char* shown;  // looked up by the window
        bool found;
        const char* removed;  // then removed by the other manager
        bool (ClientM::*edit)();
        const char* label;
    };
    const Stale cases[] = {
        {"20", true, "10", &ClientM::ModCli, "ModCli - "},      // record 2 is now 30
        {"20", true, "10", &ClientM::DelCli, "DelCli - "},      // would drop 30 and keep 20
        {"25", false, "10", &ClientM::AddCli, "AddClient - "},  // would go after 30
        {"15", false, "10", &ClientM::AddCli, "AddClient - "},  // would go after 20
    };
    for (const Stale& c : cases) {
        UseFile(Recs({"10", "20", "30"}));
        host.boxes.clear();
        ASSERT_EQ(cli.GetCli(c.shown), c.found) << c.shown;
        if (!c.found) cli.SetRecord(Rec(c.shown));
        cli.strDesc1("Edited");

        // Removing 10 moves 20 to record 1 and 30 to record 2 behind the first manager's back,
        // while its position still comes from the file of three records.
        other.SetFile(file, true);
        ASSERT_TRUE(other.GetCli(c.removed));
        ASSERT_TRUE(other.DelCli());
        const string left = ReadFile(file);

        EXPECT_FALSE((cli.*c.edit)()) << c.label << c.shown;
        EXPECT_EQ(OnlyBox().rfind(c.label, 0), 0u) << OnlyBox();
        EXPECT_EQ(ReadFile(file), left) << c.label << c.shown;
    }
    // A fresh search finds the right place again.
    host.boxes.clear();
    ASSERT_FALSE(cli.GetCli("15"));
    cli.SetRecord(Rec("15"));
    EXPECT_TRUE(cli.AddCli());
    EXPECT_EQ(ReadFile(file), Recs({"15", "20", "30"}));
    ASSERT_TRUE(cli.GetCli("30"));
    EXPECT_TRUE(cli.DelCli());
    EXPECT_EQ(ReadFile(file), Recs({"15", "20"}));
    EXPECT_TRUE(host.boxes.empty());
}

// Adding the customer just added (a second click) must not store it twice.
TEST_F(ClientMTest, AddCliNeverStoresACodeTwice) {
    UseFile(Recs({"10", "30"}));
    ASSERT_FALSE(cli.GetCli("20"));
    cli.SetRecord(Rec("20"));
    ASSERT_TRUE(cli.AddCli());
    // The position and the record still stand on the 20 just stored, so a second insert there
    // would repeat the code.
    EXPECT_FALSE(cli.AddCli());
    EXPECT_EQ(OnlyBox().rfind("AddClient - ", 0), 0u) << OnlyBox();
    EXPECT_EQ(ReadFile(file), Recs({"10", "20", "30"}));
    EXPECT_EQ(cli.nCliNum(), 3);
}

TEST_F(ClientMTest, QueCliAppendsInOrder) {
    cli.SetFile(file, true);  // missing file
    EXPECT_EQ(cli.nCliNum(), 0);
    // No search comes before QueCli: it writes after the last record, and the first call creates
    // the file. The position ends one past the last record, at 4.
    for (const char* code : {"1", "2", "3"}) {
        cli.SetRecord(Rec(code));
        EXPECT_TRUE(cli.QueCli()) << code;
    }
    EXPECT_EQ(ReadFile(file), Recs({"1", "2", "3"}));
    EXPECT_EQ(cli.nCliNum(), 3);
    EXPECT_EQ(cli.nCurrentRec(), 4);
}

TEST_F(ClientMTest, WithoutARecordVersionEverythingIsNeutral) {
    WriteFile(file, Recs({"10"}));
    // Neither 0 nor 5 selects a record layout, so the code setter has no effect, the getters give
    // empty text and OpenFile gives -1 instead of a file number.
    for (std::int16_t type : {0, 5}) {
        host.boxes.clear();
        cli.CliType(type);
        cli.SetFile(file, true);
        cli.strCodice("10");
        EXPECT_EQ(cli.strCodice(), "");
        EXPECT_EQ(cli.GetRecord(), "");
        EXPECT_EQ(cli.GetFormattedRecord(":", 0), "");
        EXPECT_EQ(cli.CheckCli(), 1);
        EXPECT_EQ(cli.OpenFile(file), -1);
        host.boxes.clear();
        EXPECT_FALSE(cli.GetCli("10"));
        EXPECT_EQ(OnlyBox().rfind("GetCli - ", 0), 0u) << OnlyBox();
    }
}

TEST_F(ClientMTest, ABatchRunShowsNoMessageBox) {
    gbInteractive = false;
    std::filesystem::remove(file);
    cli.SetFile(file, true);
    EXPECT_FALSE(cli.GetCli("5"));
    cli.CliType(0);
    EXPECT_FALSE(cli.AddCli());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ClientMTest, Version2ManagerAnswersEmptyForWhatItLacks) {
    cli.CliType(2);
    cli.SetRecord(Rec("10"));
    EXPECT_EQ(cli.strGroup(), "");
    EXPECT_EQ(cli.strFMUlt(), "");
    cli.strFMUlt("999");
    EXPECT_EQ(cli.GetRecord(), Rec("10"));
    EXPECT_EQ(cli.strTerm(), "\r\n");
}

TEST_F(ClientMTest, AFileOfPartRecordsIsNeverRewritten) {
    // 190 bytes: two whole records and 10 bytes over. Searching still works, but a record appended
    // after byte 190 would start off the 90-byte grid, so the four edits tried below are refused.
    const string bytes = Recs({"10", "20"}) + "0123456789";
    UseFile(bytes);
    EXPECT_EQ(cli.nCliNum(), 2);  // whole records only
    EXPECT_TRUE(cli.GetCli("20"));

    struct Op {
        bool (ClientM::*call)();
        const char* label;
    };
    // These three work on a customer that was found, while AddCli needs a miss and is tried apart.
    // QueCli reports under the ModCli label, which the expected text follows.
    for (const Op& op : {Op{&ClientM::ModCli, "ModCli - "}, Op{&ClientM::DelCli, "DelCli - "},
                         Op{&ClientM::QueCli, "ModCli - "}}) {
        host.boxes.clear();
        ASSERT_TRUE(cli.GetCli("20"));
        EXPECT_FALSE((cli.*op.call)()) << op.label;
        EXPECT_EQ(OnlyBox().rfind(op.label, 0), 0u) << OnlyBox();
    }
    host.boxes.clear();
    ASSERT_FALSE(cli.GetCli("15"));
    cli.SetRecord(Rec("15"));
    EXPECT_FALSE(cli.AddCli());
    EXPECT_EQ(OnlyBox().rfind("AddClient - ", 0), 0u) << OnlyBox();
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(cli.nCliNum(), 2);
}

TEST_F(ClientMTest, AnInterruptedAddLeavesTheFileByteIdentical) {
    const string bytes = Recs({"10", "20", "30"});  // 270 bytes, 360 once added to
    UseFile(bytes);
    ASSERT_FALSE(cli.GetCli("25"));
    cli.SetRecord(Rec("25"));
    {
        // The limit leaves room for the 270 bytes of the old file but not for the 360 of the new
        // one, so the add fails before the new contents are complete.
        test::FileSizeLimit limit(300);
        EXPECT_FALSE(cli.AddCli());
    }
    EXPECT_EQ(OnlyBox().rfind("AddClient - ", 0), 0u) << OnlyBox();
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(FilesIn(dir.path()), std::set<string>{"Clienti.txt"});
    EXPECT_EQ(cli.nCliNum(), 3);

    // Once there is room the same add goes through.
    host.boxes.clear();
    // No new search: the failed add has kept both the position and the record.
    EXPECT_TRUE(cli.AddCli());
    EXPECT_EQ(ReadFile(file), Recs({"10", "20", "25", "30"}));
}

TEST_F(ClientMTest, AnInterruptedDeleteLeavesTheFileByteIdentical) {
    const string bytes = Recs({"10", "20", "30"});  // 270 bytes, 180 once deleted from
    UseFile(bytes);
    WriteFile(dir / "Clienti.txt.tmp", "left by an earlier run");
    ASSERT_TRUE(cli.GetCli("20"));
    {
        // Even the shorter result of 180 bytes does not fit in 100, so a delete can fail on size
        // too. The leftover work file must not remain afterwards either.
        test::FileSizeLimit limit(100);
        EXPECT_FALSE(cli.DelCli());
    }
    EXPECT_EQ(OnlyBox().rfind("DelCli - ", 0), 0u) << OnlyBox();
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(FilesIn(dir.path()), std::set<string>{"Clienti.txt"});
    EXPECT_EQ(cli.nCliNum(), 3);
    EXPECT_EQ(cli.nCurrentRec(), 2);

    host.boxes.clear();
    // Still on record 2, so the retry needs no search.
    EXPECT_TRUE(cli.DelCli());
    EXPECT_EQ(ReadFile(file), Recs({"10", "30"}));
    EXPECT_EQ(cli.nCliNum(), 2);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ClientMTest, ACodeTooLongNeverReachesTheFile) {
    // A customer with a blank code (older data) must not be taken for the long code.
    const string bytes = R("", 12) + Rec("10").substr(12) + Recs({"20"});
    UseFile(bytes);
    // 13 characters do not fit the 12-column code, and the field becomes blank instead of holding
    // a shortened code. The blank first record would then match, so the search has to report a
    // miss regardless.
    EXPECT_FALSE(cli.GetCli("1234567890123"));
    EXPECT_EQ(cli.strCodice(), string(12, ' '));
    EXPECT_TRUE(host.boxes.empty());

    cli.SetRecord(Rec("15"));
    cli.strCodice("1234567890123");
    EXPECT_EQ(cli.strCodice(), string(12, ' '));
    EXPECT_FALSE(cli.AddCli());
    EXPECT_EQ(OnlyBox().rfind("AddClient - ", 0), 0u) << OnlyBox();

    ASSERT_TRUE(cli.GetCli("20"));
    cli.strCodice("1234567890123");
    EXPECT_FALSE(cli.ModCli());
    EXPECT_FALSE(cli.QueCli());
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(cli.nCliNum(), 2);
}

TEST_F(ClientMTest, Version4UpgradesTheFileAndCountsAgain) {
    auto line3 = [](const string& code) {
        return R(code, 12) + L("Cliente " + code, 30) + L("", 30) + "0" "1" "000" "00000000" "000" + "001" +
               L("", 30) + L("", 30) + L("", 16) + kClientmCrLf;
    };
    // The first 167 bytes carry over, the CR LF is cut off, and 1 + 5 blanks and a new CR LF
    // follow: 169 bytes become 175.
    auto line4 = [&](const string& code) { return line3(code).substr(0, 167) + " " + "     " + kClientmCrLf; };
    WriteFile(file, line3("10") + line3("20"));
    cli.CliType(4);
    cli.SetFile(file, true);

    ASSERT_FALSE(cli.GetCli("15"));
    // The count must come from the upgraded file: 350 / 175 is 2, whereas the old 338 bytes would
    // give only 1 whole record.
    EXPECT_EQ(cli.nCliNum(), 2);
    EXPECT_EQ(cli.nCurrentRec(), 2);
    cli.SetRecord(line4("15"));
    EXPECT_TRUE(cli.AddCli());
    EXPECT_EQ(ReadFile(file), line4("10") + line4("15") + line4("20"));
    EXPECT_EQ(ReadFile(dir / "Clienti.txt.bak"), line3("10") + line3("20"));
    EXPECT_EQ(cli.nCliNum(), 3);
}

TEST_F(ClientMTest, Version4RefusesA90ByteFile) {
    const string bytes = Recs({"10", "20"});
    UseFile(bytes);
    cli.CliType(4);
    cli.SetFile(file, true);
    EXPECT_FALSE(cli.GetCli("10"));
    EXPECT_EQ(OnlyBox().rfind("GetCli - ", 0), 0u) << OnlyBox();
    EXPECT_EQ(cli.OpenFile(file), -1);
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(FilesIn(dir.path()), std::set<string>{"Clienti.txt"});
}

TEST_F(ClientMTest, SearchesFilesBeyondSixteenBitRecordNumbers) {
    constexpr int kCount = 40000;
    string bytes;
    bytes.reserve(kCount * 90u);
    // Record i holds code 2i, and right alignment keeps the numbers in numeric order as text.
    // 65537 falls between 65536 in record 32768 and 65538 in record 32769, so its place, 32769, is
    // past the signed 16-bit limit of 32767.
    for (int i = 1; i <= kCount; ++i) bytes += Rec(std::to_string(i * 2));  // even codes 2 .. 80000
    UseFile(bytes);
    EXPECT_EQ(cli.nCliNum(), kCount);
    const SearchCase cases[] = {
        {"80000", true, 40000}, {"40000", true, 20000}, {"2", true, 1},
        {"65537", false, 32769}, {"80001", false, 40001},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli.GetCli(c.key), c.found) << c.key;
        EXPECT_EQ(cli.nCurrentRec(), c.current) << c.key;
    }
}

// ---- the default customer file ----

class CreateClientiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTableSizes();
        ResetConfigLevel();
        // CreateClienti takes no arguments: the folder, the configuration and the sample settings
        // reach it through globals, so they have to be in place before the call.
        gCassaDir = dir.path();
        gnCassaAttiva = 0;
    }
    void TearDown() override {
        gbFillSample = false;
        gCassaDir.clear();
        ResetConfigLevel();
        EXPECT_EQ(OpenFileNumCount(), 0);
    }
    test::TempDir dir;
};

TEST_F(CreateClientiTest, WithoutSampleDataTheFileIsOnlyCreated) {
    ConfigLevel::Instance().InitOffLine(109, "R022036");  // version 1
    gbFillSample = false;
    CreateClienti();
    EXPECT_EQ(ReadFile(dir / "Clienti.txt"), "");
    EXPECT_TRUE(std::filesystem::exists(dir / "Clienti.txt"));

    WriteFile(dir / "Clienti.txt", Recs({"10"}));
    CreateClienti();
    EXPECT_EQ(ReadFile(dir / "Clienti.txt"), Recs({"10"}));
}

TEST_F(CreateClientiTest, SampleCustomersOfVersion1) {
    ConfigLevel::Instance().InitOffLine(109, "R022036");
    gbFillSample = true;
    gnNumClienti = 3;
    CreateClienti();
    // Same 90 bytes as Rec, but here the number fields after the two flags hold a 0 padded with
    // blanks on the right instead of zeros throughout.
    auto sample = [](const string& n) {
        return R(n, 12) + L("Cliente " + n, 30) + L("", 30) + "0" "0" "0  " "0       " "0  " + kClientmCrLf;
    };
    EXPECT_EQ(ReadFile(dir / "Clienti.txt"), sample("1") + sample("2") + sample("3"));
}

TEST_F(CreateClientiTest, SampleCustomersOfVersion4) {
    ConfigLevel::Instance().InitOffLine(3, "R022036");  // no register version known: version 4
    ASSERT_EQ(ConfigLevel::Instance().GetClientType(0), 4);
    gbFillSample = true;
    gnNumClienti = 2;
    CreateClienti();
    // The version 1 fields, then 3 + 30 + 30 + 16 + 1 + 5 blanks and CR LF, 175 bytes in all.
    auto sample = [](const string& n) {
        return R(n, 12) + L("Cliente " + n, 30) + L("", 30) + "0" "0" "0  " "0       " "0  " + "   " + L("", 30) +
               L("", 30) + L("", 16) + " " + "     " + kClientmCrLf;
    };
    EXPECT_EQ(ReadFile(dir / "Clienti.txt"), sample("1") + sample("2"));
}

}  // namespace
}  // namespace corvadet

// Importing an external customer file into the sorted Clienti.txt.
#include "store/client_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/filenums.h"
#include "store/cliente_testing.h"
#include "store/clientm.h"
#include "store/import_fixture.h"

namespace corvadet {
namespace {

using std::string;
using test::L;
using test::R;
using test::Join;
using test::Lines;
using test::Shown;

constexpr int kVersion1Model = 109;
constexpr int kVersion4Model = 3;

// Version 1 (90 bytes): code 12, two names of 30, price list, VAT, function, credit,
// flags, CR LF. The code field as given.
string V1(const string& code12, const string& name) {
    return code12 + L(name, 30) + L("", 30) + "0" + "1" + "000" + "00000000" + "000" + "\r\n";
}

// The fields versions 3 and 4 share: version 1's, then group, two more names, tax code.
string V3Body(const string& code, const string& name) {
    return R(code, 12) + L(name, 30) + L("", 30) + "0" + "1" + "000" + "00000000" + "000" + "000" + L("", 30) +
           L("", 30) + L("", 16);
}
string V3(const string& code, const string& name) { return V3Body(code, name) + "\r\n"; }
// Version 4 as the upgrade leaves it: loyalty line and points blank.
string V4Upgraded(const string& code, const string& name) { return V3Body(code, name) + " " + "     " + "\r\n"; }

class ClientImportTest : public test::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        SelectModel(kVersion1Model);
    }
    void TearDown() override {
        EXPECT_EQ(OpenFileNumCount(), 0);
        ImportTest::TearDown();
    }
    bool Import(const string& bytes) {
        Write("source.txt", bytes);
        return SortCli(dir / "source.txt", dir / "Clienti.txt");
    }
    // GetCli of a fresh manager finds every code, each at its place in the file.
    void ExpectFound(std::int16_t version, const Lines& codes) {
        ClientM cli;
        cli.CliType(version);
        cli.SetFile(dir / "Clienti.txt", true);
        ASSERT_EQ(cli.nCliNum(), static_cast<std::int32_t>(codes.size()));
        for (std::size_t i = 0; i < codes.size(); ++i) {
            EXPECT_TRUE(cli.GetCli(codes[i])) << codes[i];
            EXPECT_EQ(cli.nCurrentRec(), static_cast<std::int32_t>(i + 1)) << codes[i];
        }
    }
};

const Lines kSource = {
    V1(R("5", 12), "Rossi"),      // dropped: line 4 has the same code
    V1(R("2", 12), "Bianchi;x"),  // stored with the ";" blanked, not listed
    V1(R("12a", 12), "Verdi"),    // code no number: rejected with code 01
    V1(R("5", 12), "Rossi Anna"),
    V1(L("3", 12), "Neri"),       // a left-aligned code, stored where GetCli looks
    V1(R("10", 12), "Gialli"),
};

TEST_F(ClientImportTest, SortsChecksAndKeepsTheLastOfEachCode) {
    ASSERT_TRUE(Import(Join(kSource)));
    EXPECT_EQ(Read("Clienti.txt"), V1(R("2", 12), "Bianchi x") + V1(R("3", 12), "Neri") +
                                       V1(R("5", 12), "Rossi Anna") + V1(R("10", 12), "Gialli"));
    EXPECT_EQ(ListLines("ClientErr.txt"),
              (Lines{"E <01> " + Shown(kSource[2]) + " line 3", "D -    " + Shown(kSource[0]) + " line 1"}));
    EXPECT_EQ(LoggedCodes(), Lines{"009"});
    ExpectFound(1, {"2", "3", "5", "10"});
}

TEST_F(ClientImportTest, InteractiveRunOffersClientErrTxt) {
    gbInteractive = true;
    host.reply = kMbResYes;
    ASSERT_TRUE(Import(Join(kSource)));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "Data transfer-some customers were rejected or dropped; show the list ClientErr.txt?");
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{dir / "ClientErr.txt"});
    EXPECT_TRUE(LoggedCodes().empty());
}

TEST_F(ClientImportTest, ASourceWithoutACustomerIsRefusedAndTheFileKept) {
    const string table = V1(R("7", 12), "Kept");
    Write("Clienti.txt", table);
    for (const string& source : {string(), string("short"), Shown(V1(R("1", 12), "x"))}) {
        gbInteractive = false;
        EXPECT_FALSE(Import(source));
        EXPECT_EQ(LoggedCodes(), Lines{"008"});
        gbInteractive = true;
        EXPECT_FALSE(Import(source));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].prompt, "Data transfer-the file is missing, empty or not a whole number of records");
        EXPECT_EQ(Read("Clienti.txt"), table);
        Write("errors.log", "");
        host.boxes.clear();
    }
    EXPECT_FALSE(SortCli(dir / "missing.txt", dir / "Clienti.txt"));
    EXPECT_EQ(Read("Clienti.txt"), table);
}

TEST_F(ClientImportTest, VersionFourUpgradesASourceOfVersionThreeRecords) {
    SelectModel(kVersion4Model);
    ASSERT_EQ(ConfigLevel::Instance().GetClientType(gnCassaAttiva), 4);
    const string source = V3("20", "Two") + V3("10", "One");
    ASSERT_TRUE(Import(source));
    EXPECT_EQ(Read("source.txt.bak"), source);
    EXPECT_EQ(Read("Clienti.txt"), V4Upgraded("10", "One") + V4Upgraded("20", "Two"));
    ExpectFound(4, {"10", "20"});

    // Counted as version-4 records before the upgrade: one old record is no whole one.
    const string table = Read("Clienti.txt");
    EXPECT_FALSE(Import(V3("30", "Three")));
    EXPECT_EQ(LoggedCodes(), Lines{"008"});
    EXPECT_EQ(Read("Clienti.txt"), table);
}

TEST_F(ClientImportTest, AFailedWriteLeavesTheOldFileByteForByte) {
    const string table = V1(R("7", 12), "Kept") + V1(R("8", 12), "Kept too");
    Write("Clienti.txt", table);
    Lines many;
    for (int i = 1; i <= 100; ++i) many.push_back(V1(R(std::to_string(i), 12), "Customer"));
    Write("source.txt", Join(many));
    Write("errors.log", "");
    const auto before = test::FilesIn(dir.path());
    {
        test::FileSizeLimit limit(3 * 90);
        EXPECT_FALSE(SortCli(dir / "source.txt", dir / "Clienti.txt"));
    }
    EXPECT_EQ(Read("Clienti.txt"), table);
    EXPECT_EQ(test::FilesIn(dir.path()), before);
    EXPECT_EQ(LoggedCodes(), Lines{"004"}) << "the source was good: the folder did not take the table";
}

TEST_F(ClientImportTest, AStopStoresTheCustomersReadBeforeIt) {
    host.stopAt = 4;
    ASSERT_TRUE(Import(Join(kSource)));
    // Lines 1 to 3: Rossi, Bianchi, and Verdi rejected.
    EXPECT_EQ(Read("Clienti.txt"), V1(R("2", 12), "Bianchi x") + V1(R("5", 12), "Rossi"));
    EXPECT_EQ(ListLines("ClientErr.txt"), Lines{"E <01> " + Shown(kSource[2]) + " line 3"});
}

}  // namespace
}  // namespace corvadet

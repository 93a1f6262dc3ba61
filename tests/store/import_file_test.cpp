// Every import of the table store takes an import file as a shop makes it:
// whole lines of its table's width ended by CR LF, read once. A last line
// without its CR LF, LF ends, a file cut short or a last line of another
// width refuse the file whole, naming the line; the folder's table stays byte
// for byte. A file replaced after it was read is not read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/cassaconf.h"
#include "store/client_import.h"
#include "store/cliente_testing.h"
#include "store/import_fixture.h"
#include "store/import_lines.h"
#include "store/import_refusal.h"
#include "store/pluoffer_import.h"
#include "store/table_import.h"
#include "store/tablefiles.h"

namespace corvadet::import_file_test {
namespace {

using std::string;
using test::L;
using test::Lines;
using test::R;

constexpr int kCustomerVersion1Model = 109;
constexpr int kCustomerVersion4Model = 3;

// One import as the batch requests call it, and a line of its file.
struct Importer {
    const char* name;
    const char* table;                      // the register folder's table it replaces or fills
    bool sorting;                           // PLU, offers, customers: 008 for a refused file
    int model;                              // the register's model (0: the fixture's)
    bool keepsText;                         // the line's text reaches the table as it stands
    std::function<string(const string& text)> line;  // a good line of the file, `text` in it
    std::function<bool(const std::filesystem::path& file)> run;
};

bool Counting(bool (*import)(const std::filesystem::path&, std::int32_t&), const std::filesystem::path& file) {
    std::int32_t count = 0;
    return import(file, count);
}

// Lines of each layout, with `text` in a text field of it.
string Discount(const string& text) { return "01" "000" "00000000" "00000000" + L(text, 30) + "\r\n"; }
string Department(const string& text) {
    return "0001" + L(text, 30) + "000" "000" "00000000" "00000000" "00000000" "1" "00" "0000" "00" "000" "000"
                                  "00000000\r\n";
}
string LoyaltyDepartment(const string& text) { return "0001" + L(text, 150) + "\r\n"; }
string SubtotalLoyalty(const string& text) { return L(text, 150) + "\r\n"; }
string Circuit(const string& text) { return "01" + L(text, 7) + "1\r\n"; }
string Stamp(const string& text) { return "1" "1" + L(text, 36) + "\r\n"; }
string PLUItem(const string& text) {
    return R("10", 13) + "000000100" "001" + L(text, 30) + "0000" "00000" "000000000" "1" "000" "00000" "00000\r\n";
}
string OfferLine(const string& text) {
    return R("999999990001", 13) + "000000100" "001" + L(text, 30) + "0000" "00000" "000000000" "9" "000" "00000"
                                                                     "00000\r\n";
}
string CustomerV1(const string& text) {
    return R("5", 12) + L(text, 30) + L("", 30) + "0" "1" "000" "00000000" "000\r\n";
}
string CustomerV4(const string& text) {
    return R("5", 12) + L(text, 30) + L("", 30) + "0" "1" "000" "00000000" "000" "000" + L("", 30) + L("", 30) +
           L("", 16) + " " "     " "\r\n";
}

const Importer kImporters[] = {
    {"discounts", "ScoMag.txt", false, 0, true, Discount, [](auto& f) { return Counting(ImportScoMag, f); }},
    {"departments", "Reparti.txt", false, 0, true, Department, [](auto& f) { return Counting(ImportReparti, f); }},
    {"department loyalty", "RepFid.txt", false, 0, true, LoyaltyDepartment,
     [](auto& f) { return Counting(ImportRepFid, f); }},
    {"subtotal loyalty", "SubFid.txt", false, 0, true, SubtotalLoyalty, [](auto& f) { return ImportSubFid(f); }},
    {"circuits", "CirCli.txt", false, 0, true, Circuit, [](auto& f) { return Counting(ImportCirCli, f); }},
    {"stamps", "Bollini.txt", false, 0, false, Stamp, [](auto& f) { return Counting(ImportBollini, f); }},
    {"PLU items", "PLU.txt", true, test::kTaluri80, true, PLUItem,
     [](auto& f) { return SortPLU(f, gCassaDir / "PLU.txt"); }},
    {"offers", "Offerte.txt", true, test::kTaluri80, true, OfferLine,
     [](auto& f) { return SortOffer(f, gCassaDir / "Offerte.txt"); }},
    {"customers, version 1", "Clienti.txt", true, kCustomerVersion1Model, true, CustomerV1,
     [](auto& f) { return SortCli(f, gCassaDir / "Clienti.txt"); }},
    {"customers, version 4", "Clienti.txt", true, kCustomerVersion4Model, true, CustomerV4,
     [](auto& f) { return SortCli(f, gCassaDir / "Clienti.txt"); }},
};

string Characters(std::size_t n) { return std::to_string(n) + " characters"; }
string Rule(std::size_t width) {
    return ", where each line must be " + Characters(width - 2) + " and CR LF (" + std::to_string(width) + " bytes)";
}
string WithLf(const string& line) { return line.substr(0, line.size() - 2) + "\n"; }

class ImportFileTest : public test::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        gCassaConf.gnP211 = 13;
        gCassaConf.gnP210 = 0;
    }
    void TearDown() override {
        SetImportFileReadHook({});
        ImportTest::TearDown();
    }
    void Use(const Importer& importer) {
        if (importer.model != 0) SelectModel(importer.model);
    }
    bool Import(const Importer& importer, const string& bytes) {
        Write("source.txt", bytes);
        StartImportCheck();
        return importer.run(dir / "source.txt");
    }
    // `bytes` is refused for `why`: the table stays as it was, and only a
    // sorting import logs its 008.
    void ExpectRefused(const Importer& importer, const char* what, const string& bytes, const string& why) {
        const string table = "the folder's own " + string(importer.table) + "\r\n";
        Write(importer.table, table);
        Write("errors.log", "");
        EXPECT_FALSE(Import(importer, bytes)) << importer.name << ": " << what;
        EXPECT_EQ(ImportRefusal(), why) << importer.name << ": " << what;
        EXPECT_EQ(Read(importer.table), table) << importer.name << ": " << what;
        EXPECT_EQ(LoggedCodes(), importer.sorting ? Lines{"008"} : Lines{}) << importer.name << ": " << what;
    }
};

TEST_F(ImportFileTest, AnythingButWholeLinesRefusesTheFileNamingTheLine) {
    for (const Importer& importer : kImporters) {
        Use(importer);
        const string one = importer.line("ONE");
        const string two = importer.line("TWO");
        const std::size_t width = one.size();
        const struct {
            const char* what;
            string bytes;
            string why;
        } cases[] = {
            {"the last line without its CR LF", one + two.substr(0, width - 2),
             "line 2 holds " + Characters(width - 2) + " and no line end" + Rule(width)},
            {"LF ends", WithLf(one) + WithLf(two), "line 1 holds " + Characters(width - 2) + " and LF alone" + Rule(width)},
            {"cut short", one + two + one.substr(0, 5), "line 3 holds 5 characters and no line end" + Rule(width)},
            {"a last line cut after its CR", one + two.substr(0, width - 1),
             "line 2 holds " + Characters(width - 2) + " and CR without LF" + Rule(width)},
            {"a last line shorter, with its CR LF", one + two.substr(0, width - 3) + "\r\n",
             "line 2 holds " + Characters(width - 3) + " and CR LF" + Rule(width)},
            {"a last line longer, with its CR LF", one + two.substr(0, width - 2) + "X\r\n",
             "line 2 holds more than " + Characters(width - 2) + Rule(width)},
            {"a line end inside a line", one.substr(0, 3) + "\r\n" + one.substr(3), "line 1 holds 3 characters and CR LF" + Rule(width)},
        };
        for (const auto& c : cases) ExpectRefused(importer, c.what, c.bytes, c.why);
        // The same lines whole are taken.
        EXPECT_TRUE(Import(importer, one)) << importer.name << ": " << ImportRefusal();
    }
}

// Records are 8-bit text in the register's code page: a Windows-1252 byte
// (0xC8, "E" with a grave accent) reaches the table as it stands.
TEST_F(ImportFileTest, WindowsCodePageBytesAreTakenByteForByte) {
    for (const Importer& importer : kImporters) {
        if (!importer.keepsText) continue;
        Use(importer);
        const string line = importer.line("CAFF\xC8");
        ASSERT_TRUE(Import(importer, line)) << importer.name << ": " << ImportRefusal();
        EXPECT_NE(Read(importer.table).find("CAFF\xC8 "), string::npos) << importer.name;
    }
}

// A Linux shop's files are UTF-8: "È" is two bytes there, one in the
// register's code page. Widths count characters, so a line padded by
// characters is taken (the table gets 0xC8) and one padded by bytes is a
// character short; a byte-order mark is no part of the first line; a
// character the code page lacks refuses the file, naming line and character.
TEST_F(ImportFileTest, UtfEightFilesAreTakenCharacterForCharacter) {
    const string bom = "\xEF\xBB\xBF";
    for (const Importer& importer : kImporters) {
        if (!importer.keepsText) continue;
        Use(importer);
        auto utf8 = [](string line, const string& from, const string& to) {
            return line.replace(line.find(from), from.size(), to);
        };
        const string byCharacters = utf8(importer.line("CAFF\xC8"), "\xC8", "\xC3\x88");
        const string byBytes = importer.line("CAFF\xC3\x88");
        const std::size_t width = byBytes.size();
        const string table = "the folder's own " + string(importer.table) + "\r\n";

        for (const string& file : {byCharacters, bom + byCharacters, bom + importer.line("PLAIN")}) {
            Write(importer.table, table);
            ASSERT_TRUE(Import(importer, file)) << importer.name << ": " << ImportRefusal();
            const string stored = Read(importer.table);
            EXPECT_EQ(stored.find("\xC3"), string::npos) << importer.name;
            EXPECT_EQ(stored.find("\xEF\xBB\xBF"), string::npos) << importer.name;
            EXPECT_TRUE(stored.find("CAFF\xC8 ") != string::npos || stored.find("PLAIN ") != string::npos)
                << importer.name;
        }
        const struct {
            const char* what;
            string bytes;
            string why;
        } refused[] = {
            {"padded by bytes", byCharacters + byBytes,
             "line 2 holds " + Characters(width - 3) + " and CR LF" + Rule(width)},
            {"a character the code page lacks", importer.line("ONE") + utf8(importer.line("X"), "X", "\xC5\x81"),
             "line 2 holds the character \"\xC5\x81\" (U+0141), which the register's character set (Windows-1252) "
             "lacks"},
        };
        for (const auto& c : refused) ExpectRefused(importer, c.what, c.bytes, c.why);
    }
}

// A shop's export replacing the file just as the job reads it: the import
// stores the version it read and checked, never the file's bytes read again.
TEST_F(ImportFileTest, AFileReplacedAfterItWasReadIsNotReadAgain) {
    for (const Importer& importer : kImporters) {
        if (!importer.keepsText) continue;
        Use(importer);
        const string first = importer.line("FIRST");
        // The other version: another record, of another width where it can be.
        const string second = importer.line("SECOND") + "\n" + importer.line("THIRD");
        int calls = 0;
        SetImportFileReadHook([&](const std::filesystem::path& file) {
            ++calls;
            const std::filesystem::path next = file.parent_path() / "next.txt";
            test::WriteFile(next, second);
            std::filesystem::rename(next, file);
        });
        ASSERT_TRUE(Import(importer, first)) << importer.name << ": " << ImportRefusal();
        SetImportFileReadHook({});
        EXPECT_EQ(calls, 1) << importer.name << ": the file is read once";
        EXPECT_EQ(Read("source.txt"), second) << importer.name << ": the file was replaced";
        const string table = Read(importer.table);
        EXPECT_NE(table.find("FIRST"), string::npos) << importer.name;
        EXPECT_EQ(table.find("SECOND"), string::npos) << importer.name;
        EXPECT_EQ(table.find("THIRD"), string::npos) << importer.name;
    }
}

}  // namespace
}  // namespace corvadet::import_file_test

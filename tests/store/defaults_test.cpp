/*
 * Checks the default table files written for a register folder. A test selects a register model,
 * adjusts the global counts and switches that the creators read, runs one or more creators and
 * compares the resulting files byte for byte as fixed-length records ending in CR LF. Two tests
 * cover whole folders for two model families; the others cover sample data, existing files, failed
 * writes and the widening of older operator records, where the previous contents must survive a
 * failure.
 */
#include "store/defaults.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "core/text.h"
#include "store/create_clienti.h"
#include "store/store_fixture.h"

namespace corvadet {
namespace {

using test::StoreTest;

const std::string kCrLfText = "\r\n";
std::string Blanks(std::size_t n) { return std::string(n, ' '); }
std::string Zeros(std::size_t n) { return std::string(n, '0'); }

// Record n of a file of fixed-length records.
std::string RecordOf(const std::string& file, std::size_t length, std::size_t n) {
    // n counts from 1, so record 2 of 89 bytes starts at byte 89. substr throws when the start
    // lies past the end of the text, which is why the long tables have their size asserted before
    // records are picked.
    return file.substr((n - 1) * length, length);
}

class DefaultsTest : public StoreTest {
protected:
    void WriteLanguage() {
        // Section 18 supplies the payment names: the first five entries name payments 1 to 5 and
        // bancomat names payment 40. CreateModPag finds the file through gLangFile, so it must be
        // set before the creators run.
        Write("Testi.eng",
              "[18]\r\ncash=Cash\r\ncheque=Cheque\r\ncredit=Credit\r\nccard=Credit card\r\n"
              "ticket=Ticket\r\nbancomat=Debit card\r\n");
        gLangFile = dir / "Testi.eng";
    }
};

// Every creator, in the order the register-folder loading calls them.
void CreateEveryTable() {
    CreateReparti();
    CreateRepFid();
    CreateSubFid();
    CreateCirCli();
    CreatePLU();
    CreateOfferte();
    CreateDirPLU();
    CreateModPag();
    CreateTicketAmount();
    CreateRResto();
    CreateValute();
    CreateScoMag();
    CreateBollini();
    CreateOperatori();
    CreateCamerieri();
    CreateClienti();
    CreateClientG();
    CreatePrezPeso();
    CreateGrpRep();
    CreateGrpSta();
    CreateIconText();
    CreateFunMul();
}

TEST_F(DefaultsTest, NewVekFolderGetsEveryTable) {
    SelectModel(test::kVekNexa);
    WriteLanguage();
    CreateEveryTable();

    const std::string reparti = Read("Reparti.txt");
    // 250 departments of 89 bytes. In each one only the four-digit number at the start differs, so
    // the first and the last record show both the numbering and the count.
    ASSERT_EQ(reparti.size(), 22250u);
    auto dept = [](const std::string& number) {
        return number + Blanks(30) + "31 " + "0  " + "00000000" + "00000000" + "00000000" + "5" + "00" + "0000" +
               "00" + "001" + "000" + "00000000" + kCrLfText;
    };
    EXPECT_EQ(RecordOf(reparti, 89, 1), dept("0001"));
    EXPECT_EQ(RecordOf(reparti, 89, 250), dept("0250"));

    EXPECT_EQ(RecordOf(Read("RepFid.txt"), 156, 7), "0007" + Zeros(150) + kCrLfText);
    EXPECT_EQ(Read("SubFid.txt"), Zeros(150) + kCrLfText);
    const std::string cirCli = Read("CirCli.txt");
    ASSERT_EQ(cirCli.size(), 120u);
    EXPECT_EQ(RecordOf(cirCli, 12, 10), "1000000000\r\n");

    // Items, offers and customers have no default records: unless sample data is asked for, their
    // files are created empty.
    EXPECT_EQ(Read("PLU.txt"), "");
    EXPECT_EQ(Read("Offerte.txt"), "");
    EXPECT_EQ(Read("Clienti.txt"), "");

    const std::string dirPlu = Read("DirPLU.txt");
    ASSERT_EQ(dirPlu.size(), 250u * 18);
    EXPECT_EQ(RecordOf(dirPlu, 18, 1), Blanks(13) + "1  " + kCrLfText);
    EXPECT_EQ(RecordOf(dirPlu, 18, 250), Blanks(13) + "250" + kCrLfText);

    const std::string modPag = Read("ModPag.txt");
    ASSERT_EQ(modPag.size(), 40u * 57);
    // 2 + 30 + 3 + 8 + 8 + 4 + 2 = 57 bytes. The name must not exceed 30 characters, since the
    // padding is an unsigned difference.
    auto pay = [](const std::string& number, const std::string& name, const std::string& flags) {
        return number + name + Blanks(30 - name.size()) + flags + "0       " + "0       " + "0   " + kCrLfText;
    };
    EXPECT_EQ(RecordOf(modPag, 57, 1), pay("01", "Cash", "008"));
    EXPECT_EQ(RecordOf(modPag, 57, 2), pay("02", "Cheque", "008"));
    EXPECT_EQ(RecordOf(modPag, 57, 3), pay("03", "Credit", "024"));
    EXPECT_EQ(RecordOf(modPag, 57, 4), pay("04", "Credit card", "008"));
    EXPECT_EQ(RecordOf(modPag, 57, 5), pay("05", "Ticket", "136"));
    // From payment 6 on the names repeat the ticket text with the payment number less 5: 6 gives
    // Ticket1 and 39 gives Ticket34. Payment 40 breaks the series with its own name.
    EXPECT_EQ(RecordOf(modPag, 57, 6), pay("06", "Ticket1", "008"));
    EXPECT_EQ(RecordOf(modPag, 57, 39), pay("39", "Ticket34", "008"));
    EXPECT_EQ(RecordOf(modPag, 57, 40), pay("40", "Debit card", "008"));

    const std::string tickets = Read("TicketAmount.txt");
    // 34 groups of 15 rows. Record n starts with group (n - 1) / 15 + 1 and row (n - 1) % 15 + 1,
    // two digits each: record 16 gives 02 and 01, record 510 gives 34 and 15.
    ASSERT_EQ(tickets.size(), 510u * 15);
    EXPECT_EQ(RecordOf(tickets, 15, 1), "0101000000000\r\n");
    EXPECT_EQ(RecordOf(tickets, 15, 16), "0201000000000\r\n");
    EXPECT_EQ(RecordOf(tickets, 15, 510), "3415000000000\r\n");

    EXPECT_EQ(Read("RResto.txt").substr(0, 12), "1000\r\n2000\r\n");
    EXPECT_EQ(Read("RResto.txt").size(), 8u * 6);
    // Only the first row has a rate other than zero on this model; the older family below expects
    // zeros in all four.
    EXPECT_EQ(Read("Valute.txt"), "1001936,270000000" + Blanks(8) + kCrLfText +  //
                                      "2000000,000000000" + Blanks(8) + kCrLfText +
                                      "3000000,000000000" + Blanks(8) + kCrLfText +
                                      "4000000,000000000" + Blanks(8) + kCrLfText);

    const std::string scoMag = Read("ScoMag.txt");
    ASSERT_EQ(scoMag.size(), 20u * 53);
    auto discount = [](const std::string& number, const std::string& type) {
        return number + type + Zeros(16) + Blanks(30) + kCrLfText;
    };
    // Types of records 1 to 9; from 10 on the type stays 000, which record 20 samples. The field
    // is three characters wide, so 80 carries a trailing blank and not a leading zero.
    const char* types[] = {"016", "048", "144", "176", "80 ", "112", "208", "240", "000"};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(RecordOf(scoMag, 53, n), discount(Format(n, "00"), types[n - 1])) << n;
    EXPECT_EQ(RecordOf(scoMag, 53, 20), discount("20", "000"));

    EXPECT_EQ(RecordOf(Read("Bollini.txt"), 40, 4), "40" + Zeros(36) + kCrLfText);

    const std::string ope = Read("Operatori.txt");
    ASSERT_EQ(ope.size(), 20u * 58);
    // Two digits of number, three of code and three more, all zero after the number on this model.
    // Operator 1 differs from the rest in the third of its six three-digit flags, 060 instead of
    // 000.
    EXPECT_EQ(RecordOf(ope, 58, 1), "01000000" + Blanks(30) + "015255060000000000" + kCrLfText);
    EXPECT_EQ(RecordOf(ope, 58, 2), "02000000" + Blanks(30) + "015255000000000000" + kCrLfText);

    for (const char* file : {"Camerieri.txt", "GrpRep.txt", "GrpSta.txt"})
        EXPECT_EQ(RecordOf(Read(file), 34, 1), "01" + Blanks(30) + kCrLfText) << file;
    EXPECT_EQ(Read("Camerieri.txt").size(), 20u * 34);
    EXPECT_EQ(Read("GrpRep.txt").size(), 12u * 34);
    EXPECT_EQ(Read("GrpSta.txt").size(), 19u * 34);

    const std::string groups = Read("ClientG.txt");
    // 255 rows match the highest code the client group manager accepts, as it refuses 256.
    ASSERT_EQ(groups.size(), 255u * 26);
    EXPECT_EQ(RecordOf(groups, 26, 1), "001" + Blanks(21) + kCrLfText);
    EXPECT_EQ(RecordOf(groups, 26, 255), "255" + Blanks(21) + kCrLfText);

    EXPECT_EQ(Read("PrezPeso.txt").substr(0, 12), "0100000000\r\n");
    EXPECT_EQ(Read("PrezPeso.txt").size(), 11u * 12);

    const std::string icons = Read("IconText.txt");
    ASSERT_EQ(icons.size(), 10u * 106);
    EXPECT_EQ(RecordOf(icons, 106, 1), "1 " + Blanks(102) + kCrLfText);
    EXPECT_EQ(RecordOf(icons, 106, 10), "10" + Blanks(102) + kCrLfText);

    const std::string funMul = Read("FunMul.txt");
    ASSERT_EQ(funMul.size(), 250u * 320);
    std::string steps;
    // 60 steps of a two-digit number and 000 make 300 bytes; with the 18-byte head and CR LF that
    // gives the record length of 320.
    for (int j = 1; j <= 60; ++j) steps += Format(j, "00") + "000";
    EXPECT_EQ(RecordOf(funMul, 320, 1), "001" + std::string("100001      ") + "000" + steps + kCrLfText);
    EXPECT_EQ(RecordOf(funMul, 320, 250).substr(0, 18), "250100250      000");
}

// A record of a table file, written out by hand.
struct ExpectedRecord {
    // Counts from 1, as RecordOf expects.
    std::size_t n;
    std::string bytes;
};

// A table file of `count` records of `length` bytes and some of its records.
struct ExpectedTable {
    std::string file;
    std::size_t length;
    // 0 stands for a file that must exist and be empty; the record length then has no effect on
    // the check.
    std::size_t count;
    std::vector<ExpectedRecord> records;
};

TEST_F(DefaultsTest, NewOlderFamilyFolderGetsEveryTable) {
    SelectModel(test::kTaluri80);
    // An older release on the register: six icon messages.
    ConfigLevel::Instance().SetCashVersion(gnCassaAttiva, "R022002");
    WriteLanguage();
    CreateEveryTable();

    auto dept = [](const std::string& number) {
        return number + Blanks(30) + "31 " + "0  " + Zeros(24) + "5" + "00" + "0000" + "00" + "001" + "000" +
               "00000000" + kCrLfText;
    };
    auto loyalty = [](const std::string& number) { return number + Zeros(150) + kCrLfText; };
    auto key = [](const std::string& number) { return Blanks(13) + number + kCrLfText; };
    auto pay = [](const std::string& number, const std::string& name, const std::string& flags) {
        return number + name + Blanks(30 - name.size()) + flags + "0       " + "0       " + "0   " + kCrLfText;
    };
    const std::string zeroRate = "000000,00000000" + std::string("0") + Blanks(8) + kCrLfText;
    auto discount = [](const std::string& numberAndType) { return numberAndType + Zeros(16) + Blanks(30) + kCrLfText; };
    auto stamp = [](const std::string& number) { return number + "0" + Zeros(36) + kCrLfText; };
    // The older family numbers its operators' codes and gives operator 1 no third flag.
    auto op = [](const std::string& numberAndCode) {
        return numberAndCode + "000" + Blanks(30) + "015255000000000000" + kCrLfText;
    };
    auto named = [](const std::string& number) { return number + Blanks(30) + kCrLfText; };
    auto group = [](const std::string& code) { return code + Blanks(21) + kCrLfText; };
    auto icon = [](const std::string& number) { return number + Blanks(102) + kCrLfText; };
    std::string steps;
    for (int j = 1; j <= 60; ++j) steps += Format(j, "00") + "000";
    auto macro = [&steps](const std::string& head) { return head + steps + kCrLfText; };

    // Expected values are spelled out instead of being computed by the code under test. Long
    // tables are sampled at the start, in the middle and at the end, which catches a wrong step in
    // the numbering as well as a wrong count.
    const ExpectedTable tables[] = {
        {"Reparti.txt", 89, 250, {{1, dept("0001")}, {125, dept("0125")}, {250, dept("0250")}}},
        {"RepFid.txt", 156, 250, {{1, loyalty("0001")}, {125, loyalty("0125")}, {250, loyalty("0250")}}},
        {"SubFid.txt", 152, 1, {{1, Zeros(150) + kCrLfText}}},
        {"CirCli.txt", 12, 10, {{1, "0100000000\r\n"}, {5, "0500000000\r\n"}, {10, "1000000000\r\n"}}},
        {"PLU.txt", 89, 0, {}},
        {"Offerte.txt", 89, 0, {}},
        {"Clienti.txt", 90, 0, {}},
        {"DirPLU.txt", 18, 250, {{1, key("1  ")}, {125, key("125")}, {250, key("250")}}},
        {"ModPag.txt",
         57,
         40,
         {{1, pay("01", "Cash", "008")},
          {3, pay("03", "Credit", "024")},
          {5, pay("05", "Ticket", "136")},
          {20, pay("20", "Ticket15", "008")},
          {40, pay("40", "Debit card", "008")}}},
        {"TicketAmount.txt",
         15,
         510,
         {{1, "0101000000000\r\n"}, {255, "1715000000000\r\n"}, {510, "3415000000000\r\n"}}},
        {"RResto.txt", 6, 8, {{1, "1000\r\n"}, {4, "4000\r\n"}, {8, "8000\r\n"}}},
        {"Valute.txt", 27, 4, {{1, "1" + zeroRate}, {2, "2" + zeroRate}, {3, "3" + zeroRate}, {4, "4" + zeroRate}}},
        {"ScoMag.txt",
         53,
         20,
         {{1, discount("01016")},
          {2, discount("02048")},
          {3, discount("03144")},
          {4, discount("04176")},
          {5, discount("05000")},
          {6, discount("06000")},
          {7, discount("07000")},
          {8, discount("08000")},
          {9, discount("09000")},
          {20, discount("20000")}}},
        {"Bollini.txt", 40, 4, {{1, stamp("1")}, {2, stamp("2")}, {4, stamp("4")}}},
        {"Operatori.txt", 58, 20, {{1, op("01001")}, {2, op("02002")}, {10, op("10010")}, {20, op("20020")}}},
        {"Camerieri.txt", 34, 20, {{1, named("01")}, {10, named("10")}, {20, named("20")}}},
        {"ClientG.txt", 26, 255, {{1, group("001")}, {128, group("128")}, {255, group("255")}}},
        {"PrezPeso.txt", 12, 11, {{1, "0100000000\r\n"}, {6, "0600000000\r\n"}, {11, "1100000000\r\n"}}},
        {"GrpRep.txt", 34, 12, {{1, named("01")}, {6, named("06")}, {12, named("12")}}},
        {"GrpSta.txt", 34, 19, {{1, named("01")}, {10, named("10")}, {19, named("19")}}},
        {"IconText.txt", 106, 6, {{1, icon("1 ")}, {3, icon("3 ")}, {6, icon("6 ")}}},
        {"FunMul.txt",
         320,
         250,
         {{1, macro("001100001      000")}, {125, macro("125100125      000")}, {250, macro("250100250      000")}}},
    };
    for (const ExpectedTable& table : tables) {
        SCOPED_TRACE(table.file);
        EXPECT_TRUE(std::filesystem::exists(dir / table.file));
        const std::string content = Read(table.file);
        // A wrong size would misplace the records and could make RecordOf throw. Recording the
        // failure and moving on, where an ASSERT would leave the test, lets the remaining tables
        // still be checked.
        if (content.size() != table.length * table.count) {
            ADD_FAILURE() << "size " << content.size() << ", expected " << table.length * table.count;
            continue;
        }
        for (const ExpectedRecord& record : table.records)
            EXPECT_EQ(RecordOf(content, table.length, record.n), record.bytes) << "record " << record.n;
    }
}

TEST_F(DefaultsTest, DiscountTypesOfTheModelSet) {
    SelectModel(test::kVekIsko);
    gnNumScoMag = 9;
    CreateScoMag();
    const std::string scoMag = Read("ScoMag.txt");
    // This model differs from the Nexa list in records 1 and 3 only: 024 for 016 and 152 for 144.
    const char* types[] = {"024", "048", "152", "176", "80 ", "112", "208", "240", "000"};
    // Skips the two-digit number and takes the three characters of the type.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(RecordOf(scoMag, 53, n).substr(2, 3), types[n - 1]) << n;
}

TEST_F(DefaultsTest, PaymentNamesBeyondForty) {
    SelectModel(test::kVekNexa);
    WriteLanguage();
    gnNumModPag = 45;
    CreateModPag();
    const std::string modPag = Read("ModPag.txt");
    // The series goes on past payment 40 with the same offset of 5, so 41 is Ticket36 and 45 is
    // Ticket40; Ticket35 never appears because 40 has its own name.
    EXPECT_EQ(RecordOf(modPag, 57, 41).substr(0, 12), "41Ticket36  ");
    EXPECT_EQ(RecordOf(modPag, 57, 45).substr(0, 12), "45Ticket40  ");
    // Without a language file the names are blank.
    gLangFile.clear();
    // The second run writes over the names already in the file, so they end up blank rather than
    // being kept.
    CreateModPag();
    EXPECT_EQ(RecordOf(Read("ModPag.txt"), 57, 1).substr(0, 32), "01" + Blanks(30));
}

TEST_F(DefaultsTest, SampleItemsAndOffers) {
    SelectModel(test::kVekNexa);
    gbFillSample = true;
    // Sets the number of sample items; the 50 offers do not follow it.
    glNumPLU = 12;
    CreatePLU();
    CreateOfferte();
    const std::string plu = Read("PLU.txt");
    ASSERT_EQ(plu.size(), 12u * 89);
    // 89 bytes, with the code right-aligned in 13 columns and the description left-aligned in 30.
    // The price is passed in as its nine digits, so the expected value does not depend on how the
    // creator works it out.
    auto item = [](const std::string& code, const std::string& price, const std::string& desc) {
        return Blanks(13 - code.size()) + code + price + "001" + desc + Blanks(30 - desc.size()) + "0000" + "00000" +
               "000000000" + "9" + "000" + "00000" + "00000" + kCrLfText;
    };
    EXPECT_EQ(RecordOf(plu, 89, 1), item("1", "000000110", "Desc. 1"));
    EXPECT_EQ(RecordOf(plu, 89, 12), item("12", "000001120", "Desc. 12"));
    const std::string offers = Read("Offerte.txt");
    ASSERT_EQ(offers.size(), 50u * 89);
    // An offer shares the 89-byte layout of an item. Its 13-column code is a blank, eight nines
    // and a four-digit offer number, so offer 50 ends in 0050.
    EXPECT_EQ(RecordOf(offers, 89, 1), " 999999990001" + Zeros(9) + "001" + "Offerta 1" + Blanks(21) + "0000" +
                                           "00003" + Zeros(9) + "9" + "000" + "00000" + "00000" + kCrLfText);
    EXPECT_EQ(RecordOf(offers, 89, 50).substr(0, 13), " 999999990050");

    // Without sample data an existing file is left as it is.
    gbFillSample = false;
    Write("PLU.txt", "keep");
    CreatePLU();
    EXPECT_EQ(Read("PLU.txt"), "keep");
}

TEST_F(DefaultsTest, CreatorKeepsRecordsBeyondItsCount) {
    SelectModel(test::kVekNexa);
    std::string thirty;
    // Builds 30 records of the right length, 2 + 54 + 2 = 58 bytes, filled with x so that an
    // overwritten record can be told from a kept one.
    for (int n = 1; n <= 30; ++n) thirty += Format(n, "00") + std::string(54, 'x') + kCrLfText;
    Write("Operatori.txt", thirty);
    CreateOperatori();
    const std::string ope = Read("Operatori.txt");
    ASSERT_EQ(ope.size(), 30u * 58);
    EXPECT_EQ(RecordOf(ope, 58, 20), "20000000" + Blanks(30) + "015255000000000000" + kCrLfText);
    // The 20 default operators replace the first 1160 bytes; records 21 to 30 must come through
    // unchanged, so the creator may not cut the file down to its own count.
    EXPECT_EQ(ope.substr(20 * 58), thirty.substr(20 * 58));
}

TEST_F(DefaultsTest, FailedWriteLeavesTheOldTableWhole) {
    SelectModel(test::kVekNexa);
    const std::string old = "0001" + std::string(83, 'x') + kCrLfText;
    Write("Reparti.txt", old);
    // Room for a few records but not for 250 departments.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limit;
    // 1000 bytes hold 11 whole records of 89, far short of the 22250 that the full table needs.
    // With SIGXFSZ ignored the write returns an error instead of ending the process.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CreateReparti();
    // Limit and signal handler are put back before any check, since they apply to the whole
    // process and would affect later tests.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(Read("Reparti.txt"), old);
    std::size_t files = 0;
    // Any work file left by the failed write would be counted here and reported by name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "Reparti.txt");
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(DefaultsTest, MissingFolderFailsSilently) {
    SelectModel(test::kVekNexa);
    // Messages are switched on so that the empty box list proves the creators themselves stay
    // quiet, not that a batch run hid them. The missing folder must not be created as a side
    // effect.
    gbInteractive = true;
    gCassaDir = dir / "missing";
    CreateReparti();
    CreatePLU();
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_TRUE(ui.boxes.empty());
}

// A 57-byte operator record: number 2, code 2, P320S 3, name 30, six flag bytes, CR LF.
std::string OldOperator(const std::string& number, const std::string& code) {
    return number + code + "000" + "Anna" + Blanks(26) + "015255000000000000" + kCrLfText;
}

TEST_F(DefaultsTest, ConvertOperatoriWidensGenuineOldRecords) {
    // The conversion writes only this many operators: the input has three, and the third is found
    // afterwards only in OpeTmp.txt, which keeps the old bytes in full.
    gnNumOperatori = 2;
    const std::string old = OldOperator("01", "07") + OldOperator("02", "12") + OldOperator("03", "13");
    ASSERT_EQ(old.size(), 3u * 57);
    Write("Operatori.txt", old);
    EXPECT_TRUE(ConvertOperatori());
    EXPECT_EQ(Read("OpeTmp.txt"), old);
    // Each record grows from 57 to 58 bytes because the code goes from two digits to three: number
    // 01 and code 07, 0107, become 01007. What follows the code is carried over.
    EXPECT_EQ(Read("Operatori.txt"), "01007000Anna" + Blanks(26) + "015255000000000000" + kCrLfText +
                                         "02012000Anna" + Blanks(26) + "015255000000000000" + kCrLfText);
    // Now current: nothing more to do.
    const std::string current = Read("Operatori.txt");
    // The file now has 116 bytes, two records of 58, and is recognised as current: the call
    // succeeds and changes nothing.
    EXPECT_TRUE(ConvertOperatori());
    EXPECT_EQ(Read("Operatori.txt"), current);
}

TEST_F(DefaultsTest, ConvertOperatoriLeavesOtherShapesAlone) {
    gbInteractive = true;
    // Two well-formed records of 50 bytes, a length that is neither the old 57 nor the current 58.
    // The refusal has to come without the OpeTmp.txt copy being left in the folder.
    const std::string fifty = std::string(48, 'a') + kCrLfText + std::string(48, 'b') + kCrLfText;
    Write("Operatori.txt", fifty);
    EXPECT_FALSE(ConvertOperatori());
    EXPECT_EQ(Read("Operatori.txt"), fifty);
    EXPECT_FALSE(std::filesystem::exists(dir / "OpeTmp.txt"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "ConvertOperatori - Bad record length");

    // One old record and a stray byte make 58 bytes, exactly the size of one current record. Size
    // alone would take it for a converted file, so the place of the CR LF has to count as well:
    // here it ends at byte 57, with the stray 0 after it.
    const std::string torn = OldOperator("01", "07") + "0";
    Write("Operatori.txt", torn);
    EXPECT_FALSE(ConvertOperatori());
    EXPECT_EQ(Read("Operatori.txt"), torn);
}

}  // namespace
}  // namespace corvadet

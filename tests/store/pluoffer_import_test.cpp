// Importing external PLU and offer files into the sorted PLU.txt and Offerte.txt.
#include "store/pluoffer_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/cliente_testing.h"
#include "store/import_fixture.h"
#include "store/import_refusal.h"
#include "store/pluoffer.h"

namespace corvadet {
namespace {

using std::string;
using test::L;
using test::R;
using test::Join;
using test::Lines;
using test::Shown;

// A PLU record with its code field as given (13 bytes): A 9, B 3, C 30, D 4, E 5,
// F 9, G 1, H 3, Ea 5, Eb 5, then the line end.
string RawItem(const string& code13, const string& desc, const string& dept = "001", const string& g = "1",
               const string& end = "\r\n") {
    return code13 + "000000100" + dept + L(desc, 30) + "0000" + "00000" + "000000000" + g + "000" + "00000" +
           "00000" + end;
}

string Item(const string& code, const string& desc, const string& dept = "001") {
    return RawItem(R(code, 13), desc, dept);
}

// An offer: "99999999" and the four-digit number, right-aligned in the code field.
string Offer(const string& number, const string& desc, const string& g = "9", const string& end = "\r\n") {
    return RawItem(R("99999999" + number, 13), desc, "001", g, end);
}

class PLUImportTest : public test::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        SelectModel(test::kTaluri80);
        gCassaConf.gnP211 = 13;
        gCassaConf.gnP210 = 0;
    }
    bool Import(const Lines& recs) {
        Write("source.txt", Join(recs));
        return SortPLU(dir / "source.txt", dir / "PLU.txt");
    }
    // Every code is found by the search, at its place in the file.
    void ExpectFound(const Lines& codes) {
        ASSERT_TRUE(GetPLUNum());
        PLURec rec;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            EXPECT_TRUE(GetPLU(codes[i], rec)) << codes[i];
            EXPECT_EQ(glPosPLU, static_cast<int>(i + 1)) << codes[i];
        }
    }
};

// Lines 1 to 6 of the source of the main import.
const Lines kSource = {
    Item("30", "Milk"),
    Item("10", "Bread:white;big"),  // dropped: line 5 has the same code
    Item("20", "Jam", "000"),       // department 0: rejected with code 06
    Item("25", "Tea:green"),        // stored with the ":" blanked
    Item("10", "Bread"),
    Item("9", "Salt"),
};

TEST_F(PLUImportTest, SortsListsAndKeepsTheLastOfEachCode) {
    ASSERT_TRUE(Import(kSource));
    EXPECT_EQ(Read("PLU.txt"), Item("9", "Salt") + Item("10", "Bread") + Item("25", "Tea green") + Item("30", "Milk"));
    EXPECT_EQ(ListLines("PLUErr.txt"), (Lines{"E <06> " + Shown(kSource[2]) + " line 3",
                                              "D -    " + Shown(kSource[1]) + " line 2",
                                              "W -    " + Shown(kSource[3]) + " line 4"}));
    EXPECT_EQ(glNumRecPLU, 4);
    EXPECT_EQ(LoggedCodes(), Lines{"009"});  // a batch run: records were listed
    EXPECT_TRUE(host.boxes.empty());
    ExpectFound({"9", "10", "25", "30"});
    PLURec rec;
    EXPECT_FALSE(GetPLU("20", rec));
}

TEST_F(PLUImportTest, InteractiveRunOffersTheListByItsExactName) {
    gbInteractive = true;
    host.reply = kMbResYes;
    ASSERT_TRUE(Import(kSource));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "PLU file-some items were rejected, changed or dropped; show the list PLUErr.txt?");
    EXPECT_EQ(host.boxes[0].style, kMbYesNo);
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{dir / "PLUErr.txt"});
    EXPECT_TRUE(LoggedCodes().empty());
    EXPECT_EQ(host.statusHistory.front(), "Importing the PLU file - in progress");

    host.reply = kMbResNo;
    ASSERT_TRUE(Import(kSource));
    EXPECT_EQ(opened.size(), 1u);  // No: nothing more opened
}

TEST_F(PLUImportTest, TheListIsRecreatedByARunThatListsAndLeftAloneByOneThatDoesNot) {
    Write("PLUErr.txt", "an older list\r\n");
    ASSERT_TRUE(Import({Item("1", "One")}));
    EXPECT_EQ(Read("PLUErr.txt"), "an older list\r\n");
    EXPECT_TRUE(LoggedCodes().empty());
    ASSERT_TRUE(Import({Item("1", "One"), Item("1", "One again")}));
    EXPECT_EQ(ListLines("PLUErr.txt"), Lines{"D -    " + Shown(Item("1", "One")) + " line 1"});
}

TEST_F(PLUImportTest, NumericCodesAreStoredRightAlignedWhereTheSearchLooks) {
    // A left-aligned code would sort after every right-aligned one and never be found.
    ASSERT_TRUE(Import({Item("100", "a"), Item("9", "b"), RawItem(L("4711", 13), "c"), Item("10", "d"),
                        RawItem(L("10", 13), "e")}));
    EXPECT_EQ(Read("PLU.txt"), Item("9", "b") + Item("10", "e") + Item("100", "a") + Item("4711", "c"));
    EXPECT_EQ(ListLines("PLUErr.txt"), Lines{"D -    " + Shown(Item("10", "d")) + " line 4"});
    ExpectFound({"9", "10", "100", "4711"});
}

TEST_F(PLUImportTest, AlphanumericCodesSortAsUnsignedBytesWithoutTheirBlanks) {
    gCassaConf.gnP210 = 1;
    // 0xC4 is a letter of the code page: above every ASCII byte, not below as a signed char.
    const string upper = "\xC4";
    ASSERT_TRUE(Import({Item("a", "1"), Item(upper + "X", "2"), Item("AB", "3"), Item("B", "4"), Item("Z9", "5"),
                        RawItem(L("AB", 13), "6")}));
    EXPECT_EQ(Read("PLU.txt"),
              Item("AB", "6") + Item("B", "4") + Item("Z9", "5") + Item("a", "1") + Item(upper + "X", "2"));
    // Codes that differ only in their blanks are one code: the earlier is dropped.
    EXPECT_EQ(ListLines("PLUErr.txt"), Lines{"D -    " + Shown(Item("AB", "3")) + " line 3"});
    ExpectFound({"AB", "B", "Z9", "a", upper + "X"});
}

TEST_F(PLUImportTest, ASourceOfOldRecordsIsUpgradedFirst) {
    auto old = [](const string& code, const string& desc) {
        return R(code, 13) + "000000100" + "001" + L(desc, 30) + "0000" + "0000" + "000000000" + "1" + "000" + "\r\n";
    };
    const string source = old("20", "Two") + old("10", "One");
    ASSERT_EQ(source.size(), 2u * 78);
    Write("source.txt", source);
    ASSERT_TRUE(SortPLU(dir / "source.txt", dir / "PLU.txt"));
    EXPECT_EQ(Read("source.txt.bak"), source);
    EXPECT_EQ(Read("source.txt"), Item("20", "Two") + Item("10", "One"));
    EXPECT_EQ(Read("PLU.txt"), Item("10", "One") + Item("20", "Two"));
}

TEST_F(PLUImportTest, ASourceOfPartRecordsIsRefusedAndTheTableKept) {
    const string table = Item("5", "Kept");
    for (const string& source : {Item("1", "x").substr(0, 88) + "\r\n", Item("1", "x") + "partial"}) {
        Write("PLU.txt", table);
        gbInteractive = false;
        EXPECT_FALSE(Import({source}));
        EXPECT_EQ(LoggedCodes(), Lines{"008"});
        gbInteractive = true;
        EXPECT_FALSE(Import({source}));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].prompt, "PLU file-the file is missing, empty or not a whole number of records");
        EXPECT_EQ(Read("PLU.txt"), table);
        Write("errors.log", "");
        host.boxes.clear();
    }
}

TEST_F(PLUImportTest, AFailedWriteLeavesTheOldTableByteForByte) {
    const string table = Item("5", "Kept") + Item("6", "Kept too");
    Write("PLU.txt", table);
    Lines many;
    for (int i = 1; i <= 200; ++i) many.push_back(Item(std::to_string(i), "Item"));
    Write("source.txt", Join(many));
    const auto before = test::FilesIn(dir.path());
    gbInteractive = true;
    {
        test::FileSizeLimit limit(4 * 89);  // the new table cannot grow past 4 records
        EXPECT_FALSE(SortPLU(dir / "source.txt", dir / "PLU.txt"));
    }
    EXPECT_EQ(Read("PLU.txt"), table);
    EXPECT_EQ(test::FilesIn(dir.path()), before);  // no working file left behind
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "PLU file - Disk full") << "the import's words, no routine's name";
    EXPECT_EQ(glPosPLU, 1);

    gbInteractive = false;
    EXPECT_FALSE(SortPLU(dir / "missing.txt", dir / "PLU.txt"));
    EXPECT_EQ(LoggedCodes(), Lines{"008"});
    EXPECT_EQ(Read("PLU.txt"), table);
}

TEST_F(PLUImportTest, AStopStoresTheRecordsReadBeforeIt) {
    Write("PLU.txt", Item("5", "Old"));
    host.stopAt = 3;  // asked while the third record is due
    ASSERT_TRUE(Import({Item("30", "c"), Item("10", "a"), Item("20", "b")}));
    EXPECT_EQ(Read("PLU.txt"), Item("10", "a") + Item("30", "c"));
    EXPECT_TRUE(gbStopReq);
    EXPECT_EQ(gPGB.value, gPGB.min);  // the bar is back at its start
    EXPECT_FALSE(bPGBActive);
}

TEST_F(PLUImportTest, AStopBeforeTheFirstRecordLeavesTheTable) {
    const string table = Item("5", "Old");
    Write("PLU.txt", table);
    host.stopAt = 1;
    EXPECT_FALSE(Import({Item("30", "c")}));
    EXPECT_EQ(Read("PLU.txt"), table);
    EXPECT_TRUE(LoggedCodes().empty());
}

TEST_F(PLUImportTest, WithoutSortingTheSourceIsCopiedUnchecked) {
    gbSortPLU = false;
    const Lines source = {Item("30", "a:b"), Item("20", "x", "000")};
    ASSERT_TRUE(Import(source));
    EXPECT_EQ(Read("PLU.txt"), Join(source));
    EXPECT_EQ(glNumRecPLU, 2);
    EXPECT_EQ(Read("PLUErr.txt"), "");
}

// An empty file is no table of items: the folder keeps its own (which the
// register would otherwise lose), 008 says the import failed and why.
TEST_F(PLUImportTest, AnEmptySourceIsRefusedAndTheTableKept) {
    for (const bool sorted : {true, false}) {
        gbSortPLU = sorted;
        Write("PLU.txt", Item("5", "Old"));
        Write("errors.log", "");
        gbInteractive = false;
        EXPECT_FALSE(Import({}));
        EXPECT_EQ(LoggedCodes(), Lines{"008"});
        EXPECT_EQ(ImportRefusal(), "it is empty, where each line must be 87 characters and CR LF (89 bytes)");
        gbInteractive = true;
        EXPECT_FALSE(Import({}));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].prompt, "PLU file-the file is missing, empty or not a whole number of records");
        host.boxes.clear();
        EXPECT_EQ(Read("PLU.txt"), Item("5", "Old"));
        EXPECT_FALSE(std::filesystem::exists(dir / "PLUErr.txt"));
    }
    gbSortPLU = true;
}

// A folder given as the file says so, with no routine's name.
TEST_F(PLUImportTest, AFolderGivenAsTheFileIsNamedAsOne) {
    std::filesystem::create_directories(dir / "folder");
    gbInteractive = false;
    EXPECT_FALSE(SortPLU(dir / "folder", dir / "PLU.txt"));
    EXPECT_EQ(LoggedCodes(), Lines{"008"});
    EXPECT_EQ(ImportRefusal(), "it is a folder, not a file");
    gbInteractive = true;
    EXPECT_FALSE(SortOffer(dir / "folder", dir / "Offerte.txt"));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "Data transfer - it is a folder, not a file");
}

TEST_F(PLUImportTest, AnEditNeedsANewSearchAfterAnImport) {
    Write("PLU.txt", Item("10", "a") + Item("30", "c"));
    ASSERT_TRUE(GetPLUNum());
    PLURec rec;
    ASSERT_FALSE(GetPLU("20", rec));  // position 2
    // The import handles line 2 last, so the position still reads 2, in another table.
    ASSERT_TRUE(Import({Item("40", "d"), Item("50", "e")}));
    ASSERT_EQ(glPosPLU, 2);
    PLURec item(Item("20", "b"));
    EXPECT_FALSE(AddPLU(item));  // it would land between 40 and 50
    EXPECT_EQ(Read("PLU.txt"), Item("40", "d") + Item("50", "e"));
}

class OfferImportTest : public PLUImportTest {
protected:
    bool ImportOffers(const Lines& recs) {
        Write("source.txt", Join(recs));
        return SortOffer(dir / "source.txt", dir / "Offerte.txt");
    }
};

TEST_F(OfferImportTest, OffersAreValidatedSortedAndStoredWhole) {
    const Lines source = {
        Offer("0002", "Two"),
        RawItem(R("12345678", 13), "No offer"),            // E <04>
        Offer("0003", "Three", " "),                       // stored with G = "9"
        RawItem(L("999999990001", 13), "One:first"),      // left-aligned code, separator
        Offer("0004", "Four"),
        Offer("0002", "Two again"),
    };
    ASSERT_TRUE(ImportOffers(source));
    EXPECT_EQ(Read("Offerte.txt"),
              Offer("0001", "One first") + Offer("0002", "Two again") + Offer("0003", "Three") + Offer("0004", "Four"));
    EXPECT_EQ(ListLines("OfferErr.txt"), (Lines{"E <04> " + Shown(source[1]) + " line 2",
                                                "W -    " + Shown(source[3]) + " line 4",
                                                "D -    " + Shown(source[0]) + " line 1"}));
    EXPECT_EQ(LoggedCodes(), Lines{"009"});
    ASSERT_TRUE(GetOffNum());
    EXPECT_EQ(glNumRecOff, 4);
    PLURec rec;
    for (const string number : {"1", "2", "3", "4"}) EXPECT_TRUE(GetOff(number, rec)) << number;
}

TEST_F(OfferImportTest, InteractiveRunOffersOfferErrTxt) {
    gbInteractive = true;
    host.reply = kMbResYes;
    ASSERT_TRUE(ImportOffers({Offer("0001", "a"), Offer("0001", "b")}));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt,
              "Data transfer-some offers were rejected, changed or dropped; show the list OfferErr.txt?");
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{dir / "OfferErr.txt"});

    // A source that is no whole number of records: refused under the offers' own text.
    host.boxes.clear();
    const string table = Read("Offerte.txt");
    EXPECT_FALSE(ImportOffers({Offer("0005", "e") + "x"}));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "Data transfer-the file is missing, empty or not a whole number of records");
    EXPECT_EQ(Read("Offerte.txt"), table);

    // Offers are sorted whatever the PLU switch says.
    gbSortPLU = false;
    ASSERT_TRUE(ImportOffers({Offer("0002", "b"), Offer("0001", "a")}));
    EXPECT_EQ(Read("Offerte.txt"), Offer("0001", "a") + Offer("0002", "b"));
}

}  // namespace
}  // namespace corvadet

// PLU items, offers and customers loaded end to end: what the simulated
// register delivers reaches PLU.txt, Offerte.txt and Clienti.txt in the order
// the searches need; a table that cannot be stored whole changes nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/item_line.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "regsim/greeting.h"
#include "store/clientm.h"

namespace corvadet {
namespace {

using Lines = std::vector<std::string>;

// Each helper queues one load and runs the engine until it is idle. It returns true when the
// builder accepted the command and no answer is left outstanding. Reported errors do not make it
// false, so the tests check ErrorTexts() themselves.
class ItemLoadLine : public test::ItemLineTest {
protected:
    bool LoadPLU() { return CmdLoadPLU("&M1:32000") && RunAll(); }
    // The range covers the twelve-digit codes from 999999990001 to 999999990010, which the offers
    // in these tests use.
    bool LoadOffers() { return CmdLoadOfferte(1, 10, "&M999999990001:999999990010") && RunAll(); }
    bool LoadCustomers() { return CmdLoadClienti("1", "999999999999") && RunAll(); }
};

// The records as the conversion writes them, field by field at their widths.
const std::string kMilk =
    "            5000000099002Milk                          0000000000000000001000" "00000" "00000\r\n";
// The description is 30 wide: the two leading blanks sent by the register are kept and count, so
// "Bread with a very long description here" is cut after "descr". Price 150 becomes 000000150, and
// the last two fields 3 and 5 become 00003 and 00005.
const std::string kBread =
    "           20000000150001  Bread with a very long descr0000000000000000001002" "00003" "00005\r\n";
// An offer has the same widths as an item, but its last field is left-justified and filled with
// blanks: 0 is stored as "0    ", where an item has "00000".
const std::string kOffer1 =
    " 999999990001000000100001Offer one                     0000000000000000009000" "00000" "0    \r\n";
const std::string kOffer2 =
    " 999999990002000000500003Offer two                     0000000000000000009000" "00000" "5    \r\n";

TEST_F(ItemLoadLine, ItemsAndOffersMixedAndOutOfOrderOnAnExtendedRegister) {
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022050", 1));
    // Neither table arrives in order: item 20 comes before 5, and offer ...0002 before ...0001.
    // The blanks before the second code must not shift it in its 13-wide column.
    exchange_.SetTableData("08", {
        "20:150:1:  Bread with a very long description here:0:0:0:1:2:3:5:",
        "  999999990002:500:3:Offer two:0:0:0:9:0:0:5:",
        "5:99:2:Milk:0:0:0:1:0:0:0:",
        "999999990001:100:1:Offer one:0:0:0:9:0:0:0:",
    });
    ASSERT_TRUE(LoadPLU());
    EXPECT_EQ(File("PLU.txt"), kMilk + kBread);
    EXPECT_EQ(File("Offerte.txt"), kOffer1 + kOffer2);
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(ItemLoadLine, WithoutTheExtensionEaAndEbAreZeroAndAnOpenHIsZero) {
    // Model and level are those of the previous test; only the release differs, so it alone
    // decides whether the last two fields are used.
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022040", 1));
    // Pepper's line stops after the 4 with no closing colon, so that field counts as open and is
    // stored as 000. Salt's 3 is closed and becomes 003, while its two 9s are dropped and written
    // as "0    ".
    exchange_.SetTableData("08", {"8:10:1:Pepper:0:0:0:1:4", "7:10:1:Salt:0:0:0:1:3:9:9:"});
    ASSERT_TRUE(LoadPLU());
    EXPECT_EQ(File("PLU.txt"),
              "            7000000010001Salt                          0000000000000000001003" "0    " "0    \r\n"
              "            8000000010001Pepper                        0000000000000000001000" "0    " "0    \r\n");
}

TEST_F(ItemLoadLine, AnOfferRangeAfterAPLURangeLeavesPLUAlone) {
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022050", 1));
    exchange_.SetTableData("08", {"5:99:2:Milk:0:0:0:1:0:0:0:"});
    ASSERT_TRUE(LoadPLU());
    // The second delivery holds no item, so a load that rewrote both tables would lose Milk here.
    exchange_.SetTableData("08", {"999999990001:100:1:Offer one:0:0:0:9:0:0:0:"});
    ASSERT_TRUE(LoadOffers());
    EXPECT_EQ(File("PLU.txt"), kMilk);
    EXPECT_EQ(File("Offerte.txt"), kOffer1);
}

// The register still delivers the rest of an earlier read (of a job killed in
// the middle of it) when this load greets it: those records are acknowledged
// and dropped, and the load's own delivery replaces both tables whole.
TEST_F(ItemLoadLine, TheRestOfAnEarlierReadNeverBecomesTheTables) {
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022050", 1));
    exchange_.SetTableData("08", {"5:99:2:Milk:0:0:0:1:0:0:0:", "999999990001:100:1:Offer one:0:0:0:9:0:0:0:"});
    constexpr int kStale = 12;
    // Twelve items, 237 to 248, none of which the load's own table holds, so a single one kept
    // would show in PLU.txt.
    for (int n = 237; n < 237 + kStale; ++n)
        sim_->QueueFrame(regsim::OutFrame{regsim::DataBody('C', "08", "0001", "01",
                                                           std::to_string(n) + ":10:1:Stale:0:0:0:1:0:0:0:")});
    sim_->QueueFrame(regsim::OutFrame{regsim::DataBody('C', "08", "0001", "01", "999999990007:1:1:Old:0:0:0:9:0:0:0:")});
    // The leftover read has its own end marker. Taken for the end of the new load, it would
    // convert the stale records as if they were a complete table.
    sim_->QueueFrame(regsim::OutFrame{regsim::DataBody('C', "08", "ZZZZ", "ZZ", "*")});

    ASSERT_TRUE(LoadPLU());
    EXPECT_EQ(File("PLU.txt"), kMilk);
    EXPECT_EQ(File("Offerte.txt"), kOffer1);
    EXPECT_TRUE(ErrorTexts().empty());
    std::size_t acks = 0;
    // Only acknowledgements received before the first frame containing "&z" count. At least 14 are
    // due: twelve items, one offer and the end marker.
    for (const regsim::Received& r : sim_->ReceivedLog()) {
        if (r.kind == regsim::EventKind::kFrame && r.frame.body.find("&z") != std::string::npos) break;
        if (r.kind == regsim::EventKind::kAck) ++acks;
    }
    EXPECT_GE(acks, kStale + 2u) << "every earlier record was acknowledged before the load's first command";
}

TEST_F(ItemLoadLine, CustomersOutOfOrderSortedAndEachFound) {
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022000"));
    Lines lines;
    // Sorted as text these codes would run 100, 25, 30, 4, 7; the file must hold them by value, 4,
    // 7, 25, 30, 100.
    for (const char* code : {"30", "4", "100", "25", "7"})
        lines.push_back(std::string(code) + ":Name " + code + "::0:1:0:0:0:");
    exchange_.SetTableData("16", lines);
    ASSERT_TRUE(LoadCustomers());
    const std::string file = File("Clienti.txt");
    // Records are 90 bytes under this release, against the 169 of the longer ones in the next
    // test.
    ASSERT_EQ(file.size(), 5u * 90);
    ClientM customers;
    customers.CliType(1);
    customers.SetFile(Folder() / "Clienti.txt", false);
    std::int32_t at = 0;
    for (const char* code : {"4", "7", "25", "30", "100"}) {
        EXPECT_TRUE(customers.GetCli(code)) << code;
        // The record number must rise by one with each code, which proves the order in the file as
        // well as the search.
        EXPECT_EQ(customers.nCurrentRec(), ++at) << code;
        EXPECT_EQ(customers.strDesc1(), PadRight(std::string("Name ") + code, 30));
    }
}

TEST_F(ItemLoadLine, CustomersSentAndLoadedBackGiveTheSameFile) {
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022050", 1));
    std::string file;
    // The codes ascend by value because a load stores its records sorted; otherwise the final byte
    // comparison would fail.
    for (const char* code : {"3", "12", "500"})
        file += PadLeft(code, 12) + PadRight("Bianchi", 30) + PadRight("Corso 1", 30) + "0" + "1" + "002" +
                "00000250" + "001" + "004" + PadRight("Desc three", 30) + PadRight("Desc four", 30) +
                PadRight("CF99", 16) + "\r\n";
    test::WriteFile(Folder() / "Clienti.txt", file);
    ASSERT_TRUE(CmdSendClienti(1, -1));
    ASSERT_TRUE(RunAll());
    Lines sent = exchange_.Answers("70");
    ASSERT_EQ(sent.size(), 4u);
    // The last answer is the end of the send, not a customer. Lists given to SetTableData hold
    // records only.
    sent.pop_back();
    // Emptied first, so that the final comparison can only succeed through the load.
    test::WriteFile(Folder() / "Clienti.txt", "");
    exchange_.SetTableData("16", sent);
    ASSERT_TRUE(LoadCustomers());
    EXPECT_EQ(File("Clienti.txt"), file);
}

// A table that cannot be stored whole leaves every old file as it was.
TEST_F(ItemLoadLine, AFailedTableChangesNothingAndIsReported) {
    struct Case {
        const char* what;
        const char* code;
        Lines lines;
        const char* blockedStaging;  // made unwritable first
    };
    // The short line "6:1:2" stands between two good ones, so storing just the good ones would
    // also fail the test. The price 1234567890 has ten digits for a column of nine.
    const std::vector<Case> cases = {
        {"short item line", "08", {"5:99:2:Milk:0:0:0:1:0:0:0:", "6:1:2", "7:1:1:x:0:0:0:1:0:0:0:"}, nullptr},
        {"price too wide", "08", {"5:1234567890:2:Milk:0:0:0:1:0:0:0:"}, nullptr},
        {"customer without fields", "16", {"1:A::0:1:0:0:0:0:::x:", "abc"}, nullptr},
        {"unwritable staging file", "16", {"1:A::0:1:0:0:0:0:::x:"}, "C16.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022050", 1));
        const std::string plu = kBread, offers = kOffer2, customers = PadLeft("9", 12) + std::string(155, ' ') + "\r\n";
        test::WriteFile(Folder() / "PLU.txt", plu);
        test::WriteFile(Folder() / "Offerte.txt", offers);
        test::WriteFile(Folder() / "Clienti.txt", customers);
        if (c.blockedStaging != nullptr) {
            // A directory under the staging file's name cannot be opened for writing, and the
            // entry inside keeps a plain remove from clearing it away.
            std::filesystem::create_directories(Folder() / c.blockedStaging / "inside");
        }
        ui_.errors.clear();
        exchange_.SetTableData(c.code, c.lines);
        // The load is still expected to run to its end: the failure shows in the error list, not
        // in the helper's result.
        ASSERT_TRUE(std::string(c.code) == "08" ? LoadPLU() : LoadCustomers());
        EXPECT_EQ(File("PLU.txt"), plu);
        EXPECT_EQ(File("Offerte.txt"), offers);
        EXPECT_EQ(File("Clienti.txt"), customers);
        // One report for each failed load, however many lines came with it; the list is cleared
        // before every case.
        EXPECT_EQ(ErrorTexts().size(), 1u);
        std::filesystem::remove_all(Folder() / "C16.txt");
    }
}

// A table end with no data part is a whole delivery of no item: it replaces
// PLU.txt, never with the stale staging file's lines, and keeps Offerte.txt;
// an offer read that brings nothing empties Offerte.txt and keeps PLU.txt.
TEST_F(ItemLoadLine, AnEndWithNoDataPartConvertsNothingStale) {
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022050", 1));
    test::WriteFile(Folder() / "PLU.txt", kBread);
    test::WriteFile(Folder() / "Offerte.txt", kOffer2);
    // Were this leftover line converted, Milk would appear in PLU.txt in place of an empty table.
    test::WriteFile(Folder() / "C08.txt", "5:99:2:Milk:0:0:0:1:0:0:0:\r\n");
    test::WriteFile(Folder() / "C16.txt", "1:A:::0:1:0:0:0:\r\n");
    test::WriteFile(Folder() / "Clienti.txt", PadLeft("9", 12) + std::string(155, ' ') + "\r\n");
    exchange_.SetTableData("08", {});
    exchange_.SetTableData("16", {});
    ASSERT_TRUE(LoadPLU());
    ASSERT_TRUE(LoadCustomers());
    EXPECT_EQ(File("PLU.txt"), "") << "the register holds no item";
    EXPECT_EQ(File("Offerte.txt"), kOffer2);
    EXPECT_EQ(File("C08.txt"), "");
    EXPECT_EQ(File("Clienti.txt"), "") << "an empty customer list";

    // Put back because the item load above emptied it; only with contents can the offer load be
    // seen to leave it alone.
    test::WriteFile(Folder() / "PLU.txt", kBread);
    ASSERT_TRUE(LoadOffers());
    EXPECT_EQ(File("PLU.txt"), kBread);
    EXPECT_EQ(File("Offerte.txt"), "") << "the register holds no offer";
    // The table is emptied, not deleted.
    EXPECT_TRUE(std::filesystem::exists(Folder() / "Offerte.txt"));
}

}  // namespace
}  // namespace corvadet

// PLU items, offers and customers sent end to end: what the simulated register
// receives for each record it asks for, the records that fail their check
// listed instead, and the customer answers of every record version.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/item_line.h"
#include "link/cmdsend.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;
using test::Item;

// Writes a file of records into the register's folder, queues the send and lets the simulated
// register ask until it gets "*"; the answers gathered under the request code are then compared
// whole. StartItems comes first because the model, release and level shape the answers, then the
// file, the Cmd call and RunAll. Items and offers that fail their check never reach the line: they
// end up in a list file in the same folder, with one message for the operator.
class ItemSendLine : public test::ItemLineTest {};

// Item 2 is listed for its department 999, and item 30 then follows item 1 directly. Item 1 names
// no department and goes out with 1. Release R022050 gets one more field, the final ":0".
TEST_F(ItemSendLine, PLUItemsCheckedWithTheRejectListedAndFieldsByRelease) {
    const std::vector<Item> items = {
        {.code = "1", .a = "150", .c = "Apple: pie and cream, fresh"},
        {.code = "2", .a = "10", .b = "999", .c = "Bad department"},
        {.code = "30", .a = "2500", .b = "12", .c = "Bread"},
    };
    struct Case {
        std::string release;
        Answers answers;
    };
    const std::vector<Case> cases = {
        {"R022050", {"1:150:1:Apple  pie a:0:0:0:1:0", "30:2500:12:Bread:0:0:0:1:0", "*"}},
        {"R022040", {"1:150:1:Apple  pie a:0:0:0:1", "30:2500:12:Bread:0:0:0:1", "*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        ASSERT_NO_FATAL_FAILURE(StartItems(107, c.release));
        test::WriteFile(Folder() / "PLU.txt", test::Records(items));
        // ErrorTexts must hold a single message in each pass, so those of the pass before are
        // dropped.
        ui_.errors.clear();
        ASSERT_TRUE(CmdSendPLU(1, -1));
        // Set before RunAll, during which the register asks. At 12 the first description goes out
        // as "Apple  pie a": its colon, which would split the field, is blanked and the text cut
        // to 12 characters.
        gCassaConf.gnP211 = 12;
        gCassaConf.gnP212 = 12;
        ASSERT_TRUE(RunAll());
        EXPECT_EQ(exchange_.Answers("81"), c.answers);
        EXPECT_EQ(File("PLUTxErr.txt"), "E <06> " + items[1].Record().substr(0, 87) + "\r\n");
        EXPECT_EQ(ErrorTexts(), Answers{"PLU file-some items were not sent; see the list PLUTxErr.txt"});
    }
}

// The offer with department 0 is the one listed. The eighth field is 9 where a PLU item has 1.
TEST_F(ItemSendLine, OffersCheckedLikewise) {
    const std::vector<Item> offers = {
        {.code = "999999990001", .a = "500", .c = "Two for one"},
        {.code = "999999990002", .b = "0", .c = "No department"},
        {.code = "999999990003", .a = "100", .b = "2", .c = "Promo"},
    };
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022050"));
    test::WriteFile(Folder() / "Offerte.txt", test::Records(offers));
    ASSERT_TRUE(CmdSendOfferte(1, -1));
    gCassaConf.gnP212 = 20;
    ASSERT_TRUE(RunAll());
    EXPECT_EQ(exchange_.Answers("84"),
              (Answers{"999999990001:500:1:Two for one:0:0:0:9:0", "999999990003:100:2:Promo:0:0:0:9:0", "*"}));
    EXPECT_EQ(File("OfferTxErr.txt"), "E <06> " + offers[1].Record().substr(0, 87) + "\r\n");
    EXPECT_EQ(ErrorTexts(), Answers{"Sending the offers-some offers were not sent; see the list OfferTxErr.txt"});
}

TEST_F(ItemSendLine, AnEmptyFileAnswersTheEndAndLeavesNoOldRejectList) {
    ASSERT_NO_FATAL_FAILURE(StartItems(107, "R022050"));
    test::WriteFile(Folder() / "PLU.txt", "");
    // Planted so that its absence afterwards proves the send removes an old list even when it has
    // no reject of its own.
    test::WriteFile(Folder() / "PLUTxErr.txt", "E <06> an earlier run\r\n");
    ASSERT_TRUE(CmdSendPLU(1, -1));
    ASSERT_TRUE(RunAll());
    EXPECT_EQ(exchange_.Answers("81"), Answers{"*"});
    EXPECT_FALSE(Exists("PLUTxErr.txt"));
    EXPECT_TRUE(ErrorTexts().empty());
}

// A customer of every field, in the record of `version` (1, 3 or 4).
std::string Customer(int version, std::string code) {
    // The escape \x01 stops before the second x, which is no hex digit, so the name holds a
    // control character and then x. Both it and the colon come back as blanks.
    std::string r = PadLeft(code, 12) + PadRight("Rossi: Mario\x01x", 30) + PadRight("Via Roma", 30) + "1" + "2" +
                    "003" + "00001000" + "000";
    // The second 30-wide field stays blank to give an empty field, the "::" of the answers.
    if (version >= 3) r += "005" + PadRight("Third", 30) + PadRight("", 30) + PadRight("IT123", 16);
    if (version == 4) r += std::string("2") + "00150";
    return r + "\r\n";
}

// A colon closes every field, the last included. The level limits what a longer record sends: a
// version 3 file gives only the common fields at level 0 and its four added ones at level 1.
TEST_F(ItemSendLine, CustomersEveryFieldClosedAndCleanedByVersionAndLevel) {
    const std::string common = ":Rossi  Mario x:Via Roma:1:2:003:00001000:000:";
    struct Case {
        int model;
        std::string release;
        int level;
        int version;
        std::string tail;  // after the common fields
    };
    const std::vector<Case> cases = {
        {107, "R022000", 0, 1, ""},
        {107, "R022050", 0, 3, ""},
        {107, "R022050", 1, 3, "005:Third::IT123:"},
        {11, "R022050", 1, 4, "005:Third::IT123:2:00150:"},
    };
    for (const Case& c : cases) {
        // Version and level as two digits: 31 is version 3 at level 1.
        SCOPED_TRACE(c.version * 10 + c.level);
        ASSERT_NO_FATAL_FAILURE(StartItems(c.model, c.release, c.level));
        test::WriteFile(Folder() / "Clienti.txt", Customer(c.version, "7") + Customer(c.version, "42"));
        ASSERT_TRUE(CmdSendClienti(1, -1));
        ASSERT_TRUE(RunAll());
        EXPECT_EQ(exchange_.Answers("70"), (Answers{"7" + common + c.tail, "42" + common + c.tail, "*"}));
    }
}

// With its line end a version 3 record has 169 characters; three make 507, which holds only two of
// version 4's 175. The records must therefore be stepped by the file's own length. The two fields
// it lacks go out empty but closed, hence ":::" after IT123.
TEST_F(ItemSendLine, AVersion3FileOnAVersion4RegisterSendsEveryCustomer) {
    ASSERT_NO_FATAL_FAILURE(StartItems(11, "R022050", 1));
    test::WriteFile(Folder() / "Clienti.txt", Customer(3, "1") + Customer(3, "2") + Customer(3, "3"));
    ASSERT_TRUE(CmdSendClienti(1, -1));
    ASSERT_TRUE(RunAll());
    const Answers answers = exchange_.Answers("70");
    // Three customers and the "*"; a shorter list must stop the test before answers[2] is read.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[2], "3:Rossi  Mario x:Via Roma:1:2:003:00001000:000:005:Third::IT123:::");
}

}  // namespace
}  // namespace corvadet

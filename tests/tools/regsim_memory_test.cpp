// The simulator program's memory: what the PC's answers leave in it by the
// register's own layouts, what it delivers back (in key order, by range),
// deletions, the folder it lives in, and the records of the fast PLU stream.
#include "regsim/memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regsim/fastplu.h"
#include "support/tempdir.h"

namespace corvadet::regsim {
namespace {

using Lines = std::vector<std::string>;

class RegisterMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(memory_.Prepare(error)) << error;
    }
    Lines Delivered(const std::string& data, const std::string& range = "") {
        return memory_.Deliver(data, range).value_or(Lines{"(no table)"});
    }

    test::TempDir dir_;
    RegisterMemory memory_{dir_ / "register"};
};

// The PC's answers as the Parts of the exchange write them, and the lines the
// register delivers for them, each field closed by ":".
TEST_F(RegisterMemoryTest, AnswersComeBackInTheOrderThePcReadsThem) {
    const struct {
        const char* what;
        const char* request;
        Lines answers;
        const char* data;
        Lines delivered;
    } cases[] = {
        {"department", "80", {"5:DRINKS:1:100:200:300:1:2:3:4:5:6:7:8"}, "07",
         {"5:DRINKS:1:100:200:300:1:2:3:4:5:6:7:8:"}},
        // The link settings: P914 to P681S, four fields read past, P681C, two more,
        // the register's number and P911; the extensions only when they came.
        {"link settings", "72", {"1:2:3:4:5:6:7:8:9:10:11:12:130:14"}, "24",
         {"1:2:3:4:5:6:7:8:9:10:11:0:0:0:0:14:0:0:12:130:"}},
        {"link settings, extended", "72", {"1:2:3:4:5:6:7:8:9:10:11:12:130:14:8:15"}, "24",
         {"1:2:3:4:5:6:7:8:9:10:11:0:0:0:0:14:0:0:12:130:8:15:"}},
        // Items: H, Ea and Eb are delivered whether or not the PC sent them.
        {"PLU item without H", "81", {"10:150:1:ROLL:0:0:0:9"}, "08", {"10:150:1:ROLL:0:0:0:9:0:0:0:"}},
        {"offer", "84", {"999999990001:100:2:OFFER:1:3:0:9:4"}, "08",
         {"10:150:1:ROLL:0:0:0:9:0:0:0:", "999999990001:100:2:OFFER:1:3:0:9:4:0:0:"}},
        // A customer of the short record, every field closed by ":".
        {"customer", "70", {"42:ROSSI:VIA ROMA:0:1:0:500:0:"}, "16", {"42:ROSSI:VIA ROMA:0:1:0:500:0:"}},
        // Multiple-function keys: the steps are delivered without the key's number.
        {"multiple-function key", "56", {"1:5:KEY5:0", "2:5:3:21", "2:5:1:20"}, "56",
         {"1:5:KEY5:0:", "2:1:20:", "2:3:21:"}},
        // A parameter block: its one answer; a text may hold ":".
        {"register options", "87", {"P:Q:0:5:6:R:S"}, "12", {"P:Q:0:5:6:R:S:"}},
        {"advertising line", "01", {"0:1:2:3:4:5:5:0:HELLO:"}, "01", {"0:1:2:3:4:5:5:0:HELLO::"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(memory_.Take(c.request, c.answers), 1);
        EXPECT_EQ(Delivered(c.data), c.delivered);
    }
    EXPECT_EQ(Delivered("99"), Lines{"(no table)"});
}

TEST_F(RegisterMemoryTest, RecordsGoOutInKeyOrderAndARangeDeliversItsOwn) {
    memory_.Take("80", {"100:C:0", "9:A:0", "10:B:0"});
    EXPECT_EQ(Delivered("07"), (Lines{"9:A:0:0:0:0:0:0:0:0:0:0:0:0:", "10:B:0:0:0:0:0:0:0:0:0:0:0:0:",
                                      "100:C:0:0:0:0:0:0:0:0:0:0:0:0:"}));
    EXPECT_EQ(Delivered("07", "9:10").size(), 2u);
    // Codes by value, offers after the items; an open bound.
    memory_.Take("81", {"30:1:1:C:0:0:0:9", "4:1:1:D:0:0:0:9"});
    memory_.Take("84", {"999999990002:1:1:O:0:0:0:9"});
    const Lines items = Delivered("08", "5:");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].starts_with("30:")) << items[0];
    EXPECT_TRUE(items[1].starts_with("999999990002:")) << items[1];
}

TEST_F(RegisterMemoryTest, DeletionsRemoveByKeyAndTheFolderKeepsWhatIsLeft) {
    memory_.Take("81", {"10:1:1:A:0:0:0:9", "20:1:1:B:0:0:0:9", "30:1:1:C:0:0:0:9"});
    memory_.Take("84", {"999999990001:1:1:O:0:0:0:9"});
    EXPECT_EQ(memory_.Remove(kItemsTable, KeyRange{"15", "30"}), 2);
    EXPECT_EQ(memory_.Remove(kItemsTable, KeyRange{"99", "99"}), 0);
    memory_.Take("70", {"1:A:::0:0:0:0:", "2:B:::0:0:0:0:"});
    EXPECT_EQ(memory_.Remove(kCustomersTable, std::nullopt), 2);

    // A register started again on the folder holds what the first one left.
    RegisterMemory again(dir_ / "register");
    std::string error;
    ASSERT_TRUE(again.Prepare(error)) << error;
    EXPECT_EQ(again.Deliver("08", ""), (Lines{"10:1:1:A:0:0:0:9:0:0:0:", "999999990001:1:1:O:0:0:0:9:0:0:0:"}));
    EXPECT_EQ(again.Deliver("16", ""), Lines{});
    EXPECT_EQ(test::ReadFile(dir_ / "register/items.txt"),
              "code=10\tA=1\tB=1\tC=A\tD=0\tE=0\tF=0\tG=9\n"
              "code=999999990001\tA=1\tB=1\tC=O\tD=0\tE=0\tF=0\tG=9\n");
}

// Fast PLU records built by hand: the code, then the binary fields, least
// significant byte first.
TEST(FastPluTest, ReadsEachOfTheFourRecordLengths) {
    const auto bytes = [](std::initializer_list<int> values) {
        std::string s;
        for (int v : values) s += static_cast<char>(v);
        return s;
    };
    const std::string price258 = bytes({2, 1, 0, 0});
    const std::string description = "ROLL" + std::string(26, '\0');
    // G 9, D 3, E 5 (two bytes), F 7 (four bytes), H 1.
    const std::string tail = bytes({9, 3, 5, 0}) + bytes({7, 0, 0, 0, 1});
    const std::string eaeb = bytes({4, 0, 6, 0});
    const std::string gde = bytes({9, 3, 5, 0});
    const std::string fh = bytes({7, 0, 0, 0, 1});

    const std::optional<Record> short12 = FastPluItem("000000000123" + price258 + bytes({2}) + description + tail);
    ASSERT_TRUE(short12);
    EXPECT_EQ(*short12, (Record{{"code", "123"}, {"A", "258"}, {"B", "2"}, {"C", "ROLL"}, {"D", "3"}, {"E", "5"},
                                {"F", "7"}, {"G", "9"}, {"H", "1"}}));
    const std::optional<Record> long13 =
        FastPluItem(std::string("AB12") + std::string(9, '\0') + price258 + bytes({2}) + description + gde + eaeb + fh);
    ASSERT_TRUE(long13);
    EXPECT_EQ(*FieldOf(*long13, "code"), "AB12");
    EXPECT_EQ(*FieldOf(*long13, "Ea"), "4");
    EXPECT_EQ(*FieldOf(*long13, "Eb"), "6");
    EXPECT_EQ(*FieldOf(*long13, "F"), "7");
    EXPECT_FALSE(FastPluItem("0000000001" + price258));
}

}  // namespace
}  // namespace corvadet::regsim

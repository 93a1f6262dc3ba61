/*
 * Checks the client group table, a text file of 26-byte records (3-character code, 21-character
 * description, CR LF) in which a group's code is also its record number. Each test points a
 * manager at a file in the fixture's folder, sets or gets groups, then compares the file's bytes,
 * the returned record and the message boxes caught by ui.
 */
#include "store/clientgroups.h"

#include <gtest/gtest.h>

#include "store/store_fixture.h"

namespace corvadet {
namespace {

class ClientGroupsTest : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        groups.SetFile(dir / "ClientG.txt", true);
    }
    static ClientGroupRec Group(const std::string& code, const std::string& desc) { return {code, desc}; }
    ClientGroupsM groups;
};

TEST_F(ClientGroupsTest, SetThenGetGroup) {
    ASSERT_TRUE(groups.SetGroup(Group("7", "Shops")));
    const std::string file = Read("ClientG.txt");
    // Code 7 goes to record 7, so the first write to a new file makes seven records, 182 bytes,
    // with group 7 starting at byte 156.
    ASSERT_EQ(file.size(), 7u * 26);
    EXPECT_EQ(file.substr(6 * 26), "007Shops" + std::string(16, ' ') + "\r\n");
    EXPECT_EQ(file.substr(0, 26), std::string(24, ' ') + "\r\n");  // the gap is blank records

    ClientGroupRec rec;
    ASSERT_TRUE(groups.GetGroup(7, rec));
    EXPECT_EQ(rec.code, "7  ");
    EXPECT_EQ(rec.description, "Shops" + std::string(16, ' '));

    ASSERT_TRUE(groups.SetGroup(Group("7", "Bars")));  // the same record again
    EXPECT_EQ(Read("ClientG.txt").size(), 7u * 26);
    ASSERT_TRUE(groups.GetGroup(1, rec));
    EXPECT_EQ(rec.code, "0  ");  // a blank code reads 0
}

TEST_F(ClientGroupsTest, CodeOutsideTheTableIsRefused) {
    gbInteractive = true;
    ASSERT_TRUE(groups.SetGroup(Group("123", "Kept")));
    const std::string before = Read("ClientG.txt");
    // 256 is one past the last of the 255 records. Each refusal adds one box, hence the five
    // expected below.
    for (const char* code : {"0", "-1", "1234", "256", "abc"}) {
        EXPECT_FALSE(groups.SetGroup(Group(code, "Lost"))) << code;
    }
    EXPECT_EQ(Read("ClientG.txt"), before);
    ASSERT_EQ(ui.boxes.size(), 5u);
    EXPECT_EQ(ui.boxes[0].prompt, "SetGroup - Bad record number");

    ClientGroupRec rec;
    EXPECT_FALSE(groups.GetGroup(0, rec));
    EXPECT_EQ(ui.boxes.back().prompt, "GetGroup - Bad record number");
}

TEST_F(ClientGroupsTest, NoFileNameFailsWithoutAMessage) {
    gbInteractive = true;
    ClientGroupsM none;
    none.SetFile("", true);
    ClientGroupRec rec;
    EXPECT_FALSE(none.GetGroup(1, rec));
    EXPECT_FALSE(none.SetGroup(Group("1", "x")));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ClientGroupsTest, QuietWhenNotVerboseOrInABatchRun) {
    ClientGroupRec rec;
    // SetUp asked for messages, so here only the batch setting silences the refusal; the second
    // round swaps the two, and either alone is enough.
    gbInteractive = false;
    EXPECT_FALSE(groups.SetGroup(Group("0", "x")));
    gbInteractive = true;
    groups.SetFile(dir / "ClientG.txt", false);
    EXPECT_FALSE(groups.SetGroup(Group("0", "x")));
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace corvadet

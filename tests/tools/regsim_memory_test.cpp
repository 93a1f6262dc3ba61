// The simulator program's memory: what a send stored, a read delivers back in
// the register's layout (each field closed by ":"), in the program's own table
// files; a send it has no table for is kept as it came.
#include "regsim/memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tempdir.h"

namespace corvadet::regsim {
namespace {

class RegisterMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SelectModel(107));
        std::string error;
        ASSERT_TRUE(memory_.Prepare(error)) << error;
    }

    // The delivered line of record `n` (1 from the first) of data code `code`.
    std::string Delivered(const std::string& code, std::size_t n) {
        const std::optional<std::vector<DataLine>> lines = memory_.Deliver(code, "");
        if (!lines || lines->size() < n) return "(none)";
        return (*lines)[n - 1].data;
    }

    test::TempDir dir_;
    RegisterMemory memory_{dir_ / "register"};
};

TEST_F(RegisterMemoryTest, ANewFolderHoldsTheModelsDefaultTables) {
    for (const char* file : {"Reparti.txt", "Operatori.txt", "ModPag.txt", "PLU.txt", "Clienti.txt"})
        EXPECT_TRUE(std::filesystem::exists(dir_ / "register" / file)) << file;
    EXPECT_FALSE(SelectModel(4242));
}

TEST_F(RegisterMemoryTest, WhatASendStoredAReadDeliversBack) {
    const struct {
        const char* send;
        const char* answer;
        const char* read;
        std::size_t record;
    } cases[] = {
        {"80", "5:BREAD:22:0:150:0:1:3:4:5:6:7:8:9", "07", 5},
        {"83", "2:1:0:ANNA:1:2:3:4:5:6", "09", 2},
        {"86", "3:1:150:0:CARTA:2", "11", 3},
        {"68", "4:12345678", "68", 4},
        {"51", "2:DRINKS", "51", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.send);
        EXPECT_EQ(memory_.Store(c.send, {c.answer}), 1);
        EXPECT_EQ(Delivered(c.read, c.record), std::string(c.answer) + ":");
    }
    // Stored in the program's own layout: the department's number and name where its table keeps them.
    EXPECT_EQ(test::ReadFile(dir_ / "register/Reparti.txt").substr(4 * 89, 9), "0005BREAD");
}

TEST_F(RegisterMemoryTest, ARangedReadDeliversItsRecordsOnly) {
    memory_.Store("80", {"7:WINE:0:0:0:0:0:0:0:0:0:0:0:0", "8:BEER:0:0:0:0:0:0:0:0:0:0:0:0"});
    const std::optional<std::vector<DataLine>> lines = memory_.Deliver("07", "&L7:8");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_TRUE((*lines)[0].data.starts_with("7:WINE:")) << (*lines)[0].data;
    EXPECT_TRUE((*lines)[1].data.starts_with("8:BEER:")) << (*lines)[1].data;
}

TEST_F(RegisterMemoryTest, ItemsGoIntoTheProgramsPluFileByCodeAndComeBackWithEveryField) {
    // Sent in two sends, the second replacing item 20; a price of 1,50 is 150.
    EXPECT_EQ(memory_.Store("81", {"20:300:2:CAKE:0:0:0:9:0", "10:150:1:ROLL:0:0:0:9:0"}), 2);
    EXPECT_EQ(memory_.Store("81", {"20:320:2:TART:0:0:0:9"}), 1);
    EXPECT_EQ(memory_.Store("84", {"999999991:100:1:OFFER:0:0:0:9:0"}), 1);
    EXPECT_EQ(test::ReadFile(dir_ / "register/PLU.txt"),
              "           10000000150001ROLL                          00000000000000000090000000000000\r\n"
              "           20000000320002TART                          00000000000000000090000000000000\r\n");
    const std::optional<std::vector<DataLine>> lines = memory_.Deliver("08", "&M");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ((*lines)[0].data, "10:150:1:ROLL:0:0:0:9:0:0:0:");
    EXPECT_EQ((*lines)[2].data, "999999991:100:1:OFFER:0:0:0:9:0:0:0:");
}

TEST_F(RegisterMemoryTest, ASendWithoutATableIsKeptAsItCame) {
    EXPECT_EQ(memory_.Store("79", {"1:2:3", "4:5:6"}), 2);
    EXPECT_EQ(test::ReadFile(dir_ / "register/B79.txt"), "1:2:3\r\n4:5:6\r\n");
    EXPECT_FALSE(memory_.Deliver("20", "&k"));
    // The customers' read delivers what their send left, as it came.
    memory_.Store("70", {"C1:ROSSI:", "C2:BIANCHI:"});
    const std::optional<std::vector<DataLine>> customers = memory_.Deliver("16", "&I");
    ASSERT_TRUE(customers);
    ASSERT_EQ(customers->size(), 2u);
    EXPECT_EQ((*customers)[1].data, "C2:BIANCHI:");
}

}  // namespace
}  // namespace corvadet::regsim

// Importing P4111 and P4101 values into the settings record and Cassa.txt.
#include "link/param_import.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "platform/profile.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

using std::string;

class ParamImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetCassaList();
        ResetConfigLevel();
        ResetCassaConf();
        ResetTableSizes();
        ResetRunState();
        ConfigLevel::Instance().InitOffLine(14, "Z020036");
        gstrBaseDir = dir.path();
        gCassaDir = dir.path();
        gCassaConf.gnP4111 = {0, 1, 2, 3, 4, 5, 6};
        gCassaConf.gstrP4101A = "12";
        gCassaConf.gnP4101B = 3;
    }
    void TearDown() override {
        ResetCassaConf();
        ResetCoreGlobals();
    }
    string Saved(const string& key) const { return profile::GetString(CassaTxtPath(), "P4", key, "none"); }
    bool P4111(const string& bytes) {
        test::WriteFile(dir / "source.txt", bytes);
        return ImportP4111(dir / "source.txt", count);
    }
    bool P4101(const string& bytes) {
        test::WriteFile(dir / "source.txt", bytes);
        return ImportP4101(dir / "source.txt");
    }

    test::TempDir dir;
    std::int32_t count = -1;
};

TEST_F(ParamImportTest, P4111ValuesAreStoredAndSaved) {
    ASSERT_TRUE(P4111("0105\r\n0320\r\n0600\r\n"));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(gCassaConf.gnP4111, (std::array<std::int16_t, 7>{0, 5, 2, 20, 4, 5, 0}));
    EXPECT_EQ(Saved("1111"), "5");
    EXPECT_EQ(Saved("1113"), "20");
    EXPECT_EQ(Saved("1116"), "0");
}

TEST_F(ParamImportTest, P4111IsAllOrNothing) {
    const auto before = gCassaConf.gnP4111;
    // An index out of 1..6, a value out of 0..20: the record keeps every old value and
    // nothing is saved, so a later save of the settings cannot write half an import.
    for (const string source : {"0105\r\n0907\r\n0207\r\n", "0105\r\n0221\r\n", "0105\r\n-101\r\n"}) {
        EXPECT_FALSE(P4111(source)) << source;
        EXPECT_EQ(gCassaConf.gnP4111, before) << source;
        EXPECT_FALSE(std::filesystem::exists(CassaTxtPath())) << source;
    }
    // No whole line, or lines ended by LF alone: refused, nothing changed.
    for (const string source : {"0105", "", "0105\n0207\n"}) {
        EXPECT_FALSE(P4111(source)) << source;
        EXPECT_EQ(count, 0) << source;
    }
    EXPECT_FALSE(ImportP4111(dir / "missing.txt", count));
    EXPECT_EQ(gCassaConf.gnP4111, before);
    EXPECT_FALSE(std::filesystem::exists(CassaTxtPath()));
}

TEST_F(ParamImportTest, P4101TakesTheFirstRecord) {
    ASSERT_TRUE(P4101("9999999920\r\n0000000101\r\n"));
    EXPECT_EQ(gCassaConf.gstrP4101A, "99999999");
    EXPECT_EQ(gCassaConf.gnP4101B, 20);
    EXPECT_EQ(Saved("101A"), "99999999");
    EXPECT_EQ(Saved("101B"), "20");
}

TEST_F(ParamImportTest, P4101IsRefusedWithoutAWholeValidRecord) {
    // A value of 25 with a valid amount; no record at all (the values would read as zeros).
    for (const string source : {"0000050025\r\n", "", "00000500"}) {
        EXPECT_FALSE(P4101(source)) << source;
        EXPECT_EQ(gCassaConf.gstrP4101A, "12") << source;
        EXPECT_EQ(gCassaConf.gnP4101B, 3) << source;
    }
    EXPECT_FALSE(ImportP4101(dir / "missing.txt"));
    EXPECT_FALSE(std::filesystem::exists(CassaTxtPath()));
}

TEST_F(ParamImportTest, AFailedSaveKeepsTheOldValues) {
    gCassaDir = dir / "no such folder";
    test::WriteFile(dir / "source.txt", "0105\r\n");
    EXPECT_FALSE(ImportP4111(dir / "source.txt", count));
    EXPECT_EQ(gCassaConf.gnP4111[1], 1);
    test::WriteFile(dir / "source.txt", "0000000101\r\n");
    EXPECT_FALSE(ImportP4101(dir / "source.txt"));
    EXPECT_EQ(gCassaConf.gstrP4101A, "12");
}

}  // namespace
}  // namespace corvadet

#include "store/keytables.h"

#include "core/configlevel.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

using test::TempDir;
using test::WriteFile;

class FunzioniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTableState();
        gstrFunCodeFile = dir / "Cod113.eng";
    }
    void TearDown() override { ResetKeyTableState(); }

    // Section "Funzioni" with the given lines (each "Cn=value").
    void WriteFunFile(const std::string& lines) { WriteFile(gstrFunCodeFile, "[Funzioni]\r\n" + lines); }

    static void ExpectEntry(int i, int code, const std::string& t1, const std::string& t2) {
        EXPECT_EQ(gaFunzioni[i].nCode, code) << "entry " << i;
        EXPECT_EQ(gaFunzioni[i].strText1, t1) << "entry " << i;
        EXPECT_EQ(gaFunzioni[i].strText2, t2) << "entry " << i;
    }

    TempDir dir;
};

TEST_F(FunzioniTest, SingleAndCountedLinesUpToTheFirstMissingKey) {
    WriteFunFile(
        "C1=100|1|X|Y\r\n"
        "C2=200|3|PLU|P|5\r\n"
        "C4=300|1|never|read\r\n");
    LoadFunzioni();
    ASSERT_EQ(gnNumFunzioni, 4);
    ExpectEntry(0, 100, "X", "Y");
    ExpectEntry(1, 200, "PLU5", "P5");
    ExpectEntry(2, 201, "PLU6", "P6");
    ExpectEntry(3, 202, "PLU7", "P7");
    EXPECT_EQ(FindFunIndex(201), 2);
    EXPECT_EQ(FindFunIndex(300), -1);
}

TEST_F(FunzioniTest, OddButReadableLines) {
    WriteFunFile(
        "C1=5|1|A|B|C\r\n"      // count 1: text2 is the whole rest
        "C2=6|0|none|N|1\r\n"   // count 0 adds nothing
        "C3=7|-2|none|N|1\r\n"  // neither does a negative count
        "c4=8|2||Digit |0\r\n"  // key names are case-insensitive; an empty text1 counts alone
        "C5=\r\n"               // an empty value ends the list like a missing key
        "C6=9|1|late|line\r\n");
    LoadFunzioni();
    ASSERT_EQ(gnNumFunzioni, 3);
    ExpectEntry(0, 5, "A", "B|C");
    ExpectEntry(1, 8, "0", "Digit 0");
    ExpectEntry(2, 9, "1", "Digit 1");
}

TEST_F(FunzioniTest, MalformedLinesAreSkippedAndLoadingGoesOn) {
    const char* bad[] = {
        "no separators",
        "1|2|only two",     // the third separator is missing
        "300|2|A|B",        // count not 1 but no start number
        "99999|1|A|B",      // code beyond 16 bits
        "1|70000|A|B|1",    // count beyond 16 bits
        "32767|2|A|B|1",    // the second code would pass 32767
        "1|2|A|B|99999999999",  // start number beyond 32 bits
        "1e999|1|A|B",          // a code too large to read is no code 0
        "1|2|A|B|1e999",        // nor is such a start number 0
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        ResetKeyTableState();
        gstrFunCodeFile = dir / "Cod113.eng";
        WriteFunFile("C1=10|1|A|B\r\nC2=" + std::string(line) + "\r\nC3=20|1|C|D\r\n");
        LoadFunzioni();
        ASSERT_EQ(gnNumFunzioni, 2);
        ExpectEntry(0, 10, "A", "B");
        ExpectEntry(1, 20, "C", "D");
    }
}

TEST_F(FunzioniTest, LoadingStopsAtTheTableCapacity) {
    WriteFunFile(
        "C1=1|1999|F|G|1\r\n"
        "C2=5000|5|H|I|1\r\n"
        "C3=6000|1|J|K\r\n");
    LoadFunzioni();
    ASSERT_EQ(gnNumFunzioni, 2001);
    ExpectEntry(1998, 1999, "F1999", "G1999");
    ExpectEntry(1999, 5000, "H1", "I1");
    ExpectEntry(2000, 5001, "H2", "I2");
    EXPECT_EQ(FindFunIndex(5002), -1);
    EXPECT_EQ(FindFunIndex(6000), -1);
}

TEST_F(FunzioniTest, MissingFileLoadsNothing) {
    gstrFunCodeFile = dir / "absent.eng";
    LoadFunzioni();
    EXPECT_EQ(gnNumFunzioni, 0);
    EXPECT_EQ(FindFunIndex(0), -1);
}

TEST_F(FunzioniTest, EntriesBeyondANewShorterLoadAreNeverFound) {
    WriteFunFile("C1=1|11|F|G|1\r\n");
    LoadFunzioni();
    gaFunzioni[10].nCode = 0;  // an earlier load left code 0 at index 10
    WriteFunFile("C1=1|10|F|G|1\r\n");
    LoadFunzioni();
    ASSERT_EQ(gnNumFunzioni, 10);
    EXPECT_EQ(gaFunzioni[10].nCode, 0);
    EXPECT_EQ(FindFunIndex(0), -1);
}

TEST_F(FunzioniTest, FunctionFileNameIsProgramFolderModelBaseAndLanguageTag) {
    ConfigLevel::Instance().InitOffLine(113, "Z020036");
    SetFunCodeFile("/opt/corvadet", ".eng");
    EXPECT_EQ(gstrFunCodeFile, std::filesystem::path("/opt/corvadet/Cod113.eng"));
    ResetConfigLevel();
}

class KeyLookupTest : public ::testing::Test {
protected:
    void SetUp() override { ResetKeyTableState(); }
    void TearDown() override { ResetKeyTableState(); }
};

TEST_F(KeyLookupTest, FindKeyIndexSearchesLevelZeroUpToTheKeyCountInclusive) {
    gnKeybKeys = 30;
    gaKeyLev0[0].nCodPos = 1;  // the start value 0 elsewhere must not match below
    for (int i = 1; i <= 256; ++i) gaKeyLev0[i].nCodPos = static_cast<std::int16_t>(i + 100);
    gaKeyLev0[7].nCodPos = 135;  // a duplicate: the first one wins
    gaKeyLev1[3].nCodPos = 500;
    struct Case {
        int pos;
        int expected;
    } cases[] = {{101, 1}, {130, 30}, {131, -1}, {135, 7}, {500, -1}, {0, -1}};
    for (const Case& c : cases) EXPECT_EQ(FindKeyIndex(static_cast<std::int16_t>(c.pos)), c.expected) << c.pos;

    gnKeybKeys = -1;
    EXPECT_EQ(FindKeyIndex(1), -1);
    gnKeybKeys = 1000;  // never beyond the table
    EXPECT_EQ(FindKeyIndex(356), 256);
    EXPECT_EQ(FindKeyIndex(357), -1);
}

TEST_F(KeyLookupTest, SelectKeyCopiesTheLevelZeroEntry) {
    gaKeyLev0[12] = KeyEntry{12, true, 4, 35, 110, false};
    gaKeyLev1[12] = KeyEntry{12, true, 9, 99, 999, false};
    EXPECT_TRUE(SelectKey(12));
    EXPECT_EQ(gnKeyIndex, 12);
    EXPECT_EQ(gnKeyFunIndex, 4);
    EXPECT_EQ(gnKeyCodPos, 35);
    EXPECT_EQ(gnKeyCodFun, 110);

    EXPECT_FALSE(SelectKey(257));
    EXPECT_FALSE(SelectKey(-1));
    EXPECT_EQ(gnKeyIndex, 12);
    EXPECT_EQ(gnKeyCodFun, 110);

    // The keyboard window selects on the level it shows.
    EXPECT_TRUE(SelectKey(12, 1));
    EXPECT_EQ(gnKeyFunIndex, 9);
    EXPECT_EQ(gnKeyCodPos, 99);
    EXPECT_EQ(gnKeyCodFun, 999);
}

}  // namespace
}  // namespace corvadet

/*
 * Exercises how a register's key assignments pass between the two global key tables and a text
 * file named after the model and keyboard variant. The fixture writes and loads a small function
 * file and picks model 12 with variant 3; saving and loading then take folder, variant and
 * function codes from globals, not from arguments. A load turns function codes into table indexes,
 * so the function file has to be loaded first. After a successful save or load, a second pair of
 * tables holds copies of the entries in use. The first two tests need no files.
 */
#include "store/keyconf.h"

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/uihost.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The tables, the selected model and the paths are globals that outlive a test, so the fixture
// calls this both before and after each one; a value left behind would leak into the next test.
void ResetAll() {
    ResetKeyTableState();
    ResetKeyConfState();
    ResetNavigatorState();
    ResetConfigLevel();
    ResetCoreGlobals();
}

// A variant outside the listed ones is treated in two ways: layouts "0" and "1" still give a count
// (-1 gives 101, 7 gives 120), while layouts "3" and "4" give 0. In layout "1" the model matters
// for variant 0: 88 keys against 72.
TEST(KeybKeyCountTest, KeysByLayoutVariantAndModel) {
    struct Case {
        const char* layout;
        int variant;
        const char* model;
        int keys;
    } cases[] = {
        {"0", 0, "SAVOLT", 64},       {"0", 2, "SAVOLT", 101},   {"0", -1, "SAVOLT", 101},
        {"1", 0, "PELVA31", 88},      {"1", 0, "KORVANE", 72},   {"1", 1, "PELVA31", 120},
        {"1", 7, "KORVANE", 120},     {"2", 9, "VORTENA", 70},   {"3", 3, "BRANDOLET", 30},
        {"3", 4, "BRANDOLET", 0},     {"3", -1, "BRANDOLET", 0}, {"4", 1, "VEK_PM60", 35},
        {"4", 3, "VEK_PM60", 88},     {"4", 4, "VEK_PM60", 0},   {"5", 0, "VEK_NEXA", 56},
        {"10", 0, "VEK_ZIRPO", 30},   {"12", 2, "VEK_ISKO", 35}, {"14", 0, "VEK_GALVO", 30},
        {"7", 0, "any", 0},           {"11", 0, "any", 0},       {"", 0, "any", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeybKeyCount(c.layout, c.variant, c.model), c.keys) << c.layout << "/" << c.variant << "/" << c.model;
    }
}

// Both conversions depend on the model selected in ConfigLevel, which is why InitOffLine runs
// before each call. In the first group codes 1, 8, 4 and 12 stand for variants 0 to 3, and a
// number outside the mapping passes through unchanged, as 5 does here and 7 does on the way back.
TEST(KeybTypeTest, RegisterCodeAndVariantByModelGroup) {
    ResetAll();
    struct Case {
        int model;
        int ecr;
        int pc;  // TurnKeybTypeEcrToPc(ecr)
    } toPc[] = {
        {110, 1, 0}, {110, 8, 1}, {110, 4, 2}, {110, 12, 3}, {110, 5, 5},  // VEK_PM60
        {107, 0, 0}, {107, 9, 0},                                          // VEK_NEXA
        {9, 3, 2},   {9, 1, 0},                                            // KORVANE: code - 1
    };
    for (const Case& c : toPc) {
        ConfigLevel::Instance().InitOffLine(c.model, "Z020036");
        EXPECT_EQ(TurnKeybTypeEcrToPc(static_cast<std::int16_t>(c.ecr)), c.pc) << c.model << " code " << c.ecr;
    }
    // The way back is not an inverse for every model: on model 107 codes 0 and 9 both become
    // variant 0, but variant 0 becomes code 6.
    struct Back {
        int model;
        int pc;
        int ecr;  // TurnKeybTypePcToEcr(pc)
    } toEcr[] = {
        {100, 0, 1}, {100, 1, 8}, {100, 2, 4}, {100, 3, 12}, {100, 7, 7},
        {107, 0, 6}, {108, 0, 7}, {113, 0, 9}, {112, 0, 10}, {114, 0, 11}, {122, 0, 11}, {119, 0, 11},
        {116, 0, 13}, {120, 0, 13}, {121, 0, 13}, {123, 0, 13}, {124, 0, 13},
        {12, 2, 3},
    };
    for (const Back& c : toEcr) {
        ConfigLevel::Instance().InitOffLine(c.model, "Z020036");
        EXPECT_EQ(TurnKeybTypePcToEcr(static_cast<std::int16_t>(c.pc)), c.ecr) << c.model << " variant " << c.pc;
    }
    // The first group's two directions undo each other on the four variants.
    ConfigLevel::Instance().InitOffLine(109, "Z020036");
    for (std::int16_t v = 0; v < 4; ++v) EXPECT_EQ(TurnKeybTypeEcrToPc(TurnKeybTypePcToEcr(v)), v);
    ResetAll();
}

// A register of model 12 (layout "3"): variant 3 has 30 keys, so entries 0 to 30.
class KeyConfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        ConfigLevel::Instance().InitOffLine(12, "Z020036");
        gCassaDir = dir.path();
        gstrBaseDir = dir.path();  // msg.log of the status messages
        gnTipoTastiera = 3;
        // A function table with code 110 at index 0 and 7 at index 1.
        gstrFunCodeFile = dir / "Cod12.eng";
        WriteFile(gstrFunCodeFile, "[Funzioni]\r\nC1=110|1|---|None\r\nC2=7|1|D7|Dept 7\r\n");
        // Has to come after the file is written and before a test loads keys: loading looks each
        // function code up in this table, so 110 gets index 0, 7 gets index 1 and other codes get
        // -1.
        LoadFunzioni();
    }
    void TearDown() override { ResetAll(); }

    std::filesystem::path KeyFile() const { return dir / "Keyb12_3.txt"; }

    // GoogleTest builds a new fixture object for each test, so this member exists before SetUp
    // takes its path and is destroyed after TearDown.
    TempDir dir;
};

// File name and key count are both worked out again from gnTipoTastiera at each call. Variant 4
// has no keys on this model, yet the name is still set.
TEST_F(KeyConfTest, SetKeybInfosNamesTheVariantsFileAndCountsItsKeys) {
    SetKeybInfos();
    EXPECT_EQ(gstrKeyConfFile, KeyFile());
    EXPECT_EQ(gnKeybKeys, 30);
    gnTipoTastiera = 4;
    SetKeybInfos();
    EXPECT_EQ(gstrKeyConfFile, dir / "Keyb12_4.txt");
    EXPECT_EQ(gnKeybKeys, 0);
}

// A line reads flag, position code, function code. The key number is in the name and the function
// index is not stored. The count is inclusive: 30 keys give 31 lines per level, T0 to T30,
// including entries nobody filled in.
TEST_F(KeyConfTest, SaveWritesEveryEntryOfBothLevelsInTheFileFormat) {
    gaKeyLev0[0] = KeyEntry{0, true, 0, 35, 110, false};
    gaKeyLev1[30] = KeyEntry{30, false, 1, 12, 7, true};
    ASSERT_TRUE(SaveKeyConf());

    std::string expected = "[Livello0]\r\nT0=1|35|110\r\n";
    for (int i = 1; i <= 30; ++i) expected += "T" + std::to_string(i) + "=0|0|0\r\n";
    expected += "[Livello1]\r\n";
    for (int i = 0; i < 30; ++i) expected += "T" + std::to_string(i) + "=0|0|0\r\n";
    expected += "T30=0|12|7\r\n";
    EXPECT_EQ(ReadFile(KeyFile()), expected);
    EXPECT_EQ(gaKeyLev0Saved, gaKeyLev0);
    EXPECT_EQ(gaKeyLev1Saved, gaKeyLev1);
}

TEST_F(KeyConfTest, SavedFileReadsBackIntoTheSameTables) {
    // The function index is not in the file, so the values here must agree with what a load
    // derives: code 110 with index 0, code 7 with index 1, and the level 1 codes from 300 up,
    // absent from the function table, with -1. For i = 3 the level 0 line is T3=0|4|7, for i = 4
    // it is T4=1|5|110.
    for (int i = 0; i <= 30; ++i) {
        auto n = static_cast<std::int16_t>(i);
        gaKeyLev0[i] = KeyEntry{n, i % 3 != 0, i % 2 == 0 ? std::int16_t{0} : std::int16_t{1},
                                static_cast<std::int16_t>(i + 1), i % 2 == 0 ? std::int16_t{110} : std::int16_t{7},
                                false};
        gaKeyLev1[i] = KeyEntry{n, i % 4 != 0, -1, static_cast<std::int16_t>(200 + i),
                                static_cast<std::int16_t>(300 + i), false};
    }
    const KeyTable lev0 = gaKeyLev0, lev1 = gaKeyLev1;
    ASSERT_TRUE(SaveKeyConf());

    // Wiping both tables first proves that the values compared below come from the file.
    gaKeyLev0.fill(KeyEntry{});
    gaKeyLev1.fill(KeyEntry{});
    LoadKeyConf();
    EXPECT_EQ(gaKeyLev0, lev0);
    EXPECT_EQ(gaKeyLev1, lev1);
    EXPECT_EQ(gaKeyLev0Saved, lev0);
    EXPECT_EQ(gaKeyLev1Saved, lev1);
}

// A save reads the flags already in the file before it writes, and corrects the table to match:
// entry 2 goes in as defined but comes out as T2=0|50|70. Position and function code are taken
// from the table.
TEST_F(KeyConfTest, TheFilesFlagPrevailsAndOtherContentStays) {
    WriteFile(KeyFile(),
              "[Other]\r\nkeep=1\r\n"
              "[Livello0]\r\nT2=0|5|7\r\nT3=1|6|7\r\nX=y\r\n");
    gaKeyLev0[2] = KeyEntry{2, true, 1, 50, 70, false};   // the file says undefined
    gaKeyLev0[3] = KeyEntry{3, false, 1, 60, 80, false};  // the file says defined
    gaKeyLev0[4] = KeyEntry{4, true, 1, 61, 81, false};   // not in the file: the table's flag
    ASSERT_TRUE(SaveKeyConf());

    EXPECT_FALSE(gaKeyLev0[2].bDefined);
    EXPECT_TRUE(gaKeyLev0[3].bDefined);
    EXPECT_TRUE(gaKeyLev0[4].bDefined);
    std::string file = ReadFile(KeyFile());
    // Searching backwards from position 0 makes this a "starts with" check. T2 and T3 are replaced
    // where they stand, while the missing T0 is added at the end of its section, after X=y.
    EXPECT_EQ(file.rfind("[Other]\r\nkeep=1\r\n[Livello0]\r\nT2=0|50|70\r\nT3=1|60|80\r\nX=y\r\nT0=0|0|0\r\n", 0), 0u)
        << file;
    EXPECT_NE(file.find("\r\nT4=1|61|81\r\n"), std::string::npos);
}

TEST_F(KeyConfTest, LoadKeepsEntriesTheFileDoesNotGive) {
    WriteFile(KeyFile(),
              "[Livello0]\r\n"
              "T0=1|35|110\r\n"
              "T1=\r\n"           // empty: left as it was
              "T2=1|9\r\n"        // one separator only: left as it was
              "T3=0|7|7|extra\r\n"  // the last part's number ends at the next separator
              "T4=1|99999|7\r\n"  // a position beyond 16 bits: left as it was
              "T5=2|8|123\r\n"    // a flag other than 1 is not defined; code 123 unknown
              "T6=1|1e999|7\r\n"  // a position too large to read: left as it was, not 0
              "T31=1|1|1\r\n"     // beyond the keyboard's entries
              "[Livello1]\r\nt0=1|36|7\r\n");
    // Values that no line above contains, so an entry left alone can be told from one that was
    // read.
    KeyEntry old{77, true, 5, 55, 555, true};
    gaKeyLev0.fill(old);
    gaKeyLev1.fill(old);
    LoadKeyConf();

    // The last field stays true from the old entry: a load does not touch it.
    EXPECT_EQ(gaKeyLev0[0], (KeyEntry{0, true, 0, 35, 110, true}));
    EXPECT_EQ(gaKeyLev0[1], old);
    EXPECT_EQ(gaKeyLev0[2], old);
    EXPECT_EQ(gaKeyLev0[3], (KeyEntry{3, false, 1, 7, 7, true}));
    EXPECT_EQ(gaKeyLev0[4], old);
    // An unknown function code does not reject the line; the code is kept and the index becomes
    // -1.
    EXPECT_EQ(gaKeyLev0[5], (KeyEntry{5, false, -1, 8, 123, true}));
    EXPECT_EQ(gaKeyLev0[6], old);
    EXPECT_EQ(gaKeyLev0[31], old);
    EXPECT_EQ(gaKeyLev1[0], (KeyEntry{0, true, 1, 36, 7, true}));
    EXPECT_EQ(gaKeyLev1[1], old);
    // The copies are taken from the tables after the load, so they also hold the old entries that
    // the file left alone.
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(gaKeyLev0Saved[i], gaKeyLev0[i]) << i;
        EXPECT_EQ(gaKeyLev1Saved[i], gaKeyLev1[i]) << i;
    }
    EXPECT_EQ(gaKeyLev0Saved[31], KeyEntry{});  // only the entries in use are copied
}

// The copies are updated after the file has been written, not before. On failure entry 0 therefore
// still differs from its copy, and the missing folder is not created.
TEST_F(KeyConfTest, AFailedSaveLeavesTheSavedCopies) {
    gCassaDir = dir / "missing-folder";
    gaKeyLev0[0] = KeyEntry{0, true, 0, 35, 110, false};
    EXPECT_FALSE(SaveKeyConf());
    EXPECT_EQ(gaKeyLev0Saved[0], KeyEntry{});
    EXPECT_FALSE(std::filesystem::exists(gCassaDir));
}

TEST_F(KeyConfTest, StatusMessagesOfLoadOnlyWhileTheKeyboardWindowIsShown) {
    HeadlessHost host;
    // The host is a local object, so the pointer set here must be taken back before the test
    // returns.
    SetUi(&host);
    gLangFile = dir / "Testi.eng";
    WriteFile(gLangFile, "[Msg]\r\n47=Reading keys\r\n48=Writing keys\r\n[Msg1]\r\n2=wait\r\n");
    LoadKeyConf();
    EXPECT_TRUE(host.statusHistory.empty());
    gstrFormKey = "K_FRMTASTIERA";
    LoadKeyConf();
    ASSERT_FALSE(host.statusHistory.empty());
    // The status text joins message 47 of one section and message 2 of the other with a dash. It
    // is emptied again when the work is done.
    EXPECT_EQ(host.statusHistory.front(), "Reading keys - wait");
    EXPECT_EQ(host.StatusText(), "");
    gstrFormKey.clear();
    host.statusHistory.clear();
    ASSERT_TRUE(SaveKeyConf());  // always tells
    ASSERT_FALSE(host.statusHistory.empty());
    EXPECT_EQ(host.statusHistory.front(), "Writing keys - wait");
    EXPECT_EQ(host.StatusText(), "");
    SetUi(nullptr);
    ResetLangText();
    ResetLogs();
}

}  // namespace
}  // namespace corvadet

/*
 * Pins what the shared ConfigLevel answers for a register model. Its inputs are the code and
 * program release given to InitOffLine, the version text set for each register, and, for the VEK
 * family, description lengths from the global record. Expected answers stand in tables that the
 * tests walk through, reselecting the same object again and again. A code that is not supported
 * ends the program through a handler, which the fixture replaces with one that records the status.
 * Object, record and globals are shared by the process and are therefore reset both before and
 * after each test.
 */
#include "core/configlevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/program_end.h"
#include "core/uihost.h"
#include "core/vekcassaconfig.h"

namespace corvadet {
namespace {

// Counts as newer than the R013000 boundary tested further down, so a test that names no release
// gets the newer options.
constexpr const char* kProgramRelease = "Z020036";

class ConfigLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetConfigLevel();
        ResetVEKCassaConfig();
        SetUi(&host_);
        // With this handler a refused code leaves an entry in endRequests_ and control returns to
        // the test.
        SetProgramEndHandler([this](int status) { endRequests_.push_back(status); });
    }
    // The handler captures this and the host is a member, so both are unhooked before the fixture
    // goes away.
    void TearDown() override {
        SetProgramEndHandler({});
        SetUi(nullptr);
        ResetConfigLevel();
        ResetVEKCassaConfig();
        ResetCoreGlobals();
    }

    // What comes back is the one shared object, not a fresh one: a second Select changes what an
    // earlier reference answers.
    ConfigLevel& Select(int code, const char* release = kProgramRelease) {
        ConfigLevel& cl = ConfigLevel::Instance();
        cl.InitOffLine(code, release);
        return cl;
    }

    HeadlessHost host_;
    std::vector<int> endRequests_;
};

// ---- Model table ----

struct ModelRow {
    int code;
    const char* model;
    const char* family;
    // Only the suffix; the layout file name is "klay" followed by it, for example "klay5" for code
    // 107.
    const char* layout;
    int confs;
    int descr;  // 0: from the capability record
    // Marks the models with the reduced capability set: the flags in kLateCleared are off and
    // GetNumScoMag gives 4 instead of 20.
    bool late;
};

// Written from the model table of the register models, row by row.
const ModelRow kModelRows[] = {
    {3, "PELVA31", "ZUR", "1", 1, 21, false},
    {4, "PELVA31", "ZUR", "1", 1, 21, false},
    {9, "KORVANE", "ZUR", "1", 1, 21, false},
    {10, "SAVOLT", "ZUR", "0", 3, 30, false},
    {11, "VORTENA", "ZUR", "2", 1, 30, false},
    {12, "BRANDOLET", "ZUR", "3", 4, 30, false},
    {13, "VUREZAREVEZ", "ZUR", "1", 1, 30, false},
    {14, "TALURI80", "ZUR", "3", 4, 30, false},
    {100, "VEK_TRIVALDEJ", "VEK", "4", 4, 0, false},
    {101, "VEK_TALURILITE", "VEK", "4", 4, 0, false},
    {102, "VEK_TALURIPLUS", "VEK", "4", 4, 0, false},
    {105, "VEK_MONDALINE", "VEK", "4", 4, 0, false},
    {106, "VEK_MONDALINEPLUS", "VEK", "4", 4, 0, false},
    {107, "VEK_NEXA", "VEK", "5", 1, 0, false},
    {108, "VEK_VORTENABASIC", "VEK", "6", 1, 0, false},
    {109, "VEK_PM58", "VEK", "4", 4, 0, false},
    {110, "VEK_PM60", "VEK", "4", 4, 0, false},
    {111, "VEK_PM80", "VEK", "4", 4, 0, false},
    {112, "VEK_BRUSTEN", "VEK", "9", 1, 0, false},
    {113, "VEK_VORTENAPLUS", "VEK", "8", 1, 0, false},
    {114, "VEK_ZIRPO", "VEK", "10", 1, 0, true},
    {116, "VEK_KP730", "VEK", "12", 1, 0, true},
    {119, "VEK_GALVO", "VEK", "14", 1, 0, true},
    {120, "VEK_Q7400", "VEK", "12", 1, 0, true},
    {121, "VEK_Q7400BT", "VEK", "12", 1, 0, true},
    {122, "VEK_PM50", "VEK", "10", 1, 0, true},
    {123, "VEK_DATOMERK", "VEK", "12", 1, 0, true},
    {124, "VEK_ISKO", "VEK", "12", 1, 0, true},
};

// Indexes of the flags that are false for the late models. Any flag not listed is true for them,
// and the other models have all flags true.
const std::set<int> kLateCleared = {5, 7, 8, 11, 12, 14, 15, 17, 19, 20, 21, 22, 23, 25, 27, 28, 29};

TEST_F(ConfigLevelTest, EverySupportedCodeSelectsItsRow) {
    // Description lengths of the VEK family come from the record: make them
    // recognisable so a fixed length would show.
    gVEKCassaConfig.bytRepDescl = 77;
    // The rows run on one object without a reset between them, so anything a selection failed to
    // overwrite from the previous row would show in the next.
    for (const ModelRow& row : kModelRows) {
        SCOPED_TRACE(row.code);
        ConfigLevel& cl = Select(row.code);
        EXPECT_EQ(cl.CashType(), row.model);
        EXPECT_EQ(cl.CashFamily(), row.family);
        EXPECT_EQ(cl.CashTypen(), row.code);
        EXPECT_EQ(cl.GetKeybLayoutBase(), row.layout);
        EXPECT_EQ(cl.GetKeybLayoutFileBase(), std::string("klay") + row.layout);
        EXPECT_EQ(cl.GetNKeybConf(), row.confs);
        // File names are built from the code and not from the model name, which is why codes 3 and
        // 4 share a model but not their files.
        EXPECT_EQ(cl.GetFunCodeFileBase(), "Cod" + std::to_string(row.code));
        EXPECT_EQ(cl.GetKeybConfFileBase(), "Keyb" + std::to_string(row.code));
        // A 0 in the table stands for the length in the record, here 77. Rows with a number of
        // their own must ignore the record.
        EXPECT_EQ(cl.GetMaxDescrLen(0), row.descr != 0 ? row.descr : 77);
        EXPECT_EQ(cl.GetNumScoMag(), row.late ? 4 : 20);
        for (int i = 0; i < kCapabilityCount; ++i) {
            const bool cleared = row.late && kLateCleared.count(i) != 0;
            EXPECT_EQ(cl.GetCapability(i), !cleared) << "flag " << i;
        }
    }
    EXPECT_TRUE(endRequests_.empty());
    EXPECT_TRUE(host_.boxes.empty());
}

// Takes values below the table, in its gaps and above it. 65636 is 65536 + 100, so a code cut to
// 16 bits would turn into the supported 100.
const int kUnsupportedCodes[] = {-1, 0, 1, 2, 5, 6, 7, 8, 15, 16, 50, 99,
                                 103, 104, 115, 117, 118, 125, 200, 32767, 65636};

TEST_F(ConfigLevelTest, UnsupportedCodeInteractiveShowsTheBoxAndEndsTheProgram) {
    gbInteractive = true;
    for (int code : kUnsupportedCodes) {
        SCOPED_TRACE(code);
        // Box and end request are cleared for each code, so the counts of 1 below belong to that
        // code alone.
        host_.boxes.clear();
        endRequests_.clear();
        ConfigLevel::Instance().InitOffLine(code, kProgramRelease);
        ASSERT_EQ(host_.boxes.size(), 1u);
        EXPECT_EQ(host_.boxes[0].prompt, "Registratore di Cassa NON SUPPORTATO!");
        EXPECT_EQ(host_.boxes[0].style, kMbCritical);
        ASSERT_EQ(endRequests_.size(), 1u);
        EXPECT_NE(endRequests_[0], 0);
    }
}

TEST_F(ConfigLevelTest, UnsupportedCodeInBatchWritesOneLineAndEndsWithoutABox) {
    gbInteractive = false;
    ::testing::internal::CaptureStderr();
    // 118 lies in the gap between 116 and 119. In a batch run the message goes to stderr as a
    // single line, as nobody is there to answer a box.
    ConfigLevel::Instance().InitOffLine(118, kProgramRelease);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host_.boxes.empty());
    EXPECT_NE(err.find("Registratore di Cassa NON SUPPORTATO!"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    ASSERT_EQ(endRequests_.size(), 1u);
    EXPECT_NE(endRequests_[0], 0);
    // Nothing was selected.
    EXPECT_EQ(ConfigLevel::Instance().CashType(), "");
}

TEST_F(ConfigLevelTest, CodesThreeAndFourDifferOnlyInCodeAndFileNames) {
    ConfigLevel& cl = Select(4);
    EXPECT_EQ(cl.CashType(), "PELVA31");
    EXPECT_EQ(cl.CashTypen(), 4);
    EXPECT_EQ(cl.GetFunCodeFileBase(), "Cod4");
    EXPECT_EQ(cl.GetKeybConfFileBase(), "Keyb4");
    // An empty version means that nothing is known about the register. The client type then
    // depends on the model: 4 for this one, 3 for a model such as 107.
    cl.SetCashVersion(0, "");
    EXPECT_EQ(cl.GetClientType(0), 4);  // the PELVA31 rule, not the default one
}

TEST_F(ConfigLevelTest, SharedInstanceStartsEmpty) {
    ConfigLevel& cl = ConfigLevel::Instance();
    EXPECT_EQ(&cl, &ConfigLevel::Instance());
    // After a reset no model is chosen, and the object answers with empty text, 0 and false until
    // InitOffLine is called.
    EXPECT_EQ(cl.CashType(), "");
    EXPECT_FALSE(cl.ServiceMode());
    EXPECT_EQ(cl.GetNKeybConf(), 0);
    for (int i = 0; i < kCapabilityCount; ++i) EXPECT_FALSE(cl.GetCapability(i));
    cl.ServiceMode(true);
    EXPECT_TRUE(ConfigLevel::Instance().ServiceMode());
}

TEST_F(ConfigLevelTest, CapabilityIndexOutsideTheFlagsIsFalse) {
    ConfigLevel& cl = Select(119);
    // 119 is a late model: 15 is among its cleared flags and 16 is not. An index outside the flags
    // is answered with false as well, so callers cannot tell it from a missing capability.
    EXPECT_FALSE(cl.GetCapability(15));
    EXPECT_TRUE(cl.GetCapability(16));
    EXPECT_FALSE(cl.GetCapability(31));
    EXPECT_FALSE(cl.GetCapability(-1));
    // Reselecting recomputes the flags.
    cl.InitOffLine(111, kProgramRelease);
    EXPECT_TRUE(cl.GetCapability(15));
}

TEST_F(ConfigLevelTest, VekDescriptionLengthsComeFromTheCapabilityRecord) {
    // Seven different values, so a length taken from the wrong field is noticed.
    gVEKCassaConfig.bytRepDescl = 10;
    gVEKCassaConfig.bytPluDescl = 11;
    gVEKCassaConfig.bytScoDescl = 12;
    gVEKCassaConfig.bytIcoDescl = 13;
    gVEKCassaConfig.bytIntSconl = 14;
    gVEKCassaConfig.bytFinSconl = 15;
    gVEKCassaConfig.bytDescLen = 16;
    ConfigLevel& cl = Select(107);
    const int expected[] = {10, 11, 12, 13, 14, 15, 16};
    for (int kind = 0; kind <= 6; ++kind) EXPECT_EQ(cl.GetMaxDescrLen(kind), expected[kind]) << kind;
    // A kind outside 0 to 6 falls back to the length of kind 6, here 16.
    EXPECT_EQ(cl.GetMaxDescrLen(-1), 16);
    // The width of an icon message line is the same field as kind 3, here 13.
    EXPECT_EQ(cl.GetNCharLineaMessaggioIcone(0), 13);

    // Code 9 belongs to the older family: its length is 21 for every kind whatever the record
    // holds, and its icon line has 9 characters.
    cl.InitOffLine(9, kProgramRelease);  // an older model ignores the record
    for (int kind = 0; kind <= 6; ++kind) EXPECT_EQ(cl.GetMaxDescrLen(kind), 21);
    EXPECT_EQ(cl.GetNCharLineaMessaggioIcone(0), 9);
}

// ---- Per-register versions ----

struct VersionCase {
    int code;
    const char* version;
    // One column for two getters, as both give the same number.
    int icons;        // GetNMessaggiIcone and GetNIconePeriodo
    int fastPluLen;   // GetFastPLUCodeLen
    int clientType;   // GetClientType
    int pluType;      // GetPLUType
};

// The rows sit on both sides of each boundary. Up to R022002 a register has 6 icons, from R022003
// it has 10 and code length 13; above R022040 the PLU type becomes 1. No version gives 10 icons
// and PLU type 1 like a new release, but keeps length 12. Code 11 shows the client type moving
// from 1 to 3 to 4, while 109 and 111 stay at 1.
const VersionCase kVersionCases[] = {
    {107, "", 10, 12, 3, 1},
    {3, "", 10, 12, 4, 1},
    {107, "R022002", 6, 12, 1, 0},
    {107, "R022003", 10, 13, 3, 0},
    {107, "  R022002  ", 6, 12, 1, 0},  // blanks around the version are dropped
    {11, "R022002", 6, 12, 1, 0},
    {11, "R022003", 10, 13, 3, 0},
    {11, "R022040", 10, 13, 3, 0},
    {11, "R022041", 10, 13, 4, 1},
    {12, "R022041", 10, 13, 4, 1},
    {13, "R022041", 10, 13, 3, 1},      // not one of the version-4 models
    {111, "", 10, 12, 1, 1},
    {109, "R022041", 10, 13, 1, 1},
    {119, "R022040", 10, 13, 3, 0},
};

TEST_F(ConfigLevelTest, VersionRulesPerRegister) {
    for (const VersionCase& c : kVersionCases) {
        SCOPED_TRACE(std::to_string(c.code) + " '" + c.version + "'");
        ConfigLevel& cl = Select(c.code);
        // Set after the model is selected, and read back through the same register number, as the
        // version belongs to one register and not to the model.
        cl.SetCashVersion(5, c.version);
        EXPECT_EQ(cl.GetNMessaggiIcone(5), c.icons);
        EXPECT_EQ(cl.GetNIconePeriodo(5), c.icons);
        EXPECT_EQ(cl.GetFastPLUCodeLen(5), c.fastPluLen);
        EXPECT_EQ(cl.GetClientType(5), c.clientType);
        EXPECT_EQ(cl.GetPLUType(5), c.pluType);
        // Five lines whatever the model or version.
        EXPECT_EQ(cl.GetNLineeMessaggioIcone(5), 5);
    }
}

TEST_F(ConfigLevelTest, VersionsAreKeptPerRegisterAndSlot16IsNeverWritten) {
    ConfigLevel& cl = Select(107);
    cl.SetCashVersion(3, "R022002");
    // A version for slot 16 is dropped without an error. The slot then answers 10 icons, as for a
    // register without a version, where R022002 would have given 6.
    cl.SetCashVersion(16, "R022002");
    EXPECT_EQ(cl.GetNMessaggiIcone(3), 6);
    EXPECT_EQ(cl.GetNMessaggiIcone(4), 10);
    EXPECT_EQ(cl.GetNMessaggiIcone(16), 10);
    // Storing an empty text takes the version back, and the answer returns to 10.
    cl.SetCashVersion(3, "");
    EXPECT_EQ(cl.GetNMessaggiIcone(3), 10);
}

TEST_F(ConfigLevelTest, P911BDependsOnTheRegisterVersion) {
    ConfigLevel& cl = Select(107);
    EXPECT_TRUE(cl.GetP911Enable(0, 2, "B"));  // no version yet
    // One step below the boundary: R022019 is refused and R022020 accepted. A register without a
    // version was accepted above, so unknown counts as new here.
    cl.SetCashVersion(0, "R022019");
    EXPECT_FALSE(cl.GetP911Enable(0, 2, "B"));
    cl.SetCashVersion(0, "R022020");
    EXPECT_TRUE(cl.GetP911Enable(0, 2, "B"));
    EXPECT_FALSE(cl.GetP911Enable(0, 2, "C"));
    EXPECT_FALSE(cl.GetP911Enable(0, 3, "A"));
}

// ---- Release boundary ----

TEST_F(ConfigLevelTest, ReleaseR013000EnablesTheNewerOptions) {
    struct Case {
        const char* release;
        bool enabled;
    };
    // The release just below the boundary, the boundary itself and a later one; R013000 already
    // counts as new.
    for (const Case& c : {Case{"R012999", false}, Case{"R013000", true}, Case{kProgramRelease, true}}) {
        SCOPED_TRACE(c.release);
        ConfigLevel& cl = Select(107, c.release);
        EXPECT_EQ(cl.GetP121Enable(2, "B"), c.enabled);
        EXPECT_EQ(cl.GetP517Enable("E"), c.enabled);
        EXPECT_EQ(cl.GetP517Enable("F"), c.enabled);
        EXPECT_EQ(cl.GetP517Enable("G"), c.enabled);
        // Register 0 has no version in this test, so the release alone decides the answer.
        EXPECT_EQ(cl.GetP911Enable(0, 1, "E"), c.enabled);
        EXPECT_EQ(cl.GetP911Enable(0, 2, "A"), c.enabled);
        EXPECT_EQ(cl.GetClientGroupsEnable(), c.enabled);
        EXPECT_EQ(cl.GetDeferredInvoicePagesEnable(), c.enabled);
        // Independent of the release.
        EXPECT_TRUE(cl.GetP121Enable(2, "A"));
        EXPECT_TRUE(cl.GetP517Enable("D"));
        EXPECT_TRUE(cl.GetP911Enable(0, 1, "A"));
    }
}

TEST_F(ConfigLevelTest, ProtocolLevelNeedsTheNewerRelease) {
    ConfigLevel& cl = Select(107, "R012000");
    // SetProtoLevel takes the level by reference and writes back what it accepted, so a variable
    // is needed. With the older release the requested 1 comes back as 0.
    std::int16_t level = 1;
    cl.SetProtoLevel(2, level);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(cl.GetProtoLevel(2), 0);
    EXPECT_FALSE(cl.B72Extension(1, 2));

    cl.InitOffLine(107, "R013000");
    // Has to be set again because the refused call above overwrote it with 0.
    level = 1;
    cl.SetProtoLevel(2, level);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(cl.GetProtoLevel(2), 1);
    EXPECT_TRUE(cl.B72Extension(1, 2));
    // The second argument is the register. At level 1 the first argument may be 1 or 2 but not 3,
    // and register 3, which was never given a level, gets false even for 1.
    EXPECT_TRUE(cl.B72Extension(2, 2));
    EXPECT_FALSE(cl.B72Extension(3, 2));
    EXPECT_TRUE(cl.C24Extension(2, 2));
    EXPECT_FALSE(cl.B72Extension(1, 3));

    level = 1;
    cl.SetProtoLevel(16, level);  // the spare slot keeps 0
    EXPECT_EQ(cl.GetProtoLevel(16), 0);
}

// ---- Parameter enables and fixed answers ----

TEST_F(ConfigLevelTest, ParameterOptionEnables) {
    ConfigLevel& cl = Select(107);
    // P020: the letters each group may not offer.
    const std::vector<std::pair<int, std::string>> disabled = {
        {1, "AB"}, {2, "BF"}, {3, "D"}, {4, "ACDEFGH"}};
    for (const auto& [group, letters] : disabled) {
        for (char c = 'A'; c <= 'H'; ++c) {
            const bool off = letters.find(c) != std::string::npos;
            EXPECT_EQ(cl.GetP020Enable(group, std::string(1, c)), !off) << group << c;
        }
    }
    // Groups outside 1 to 4 have no refused letters of their own, so A and B pass here although
    // group 1 refuses both.
    EXPECT_TRUE(cl.GetP020Enable(5, "A"));
    EXPECT_TRUE(cl.GetP020Enable(0, "B"));

    EXPECT_TRUE(cl.GetP121Enable(1, "H"));
    // Group 2 ends at B, and B itself needs the newer release. Group 3 offers nothing, not even A.
    EXPECT_FALSE(cl.GetP121Enable(2, "C"));
    EXPECT_FALSE(cl.GetP121Enable(3, "A"));

    EXPECT_FALSE(cl.GetP915Enable("G"));
    EXPECT_TRUE(cl.GetP915Enable("A"));
    EXPECT_TRUE(cl.GetP915Enable("H"));

    EXPECT_TRUE(cl.GetP517Enable("A"));
    // A release new enough for E, F and G still does not bring H.
    EXPECT_FALSE(cl.GetP517Enable("H"));
}

TEST_F(ConfigLevelTest, FixedAnswersAndDefaults) {
    ConfigLevel& cl = Select(107);
    EXPECT_EQ(cl.GetMaxTabIva(), 5);
    EXPECT_EQ(cl.GetDeptVATDefault(), 5);
    EXPECT_EQ(cl.GetHelloTypeDefault(), 1);
    EXPECT_EQ(cl.GetP312Default(), 0);
    // 136 is 128 + 8, one of the values for which RS485FromP911 gives false, so the default does
    // not select RS-485.
    EXPECT_EQ(cl.GetP911Default(1), 136);
    EXPECT_EQ(cl.GetP911Default(2), 0);
    EXPECT_EQ(cl.GetP019Default(0), 0);
    EXPECT_EQ(cl.GetP019Default(1), 0);
    cl.InitOffLine(10, kProgramRelease);
    // The 32 belongs to this model and to index 0 only; index 1 stays at 0, as both do for code
    // 107.
    EXPECT_EQ(cl.GetP019Default(0), 32);
    EXPECT_EQ(cl.GetP019Default(1), 0);
}

}  // namespace
}  // namespace corvadet

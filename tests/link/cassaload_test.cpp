// Selecting a register: its folder prepared, its settings file read and written.
#include "link/cassaload.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/tablesizes.h"
#include "core/uihost.h"
#include "core/vekcassaconfig.h"
#include "core/linkrec.h"
#include "link/cmdqueue.h"
#include "platform/profile.h"
#include "store/keytables.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Every key a new ZUR register folder gets, with the defaults of a ZUR model that is
// not the galvo one, VAT rates from setup.ini, register 0 on the link.
std::string ExpectedNewZurCassaTxt() {
    std::string p0 = "19=32\r\n19_1=0\r\n19_2=0\r\n12=0\r\n13=0\r\n15=1\r\n160=22\r\n161=10\r\n162=4\r\n163=0\r\n164=0\r\n17=0\r\n";
    for (int i = 1; i <= 6; ++i) p0 += "21" + std::to_string(i) + "=\x84\r\n";
    p0 += "22=0\r\n231=\x84\r\n232=\x84\r\n";
    for (int i = 1; i <= 10; ++i) {
        std::string n = std::to_string(i);
        p0 += "24" + n + "=0\r\n25" + n + "=__/__/__\r\n26" + n + "=__/__/__\r\n";
    }
    p0 += "30=52\r\n30_1=0\r\n31=20\r\n32=2\r\n40=0\r\n41=0\r\n42=0\r\n50=0\r\n50C=00000\r\n50P=000\r\n"
          "20A=16\r\n20B=192\r\n20C=32\r\n20D=0\r\n33=10\r\n";
    return "[Tastiera]\r\ntipo=0\r\n[B90]\r\nindi=\r\npg=\r\ntype=0\r\n[P0]\r\n" + p0 +
           "[P1]\r\n10=3\r\n"
           "[P2]\r\n10=254\r\n11=12\r\n12=28\r\n13=0\r\n14=0\r\n15=0\r\n16=0\r\n"
           "[P3]\r\n10=0\r\n11=4\r\n12=0\r\n48(0)=0\r\n48(1)=0\r\n"
           "[P4]\r\n101A=0\r\n101B=0\r\n1111=0\r\n1112=0\r\n1113=0\r\n1114=0\r\n1115=0\r\n1116=0\r\n"
           "[P5]\r\n10=128\r\n11=0\r\n12=0\r\n13=0\r\n14=\r\n15=\r\n16=\r\n17=224\r\n18=0\r\n19=0\r\n"
           "[P6]\r\n01A=10\r\n01G=1\r\n01M=1\r\n81S=1\r\n81C=2\r\n81F=1\r\n30=4\r\n"
           "[P9]\r\n10=3\r\n11=136\r\n11_2=0\r\n13=1\r\n14=0\r\n15=224\r\n20=0\r\n21=10\r\n22N=999\r\n22F=999\r\n"
           "22S=999\r\n23=3\r\n30=1\r\n"
           "[Communication]\r\nhellotype=1\r\nPhoneBookIndex=0\r\n";
}

class CassaLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir_ = fs::current_path();
        // Key templates and function-code files come from the program's folder.
        fs::current_path(fs::path(CORVADET_SOURCE_DIR) / "data");
        ResetCoreGlobals();
        ResetLinkRec();
        ResetCassaList();
        ResetConfigLevel();
        ResetCassaConf();
        ResetTableSizes();
        ResetVEKCassaConfig();
        gstrBaseDir = dir.path();
        gSetupIni = dir / "setup.ini";
        profile::WriteStrings(gSetupIni, {{"Locale", "VAT0", "22"}, {"Locale", "VAT1", "10"}, {"Locale", "VAT2", "4"}});
        Select(0);
    }
    void TearDown() override { fs::current_path(oldDir_); }

    void Model(int code, const char* release = "Z020036") { ConfigLevel::Instance().InitOffLine(code, release); }
    void Select(int cassa) {
        gLink.nCassa = static_cast<std::int16_t>(cassa);
        gCassaDir = dir / ("Cassa" + std::to_string(cassa + 1));
    }

    test::TempDir dir;
    fs::path oldDir_;
};

TEST_F(CassaLoadTest, NewZurFolderGetsEveryKeyWithTheModelDefaultsInWriteOrder) {
    Model(10);
    ASSERT_TRUE(LoadCassaConf(false));
    EXPECT_EQ(ReadFile(gCassaDir / "Cassa.txt"), ExpectedNewZurCassaTxt());
    EXPECT_FALSE(fs::exists(gCassaDir / "VEKCassa.txt"));
}

TEST_F(CassaLoadTest, NewVekFolderIsCompleteAndReloadSavesTheSameBytes) {
    Model(113);
    ASSERT_TRUE(LoadCassaConf(false));
    for (const char* file :
         {"Cassa.txt", "VEKCassa.txt", "Reparti.txt", "RepFid.txt", "SubFid.txt", "CirCli.txt", "PLU.txt", "Offerte.txt",
          "DirPLU.txt", "ModPag.txt", "TicketAmount.txt", "RResto.txt", "Valute.txt", "ScoMag.txt", "Bollini.txt",
          "Operatori.txt", "Camerieri.txt", "Clienti.txt", "PrezPeso.txt", "GrpRep.txt", "GrpSta.txt", "IconText.txt",
          "FunMul.txt", "VEKAdvertise.txt", "Keyb113_0.txt"})
        EXPECT_TRUE(fs::exists(gCassaDir / file)) << file;
    const std::string cassa = ReadFile(gCassaDir / "Cassa.txt");
    EXPECT_NE(cassa.find("[P0]\r\n19=0\r\n"), std::string::npos);
    // A register whose release is not known yet holds six header lines.
    EXPECT_NE(cassa.find("216=\x84\r\n"), std::string::npos);
    EXPECT_EQ(cassa.find("217="), std::string::npos);
    EXPECT_NE(cassa.find("50P=999\r\n"), std::string::npos);
    EXPECT_NE(cassa.find("1116=6\r\n"), std::string::npos);

    ASSERT_TRUE(LoadCassaConf(false));
    ASSERT_TRUE(SaveCassaConf());
    EXPECT_EQ(ReadFile(gCassaDir / "Cassa.txt"), cassa);
}

TEST_F(CassaLoadTest, ValuesReadBackWithTheirParticulars) {
    Model(119);  // the galvo model has its own P210 / P311 defaults
    fs::create_directories(gCassaDir);
    WriteFile(gCassaDir / "Cassa.txt",
              "[P0]\r\n50C=12\r\n211=\x84 Bar Roma\r\n30=70000\r\n31=abc\r\n12=-5\r\n[P5]\r\n11=\r\n[P9]\r\n11=2\r\n");
    ASSERT_TRUE(LoadCassaConf(false));
    const CassaConf& c = gCassaConf;
    EXPECT_EQ(c.gstrP050C, "00012");
    EXPECT_EQ(c.gstrP050P, "999");
    EXPECT_EQ(c.gsIntScontrino[1], " Bar Roma");
    EXPECT_EQ(c.gnP030, 16);   // does not fit 16 bits: the default
    EXPECT_EQ(c.gnP031, 0);    // no leading number reads as 0
    EXPECT_EQ(c.gnP012, -5);
    EXPECT_EQ(c.gstrP511, "");  // present but empty keeps the pre-set value, not the default "0"
    EXPECT_EQ(c.gstrP512, "0");
    EXPECT_EQ(c.gnP210, 160);
    EXPECT_EQ(c.gnP311, 0);
    EXPECT_TRUE(gLink.bRS485);
    EXPECT_EQ(c.gnCassaNum, 1);

    ASSERT_TRUE(SaveCassaConf());
    EXPECT_NE(ReadFile(gCassaDir / "Cassa.txt").find("211=\x84 Bar Roma\r\n"), std::string::npos);

    WriteFile(gCassaDir / "Cassa.txt", "[P0]\r\n50C=123456\r\n");
    ASSERT_TRUE(LoadCassaConf(false));
    EXPECT_EQ(gCassaConf.gstrP050C, "00000");  // too long: the default, and loading goes on
    EXPECT_EQ(gCassaConf.gnP030, 16);
}

TEST_F(CassaLoadTest, AStrayCarriageReturnLoadsAsABlankAndEditsStillSave) {
    Model(113);
    fs::create_directories(gCassaDir);
    // Line ends converted twice: a CR left inside a header line and a text value.
    WriteFile(gCassaDir / "Cassa.txt", "[P0]\r\n211=\x84" "Bar Roma\r\r\n[P5]\r\n14=A\rB\r\n[B90]\r\nindi=01\r\r\n");
    ASSERT_TRUE(LoadCassaConf(false));
    EXPECT_EQ(gCassaConf.gsIntScontrino[1], "Bar Roma ");
    EXPECT_EQ(gCassaConf.gstrP514, "A B");
    EXPECT_EQ(gB90Indi, "01 ");

    gCassaConf.gnP012 = 7;
    ASSERT_TRUE(SaveCassaConf()) << "one damaged line must not stop every save";
    const CassaConf edited = gCassaConf;
    EXPECT_EQ(ReadFile(gCassaDir / "Cassa.txt").find("\r\r"), std::string::npos);

    ASSERT_TRUE(LoadCassaConf(false));
    gCassaConfSaved = edited;
    EXPECT_FALSE(TestGlbChange()) << "the reload equals what was saved";
    EXPECT_EQ(gCassaConf.gnP012, 7);
    EXPECT_EQ(gB90Indi, "01 ");
}

TEST_F(CassaLoadTest, EmptyOrOverlongTextsLoadAsTheirPresetOrDefault) {
    // Each value in turn, read by a VEK register after another register's values.
    struct Case {
        const char* key;
        const char* value;
        std::string CassaConf::* member;
        const char* expected;
    } cases[] = {
        {"[P4]\r\n101A", "", &CassaConf::gstrP4101A, "0"},   // no pre-set: the default stays
        {"[P4]\r\n101A", "AB", &CassaConf::gstrP4101A, "AB"},
        {"[P0]\r\n50P", "", &CassaConf::gstrP050P, "999"},
        {"[P0]\r\n50P", "1234", &CassaConf::gstrP050P, "999"},  // too long: the default, and loading goes on
        {"[P0]\r\n50P", "7", &CassaConf::gstrP050P, "007"},
        {"[P0]\r\n50C", "", &CassaConf::gstrP050C, "00000"},
        {"[P5]\r\n18", "", &CassaConf::gstrP518, ""},          // pre-set empty
        {"[P5]\r\n14", "", &CassaConf::gstrP514, ""},
    };
    Model(113);
    fs::create_directories(gCassaDir);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        gCassaConf.gstrP4101A = gCassaConf.gstrP050P = gCassaConf.gstrP050C = "PREV";
        gCassaConf.gstrP518 = gCassaConf.gstrP514 = "PREV";
        WriteFile(gCassaDir / "Cassa.txt", std::string(c.key) + "=" + c.value + "\r\n[P9]\r\n14=7\r\n");
        ASSERT_TRUE(LoadCassaConf(false));
        EXPECT_EQ(gCassaConf.*c.member, c.expected);
        EXPECT_EQ(gCassaConf.gnP914, 7);
    }
}

TEST_F(CassaLoadTest, ModelDefaultsOfP210AndP311) {
    struct Case {
        int model;
        std::int16_t p210, p311;
    } cases[] = {{119, 160, 0}, {107, 128, 4}, {9, 254, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Model(c.model);
        Select(c.model);  // a new folder each
        ASSERT_TRUE(LoadCassaConf(false));
        EXPECT_EQ(gCassaConf.gnP210, c.p210);
        EXPECT_EQ(gCassaConf.gnP311, c.p311);
    }
}

TEST_F(CassaLoadTest, AMissingKeyTemplateIsSkippedWithAStatusMessage) {
    // A program folder that lacks two of the model's four key templates.
    const fs::path data = fs::current_path();
    const fs::path program = dir / "program";
    fs::create_directories(program);
    for (const char* f : {"Cod100.eng", "Keyb100_0.txt", "Keyb100_2.txt"}) fs::copy_file(data / f, program / f);
    fs::current_path(program);
    HeadlessHost host;
    SetUi(&host);
    ResetKeyTableState();
    gstrLangTag = ".eng";
    Model(100);
    const bool loaded = LoadCassaConf(false);
    SetUi(nullptr);
    gstrLangTag.clear();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ReadFile(gCassaDir / "Keyb100_0.txt"), ReadFile(program / "Keyb100_0.txt"));
    EXPECT_EQ(ReadFile(gCassaDir / "Keyb100_2.txt"), ReadFile(program / "Keyb100_2.txt"));
    EXPECT_FALSE(fs::exists(gCassaDir / "Keyb100_1.txt"));
    EXPECT_FALSE(fs::exists(gCassaDir / "Keyb100_3.txt"));
    int reported = 0;
    for (const std::string& text : host.statusHistory)
        if (text.find("Keyb100_1.txt") != std::string::npos || text.find("Keyb100_3.txt") != std::string::npos) ++reported;
    EXPECT_EQ(reported, 2);
    EXPECT_GT(gnNumFunzioni, 0);  // the function table and keys were still loaded
    EXPECT_TRUE(gaKeyLev0[0].bDefined);
    EXPECT_EQ(gaKeyLev0[0].nCodFun, 123);
}

// A damaged folder entry that cannot even be looked at (here a table file that is a
// symlink loop) must not escape the load as an exception: the table is made anew.
TEST_F(CassaLoadTest, AnEntryThatCannotBeLookedAtIsRecreatedWithoutThrowing) {
    Model(10);
    fs::create_directories(gCassaDir);
    fs::create_symlink("Reparti.txt", gCassaDir / "Reparti.txt");
    bool loaded = false;
    EXPECT_NO_THROW(loaded = LoadCassaConf(false));
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(fs::is_symlink(gCassaDir / "Reparti.txt"));
    EXPECT_EQ(fs::file_size(gCassaDir / "Reparti.txt"), 250u * 89u);
    EXPECT_TRUE(fs::exists(gCassaDir / "Cassa.txt"));
}

TEST_F(CassaLoadTest, P911DecidesRs485ModemTimeoutsAndProtocolLevel) {
    struct Case {
        const char* release;
        const char* p911;
        bool rs485;
        double tmoChar;
        int level;
    } cases[] = {
        {"R013000", "8", false, 1.0, 1},
        {"R012999", "8", false, 1.0, 0},
        {"R013000", "3", true, 5.0, 0},
        {"R013000", "0", false, 1.0, 0},
    };
    for (const auto& c : cases) {
        Model(113, c.release);
        fs::create_directories(gCassaDir);
        WriteFile(gCassaDir / "Cassa.txt", std::string("[P9]\r\n11=") + c.p911 + "\r\n");
        ASSERT_TRUE(LoadCassaConf(false));
        EXPECT_EQ(gLink.bRS485, c.rs485) << c.p911;
        EXPECT_DOUBLE_EQ(gLink.sngTmoChar, c.tmoChar) << c.p911;
        EXPECT_EQ(ConfigLevel::Instance().GetProtoLevel(0), c.level) << c.release << " " << c.p911;
    }
}

// The capability model answers for the current entry of the list, whatever number
// that register answers to on the line: here entry 0 is register number 3 with a
// newer firmware than entry 3, which is register number 0.
TEST_F(CassaLoadTest, TheCapabilitiesAreThoseOfTheCurrentEntryNotOfItsLineNumber) {
    Model(113, "R013000");
    profile::WriteString(BaseConfigIni(), "Casse", "C0", "0|||R022050|1|0|0|3|1");
    profile::WriteString(BaseConfigIni(), "Casse", "C3", "0|||R022002|1|0|0|0|1");
    ReadCasseList();
    fs::create_directories(dir / "Cassa4");
    WriteFile(dir / "Cassa4" / "Cassa.txt", "[P0]\r\n2410=5\r\n[P9]\r\n11=8\r\n");

    gLink.nCassaSel = 0;
    SetCassaAttiva();
    ASSERT_EQ(gCassaDir, dir / "Cassa4");
    ASSERT_EQ(gLink.nCassa, 3);
    // R022050 has ten icon periods (R022002 six), and P911 bit E is this entry's level.
    EXPECT_EQ(gCassaConf.gnP024[10], 5);
    EXPECT_EQ(ConfigLevel::Instance().GetProtoLevel(0), 1);
    EXPECT_EQ(ConfigLevel::Instance().GetProtoLevel(3), 0);

    gCassaConfSaved = gCassaConf;
    gCassaConf.gnP024[10] = 7;
    EXPECT_TRUE(TestGlbChange());
    ASSERT_TRUE(SaveCassaConf());
    EXPECT_NE(ReadFile(dir / "Cassa4" / "Cassa.txt").find("2410=7\r\n"), std::string::npos);
}

TEST_F(CassaLoadTest, SwitchingRegistersCarriesNothingOver) {
    Model(113);
    ASSERT_TRUE(LoadCassaConf(false));
    gCassaConf.gnP012 = 7;
    gCassaConf.gstrP4101A = "X";
    gCassaConf.gsIntScontrino[2] = "Only here";
    ASSERT_TRUE(SaveCassaConf());

    Select(1);
    ASSERT_TRUE(LoadCassaConf(false));
    const std::string second = ReadFile(gCassaDir / "Cassa.txt");
    EXPECT_NE(second.find("12=0\r\n"), std::string::npos);
    EXPECT_NE(second.find("101A=0\r\n"), std::string::npos);
    EXPECT_EQ(second.find("Only here"), std::string::npos);
    EXPECT_NE(second.find("13=2\r\n"), std::string::npos);  // the second register's number
}

TEST_F(CassaLoadTest, ResetFreesTheQueueAndEverySelectionResetsTheQueueWords) {
    Model(113);
    ASSERT_TRUE(LoadCassaConf(false));
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "no reset");
        gCmdQueue[1].nState = gCmdQueue[kCmdQueueSize].nState = kCmdQueued;
        gbPLUParPending = false;
        gbCmdQueueRunning = gbCmdQueueClear = true;
        ASSERT_TRUE(LoadCassaConf(reset));
        EXPECT_TRUE(gbPLUParPending);
        EXPECT_FALSE(gbCmdQueueRunning);
        EXPECT_FALSE(gbCmdQueueClear);
        const std::int16_t expected = reset ? kCmdFree : kCmdQueued;
        EXPECT_EQ(gCmdQueue[1].nState, expected);
        EXPECT_EQ(gCmdQueue[kCmdQueueSize].nState, expected);
    }
    ResetCmdQueue();
}

TEST_F(CassaLoadTest, ANewSettingsFileRebuildsTheCurrentEntryOfTheList) {
    // List entry 1 is register number 3, whose folder is still new.
    gbInteractive = true;
    profile::WriteString(BaseConfigIni(), "Casse", "C0", "0|||R022002|1|0|0|0|1");
    profile::WriteString(BaseConfigIni(), "Casse", "C1", "0|A||R022002|2|0|3|0|1");
    ReadCasseList();
    Model(113);
    gnCassaAttiva = 1;
    gnComPort = 2;
    Select(3);
    ASSERT_TRUE(LoadCassaConf(false));
    EXPECT_EQ(gaCasse[1].strNumero, "3");
    EXPECT_EQ(gaCasse[1].strIdent4, "");  // rebuilt from the link settings
    EXPECT_FALSE(gaCasse[1].bEnabled);
    EXPECT_EQ(gaCasse[0].strVersion, "R022002");
    EXPECT_TRUE(gaCasse[0].bEnabled);
    EXPECT_FALSE(gaCasse[3].bConfigured);
}

TEST_F(CassaLoadTest, AVekRegisterBeforeR05038007HoldsSixHeaderLines) {
    struct Case {
        int model;
        const char* release;  // the register's own, in the list
        int lines;
    };
    const Case cases[] = {{113, "", 6}, {113, "R05038006", 6}, {113, "R05038007", 9}, {113, "R06000000", 9},
                          {10, "R05038007", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " " + c.release);
        Model(c.model);
        gnCassaAttiva = 0;
        gaCasse[0].strVersion = c.release;
        gnNumRigheInt = 9;
        ASSERT_TRUE(LoadCassaConf(false));
        EXPECT_EQ(gnNumRigheInt, c.lines);
    }
}

TEST_F(CassaLoadTest, ChangeDetectionAndDroppingEdits) {
    Model(113);
    gaCasse[0].strVersion = "R05038007";  // a release that holds nine header lines
    ASSERT_TRUE(LoadCassaConf(false));
    gCassaConfSaved = gCassaConf;
    EXPECT_FALSE(TestGlbChange());
    gCassaConf.gsIntScontrino[9] = "changed";  // within the nine lines in use
    EXPECT_TRUE(TestGlbChange());
    gCassaConf = gCassaConfSaved;
    gCassaConf.gstrP346 = "x";
    EXPECT_TRUE(TestGlbChange());

    // Dropping edits: P911 0 gives RS-485 on (bit A clear), unlike a load of the same value.
    gCassaConfSaved.gnP911 = 0;
    HeadlessHost host;
    host.reply = kMbResNo;
    SetUi(&host);
    EXPECT_TRUE(GestGlbChange());
    SetUi(nullptr);
    EXPECT_FALSE(TestGlbChange());
    EXPECT_TRUE(gLink.bRS485);
}

TEST_F(CassaLoadTest, OnlyAConfiguredRegisterInTheNetworkBecomesTheCurrentOne) {
    Model(113);
    gCassaDir.clear();
    auto line = [](int i, const std::string& v) {
        profile::WriteString(BaseConfigIni(), "Casse", "C" + std::to_string(i), v);
    };
    line(0, "0|||R022002|1|0|0|0|1");
    line(1, "0|||R1|99999|0|0|70000|1");  // a register number outside the network
    ReadCasseList();
    for (int sel : {5, 1}) {
        gLink.nCassaSel = static_cast<std::int16_t>(sel);
        SetCassaAttiva();
        EXPECT_EQ(gCassaDir, fs::path()) << sel;
        EXPECT_EQ(gLink.nCassa, 0) << sel;
    }
    gLink.nCassaSel = 0;
    SetCassaAttiva();
    EXPECT_EQ(gCassaDir, dir.path() / "Cassa1");
    EXPECT_EQ(gnCassaAttiva, 0);
    EXPECT_EQ(gnComPort, 1);
    EXPECT_TRUE(fs::exists(gCassaDir / "Cassa.txt"));  // the selection loaded its settings
}

}  // namespace
}  // namespace corvadet

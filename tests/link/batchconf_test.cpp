// The batch configuration: where the setup files and the base folder of an
// unattended run are, its link settings and model, its logs, the base
// folder's settings, the register enable mask and the request list.
#include "link/batchconf.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/runmode.h"
#include "core/switches.h"
#include "link/batchrun.h"
#include "link/link_fixture.h"

namespace corvadet {
namespace {

// Each test writes batch.ini through WriteConf, calls LoadBatchSetup or LoadBatchConf, and then
// checks the globals they fill. Those globals outlive a test, so SetUp resets the switches and the
// batch state first. It also makes dir_ the current directory, because a configuration without a
// path falls back on that folder.
class BatchConf : public test::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        ResetSwitches();
        ResetBatchRun();
        ResetBatchRunner();
        gstrBaseDir.clear();
        gLangFile.clear();
        previousDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        gstrReqFile = (dir_ / "batch.ini").string();
        gstrSwT = "107";
    }
    void TearDown() override {
        // Restored here so that the next SetUp saves the original folder as previousDir_, not this
        // test's dir_.
        std::filesystem::current_path(previousDir_);
        LinkTest::TearDown();
    }

    // Replaces the whole file: a key from an earlier call in the same test is absent afterwards.
    void WriteConf(const std::string& text) { test::WriteFile(gstrReqFile, text); }

    std::filesystem::path previousDir_;
};

// The path is cut at its second separator from the end. In "/srv/shop/data/" the trailing one
// counts, which leaves "/srv/shop"; without it the cut falls one folder higher, at "/srv". In
// "/srv/data" that separator is the leading one, and the root is kept rather than an empty path.
TEST_F(BatchConf, TheSetupFolderIsCutFromTheBaseFolderPath) {
    const struct {
        const char* path;
        const char* setup;
    } cases[] = {
        {"/srv/shop/data/", "/srv/shop"},  // the folder above the data folder
        {"/srv/shop/data", "/srv"},        // the cut counts separators, as written
        {"/srv/data", "/"},
        {"/data", "/data"},                // fewer than two separators: the whole path
        {"data", "data"},
        {"shop/data/", "shop"},
    };
    for (const auto& c : cases) EXPECT_EQ(SetupFolderOf(c.path), std::filesystem::path(c.setup)) << c.path;
}

TEST_F(BatchConf, SetupFilesLinkAndModelComeFromTheSwitchesAndThePath) {
    WriteConf("[Casse]\r\npath=/srv/shop/data/\r\n");
    gstrSwA = "3";
    gstrSwC = "2";
    // Set beforehand so that the check below proves the load clears it.
    gbLinkReady = true;
    EXPECT_TRUE(LoadBatchSetup());
    EXPECT_EQ(gSetupIni, std::filesystem::path("/srv/shop/setup.ini"));
    EXPECT_EQ(gModemIni, std::filesystem::path("/srv/shop/modem.ini"));
    EXPECT_EQ(gPhoneBookIni, std::filesystem::path("/srv/shop/PhoneBook.ini"));
    EXPECT_FALSE(gbLinkReady);
    // The switch counts registers from 1 and nCassa from 0, so "3" gives 2; an empty switch gives
    // -1.
    EXPECT_EQ(gLink.nCassa, 2);
    EXPECT_EQ(gCassaConf.gnP911, 130);
    EXPECT_TRUE(gLink.bRS485);
    EXPECT_EQ(ConfigLevel::Instance().CashType(), "VEK_NEXA");

    // Without a path the setup files are the current directory's; without "a"
    // the link has no register yet.
    WriteConf("");
    gstrSwA.clear();
    EXPECT_TRUE(LoadBatchSetup());
    EXPECT_EQ(gSetupIni, dir_ / "setup.ini");
    EXPECT_EQ(gLink.nCassa, -1);
}

TEST_F(BatchConf, EachLinkTypeSetsP911AndTheRS485Flag) {
    const struct {
        const char* type;
        int p911;
        bool rs485;
    } cases[] = {{"1", 128, false}, {"2", 130, true}, {"3", 2, true}, {"4", 77, true}, {"", 77, true}};
    for (const auto& c : cases) {
        // 77 and true are marks set before each load: types "4" and "" must leave both as they
        // are, while type "1" has to clear the flag.
        gCassaConf.gnP911 = 77;
        gLink.bRS485 = true;
        gstrSwC = c.type;
        LoadBatchSetup();
        EXPECT_EQ(gCassaConf.gnP911, c.p911) << c.type;
        EXPECT_EQ(gLink.bRS485, c.rs485) << c.type;
    }
}

TEST_F(BatchConf, LogsBaseFolderAndTheBaseFoldersSettingsAreRead) {
    const std::filesystem::path base = dir_ / "data";
    std::filesystem::create_directories(base);
    // At least one request is needed here, since LoadBatchConf returns false when the list is
    // empty.
    WriteConf("[Casse]\r\npath=" + base.string() + "\r\nlogerr=/var/log/err.log\r\nsem=/tmp/done.sem\r\n"
              "[Richieste]\r\n1R=*2\r\n");
    // The settings are read from the base folder that path names, not from the folder of
    // batch.ini.
    test::WriteFile(base / "config.ini",
                    "[Globali]\r\nglobplu=1\r\n[Generiche]\r\nlangfile=/opt/Testi.ita\r\n"
                    "commandstimeout=300\r\nhstlimit=5\r\n");
    EXPECT_TRUE(LoadBatchConf());
    EXPECT_EQ(gLogErrFile, std::filesystem::path("/var/log/err.log"));
    EXPECT_EQ(gSemFile, std::filesystem::path("/tmp/done.sem"));
    EXPECT_EQ(gstrBaseDir, base);
    EXPECT_EQ(gstrGlobPLUDir, base / "Cassa1");
    EXPECT_TRUE(gbGlobPLU);
    EXPECT_EQ(gLangFile, std::filesystem::path("/opt/Testi.ita"));
    EXPECT_EQ(gsngCmdTimeout, 300.0);
    EXPECT_EQ(glHstLimit, 5);

    // Absent keys: the logs keep their names, the settings their defaults, and
    // the base folder is the current directory, never the root.
    test::WriteFile(dir_ / "config.ini", "");
    WriteConf("[Richieste]\r\n1R=*2\r\n");
    EXPECT_TRUE(LoadBatchConf());
    EXPECT_EQ(gLogErrFile, std::filesystem::path("/var/log/err.log"));
    EXPECT_EQ(gstrBaseDir, dir_.path());
    EXPECT_EQ(gstrGlobPLUDir, dir_ / "Cassa1");
    EXPECT_FALSE(gbGlobPLU);
    // The language file behaves like the logs, not like the other settings: without its key the
    // value of the earlier load stays.
    EXPECT_EQ(gLangFile, std::filesystem::path("/opt/Testi.ita"));
    EXPECT_EQ(gsngCmdTimeout, 1800.0);
    EXPECT_EQ(glHstLimit, 1800);
}

TEST_F(BatchConf, TheEnableMaskEnablesConfiguredRegistersOnly) {
    // Registers 0 to 2 configured, 0 and 2 enabled in config.ini; 3 not configured.
    test::WriteFile(dir_ / "config.ini",
                    "[Casse]\r\nC0=0||||1|0|0|0|1\r\nC1=0||||1|0|0|1|0\r\nC2=0||||1|0|0|2|1\r\n");
    WriteConf("[Richieste]\r\n1R=*2\r\n");
    // Character i of the mask belongs to register i: 0 off, 1 on, 2 off, and 3 on but without a
    // configuration to enable.
    gstrSwE = "0101";
    LoadBatchConf();
    EXPECT_FALSE(gaCasse[0].bEnabled);
    EXPECT_TRUE(gaCasse[1].bEnabled);
    EXPECT_FALSE(gaCasse[2].bEnabled) << "the mask, not config.ini, decides";
    EXPECT_FALSE(gaCasse[3].bEnabled) << "not configured";

    // Without a mask the flags come from config.ini again, so nothing of the earlier mask may
    // remain.
    gstrSwE.clear();
    LoadBatchConf();
    EXPECT_TRUE(gaCasse[0].bEnabled);
    EXPECT_FALSE(gaCasse[1].bEnabled);
    EXPECT_TRUE(gaCasse[2].bEnabled);
}

TEST_F(BatchConf, TheRequestListStopsAtTheFirstAbsentOrEmptyKey) {
    const std::string longTarget(140, 'x');
    WriteConf("[Richieste]\r\n1R=#H|/out/h.txt|XXXX:XX\r\n2R=*F\r\n4R=*2\r\n");
    gnReqIndex = 3;
    EXPECT_TRUE(LoadBatchConf());
    EXPECT_EQ(gnReqCount, 2) << "4R follows a gap";
    // A successful load puts the index before the first entry, because NextRequest steps it before
    // it runs a request.
    EXPECT_EQ(gnReqIndex, -1);
    EXPECT_EQ(gaBatchReq[0].strRequest, "#H");
    EXPECT_EQ(gaBatchReq[0].strTarget, "/out/h.txt|XXXX:XX") << "split at the first \"|\" only";
    EXPECT_EQ(gaBatchReq[1].strRequest, "*F");
    EXPECT_EQ(gaBatchReq[1].strTarget, "");

    ResetBatchRun();
    // The lower-case "1r" is found as well.
    WriteConf("[Richieste]\r\n1r=*G|" + longTarget + "\r\n2R=\r\n3R=*2\r\n");
    EXPECT_TRUE(LoadBatchConf());
    EXPECT_EQ(gnReqCount, 1) << "an empty key ends the list";
    // The limit applies to the value before it is split: "*G|" takes 3 of the 127 characters,
    // which leaves 124 of the target's 140.
    EXPECT_EQ(gaBatchReq[0].strTarget, longTarget.substr(0, 124)) << "a value holds 127 characters";

    ResetBatchRun();
    gnReqIndex = 3;
    // Numbering must start at 1R, so a lone 2R counts as no request at all.
    WriteConf("[Richieste]\r\n2R=*2\r\n");
    EXPECT_FALSE(LoadBatchConf());
    EXPECT_EQ(gnReqCount, 0);
    EXPECT_EQ(gnReqIndex, 3) << "unchanged without requests";
}

}  // namespace
}  // namespace corvadet

#include "link/cmdline.h"

#include "core/runmode.h"
#include "core/seriallog.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

class CmdLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSwitches();
        ResetRunMode();
        gbSerLogTxRx = gbSerLogErr = false;
    }
    bool Parse(const std::string& line) {
        gCommandLine = line;
        return ParseCommandLine();
    }
};

TEST_F(CmdLineTest, EveryStoredSwitchKeepsItsValueWhateverTheSeparator) {
    ASSERT_TRUE(Parse("/e=0100 /p:x /b-y /t=107 /c=2 /a=3 /r:** /f=C:\\Prog\\b.ini"));
    EXPECT_EQ(gstrSwE, "0100");
    EXPECT_EQ(gstrSwP, "x");
    EXPECT_EQ(gstrSwB, "y");
    EXPECT_EQ(gstrSwT, "107");
    EXPECT_EQ(gstrSwC, "2");
    EXPECT_EQ(gstrSwA, "3");
    EXPECT_EQ(gstrSwR, "**");
    EXPECT_EQ(gstrReqFile, "C:\\Prog\\b.ini");
}

TEST_F(CmdLineTest, TraceIsOnInEveryBatchRunEvenWithoutTheSwitch) {
    EXPECT_TRUE(Parse("/r=**"));
    EXPECT_TRUE(gbSerLogTxRx);
    EXPECT_TRUE(gbSerLogErr);
    gbSerLogTxRx = gbSerLogErr = false;
    EXPECT_TRUE(Parse("/l=0"));
    EXPECT_TRUE(gbSerLogTxRx && gbSerLogErr);
}

TEST_F(CmdLineTest, SortAndWindowSwitchesChangeOnlyOnTheirValues) {
    struct Case {
        const char* line;
        bool sort;
        int window;
    } cases[] = {
        {"/s=n", false, 0}, {"/s=y", true, 0}, {"/s=x", true, 0}, {"/w=M", true, 2},
        {"/w=m", true, 1},  {"/w=Q", true, 0}, {"/s=n /s=Y", false, 0},
    };
    for (const Case& c : cases) {
        ResetRunMode();
        EXPECT_TRUE(Parse(c.line)) << c.line;
        EXPECT_EQ(gbSortPLU, c.sort) << c.line;
        EXPECT_EQ(gnWindowState, c.window) << c.line;
    }
    ResetRunMode();
    gnWindowState = 2;
    EXPECT_TRUE(Parse("/w=n"));
    EXPECT_EQ(gnWindowState, 0);
}

TEST_F(CmdLineTest, ExtraBlanksBetweenSwitchesAreSkipped) {
    EXPECT_TRUE(Parse("/r=**  /f=b.ini"));
    EXPECT_EQ(gstrSwR, "**");
    EXPECT_EQ(gstrReqFile, "b.ini");
    EXPECT_TRUE(Parse("/r="));  // a separator with no value is an empty value
    EXPECT_EQ(gstrSwR, "");
}

TEST_F(CmdLineTest, ASlashInsideAValueBelongsToTheValue) {
    ASSERT_TRUE(Parse("/f=/srv/cassa/batch.ini /r=**"));
    EXPECT_EQ(gstrReqFile, "/srv/cassa/batch.ini");
    EXPECT_EQ(gstrSwR, "**");
    ASSERT_TRUE(Parse("/r=a/b/c"));
    EXPECT_EQ(gstrSwR, "a/b/c");

    // A path holding a blank is refused, not taken as "/srv/cassa/Nuova" plus a
    // switch "b" made of "/batch.ini".
    gstrSwB.clear();
    EXPECT_FALSE(Parse("/f=/srv/cassa/Nuova cartella/batch.ini /r=**"));
    EXPECT_EQ(gstrSwB, "");
}

TEST_F(CmdLineTest, BadSwitchSetsAreRefused) {
    const char* bad[] = {
        "/x:1",              // unknown letter
        "/E=1",              // letters are case-sensitive
        "/r=** /q=1",        // a bad letter after a good one
        "/r",                // token shorter than two characters
        "/r=** /",           // a lone slash
        "/r=** /f=b.ini ",   // a blank after the last switch
        "/r=** trailing",    // text after the last switch
        "hello",             // no switch at all
        "run /r=** /f=b.ini",  // a word that is not a switch, even before the first one
        "/r=** x/f=b.ini",   // a word that does not begin with "/"
    };
    for (const char* line : bad) EXPECT_FALSE(Parse(line)) << line;
}

// The register switch becomes the link's 16-bit register index: it names one of
// the registers 1 to 16 or the line is refused.
TEST_F(CmdLineTest, TheRegisterSwitchNamesARegisterOfTheNetwork) {
    for (const char* good : {"/a=1", "/a=16", "/a=09"}) EXPECT_TRUE(Parse(std::string("/r=** ") + good)) << good;
    for (const char* bad : {"/a=", "/a=0", "/a=17", "/a=-1", "/a=3x", "/a=1.5", "/a=99999", "/a=016"})
        EXPECT_FALSE(Parse(std::string("/r=** ") + bad)) << bad;
    EXPECT_TRUE(Parse("/r=** /f=b.ini"));  // without it the line stays valid
}

}  // namespace
}  // namespace corvadet

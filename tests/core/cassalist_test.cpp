/*
 * Checks the register list against a real config.ini in a temporary folder: keys C0 onward of
 * [Casse] are read into gaCasse, changed, and written back as nine fields between bars. Line and
 * ReadLine reach the file through the profile functions alone, so the tests see the stored text
 * itself. The list, the link settings, the switches and the shared ConfigLevel are all global, and
 * SetUp resets them before selecting model 107, on which the version answers depend. The run mode
 * in gbInteractive decides whether entries are written.
 */
#include "core/cassalist.h"

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "link/cmdline.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "platform/profile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

// An entry as its config.ini line orders the fields; configured.
CassaEntry Entry(const std::string& p013, const std::string& ident4, const std::string& ident2,
                 const std::string& version, const std::string& port, const std::string& usb,
                 const std::string& rs485, const std::string& numero, bool enabled) {
    CassaEntry e;
    e.strP013 = p013;
    e.strIdent4 = ident4;
    e.strIdent2 = ident2;
    e.strVersion = version;
    e.strComPort = port;
    e.strUsbVirtual = usb;
    e.strRS485 = rs485;
    e.strNumero = numero;
    // Set by hand because the line has no field for it: when the list is read, having enough
    // fields is what makes an entry configured.
    e.bConfigured = true;
    e.bEnabled = enabled;
    return e;
}

class CassaListTest : public ::testing::Test {
protected:
    // The resets come first; run later they would undo the model selection, the base folder and
    // the run mode set below them.
    void SetUp() override {
        ResetCoreGlobals();
        ResetCassaList();
        ResetSwitches();
        ResetLinkRec();
        ResetIdentity();
        ResetConfigLevel();
        ConfigLevel::Instance().InitOffLine(107, "Z020036");
        gstrBaseDir = dir.path();
        gbInteractive = true;
        SetUi(&host);
    }
    // The host is a fixture member, so the global pointer to it is cleared before it is destroyed.
    // The texts and the model are dropped so that neither reaches the next test.
    void TearDown() override {
        SetUi(nullptr);
        ResetLangText();
        ResetConfigLevel();
    }
    void Line(int i, const std::string& value) {
        profile::WriteString(BaseConfigIni(), "Casse", "C" + std::to_string(i), value);
    }
    // A missing key reads as an empty text, which is how the tests check that a register has no
    // line.
    std::string ReadLine(int i) {
        return profile::GetString(BaseConfigIni(), "Casse", "C" + std::to_string(i), "", 1024);
    }

    test::TempDir dir;
    HeadlessHost host;
};

TEST_F(CassaListTest, ExampleLineGivesEveryField) {
    // The text splits into "1", two empty fields, "R022002", "2", "0", "0", "3" and "1". The
    // entry's index comes from the key C3, not from the number field, which only happens to be 3
    // as well.
    Line(3, "1|||R022002|2|0|0|3|1");
    ReadCasseList();
    const CassaEntry& c = gaCasse[3];
    EXPECT_EQ(c.strP013, "1");
    EXPECT_EQ(c.strIdent4, "");
    EXPECT_EQ(c.strIdent2, "");
    EXPECT_EQ(c.strVersion, "R022002");
    EXPECT_EQ(c.strComPort, "2");
    EXPECT_EQ(c.strUsbVirtual, "0");
    EXPECT_EQ(c.strRS485, "0");
    EXPECT_EQ(c.strNumero, "3");
    EXPECT_TRUE(c.bConfigured);
    EXPECT_TRUE(c.bEnabled);
    // Model 107 answers 1 while a register has no version and 0 for R022002, so the 0 proves that
    // reading the line also passed the version on.
    EXPECT_EQ(ConfigLevel::Instance().GetPLUType(3), 0);  // the release reached the capability model
}

TEST_F(CassaListTest, EnabledFlagKeepsItsValueWithoutNinthFieldOrUnderTheBatchMask) {
    // Eight fields, so seven bars: enough to be configured, but nothing says whether it is
    // enabled, and the earlier true has to survive.
    Line(1, "1|||R022002|2|0|0|3");
    Line(2, "1|||R022002|2|0|0|4|0");
    gaCasse[1].bEnabled = true;
    gaCasse[2].bEnabled = true;
    ReadCasseList();
    EXPECT_TRUE(gaCasse[1].bConfigured);
    EXPECT_EQ(gaCasse[1].strNumero, "3");
    EXPECT_TRUE(gaCasse[1].bEnabled);
    EXPECT_FALSE(gaCasse[2].bEnabled);

    // With a mask given, the last field no longer counts: entry 2 ends up enabled though its line
    // says 0, entry 3 disabled though its line says 1. Being configured still follows the line.
    gstrSwE = "0100";
    gaCasse[2].bEnabled = true;
    Line(3, "1|||R022002|2|0|0|5|1");
    ReadCasseList();
    EXPECT_TRUE(gaCasse[2].bEnabled);   // the mask decides, not the line
    EXPECT_FALSE(gaCasse[3].bEnabled);
    EXPECT_TRUE(gaCasse[3].bConfigured);
}

TEST_F(CassaListTest, GapsAndShortLinesClearTheirEntryAndTheRestIsStillRead) {
    // Leftovers from an earlier read. C5 has no line below, so the read must wipe this entry
    // instead of skipping it, and must not take the gap for the end of the list.
    gaCasse[5].bConfigured = gaCasse[5].bEnabled = true;
    gaCasse[5].strNumero = "5";
    gaCasse[2].bConfigured = true;
    Line(2, "1|2|3");  // fewer than seven "|"
    Line(6, "1|||R022002|2|0|0|6|1");
    Line(7, "1|||R022002|2|0|0|7|1");
    ReadCasseList();
    EXPECT_FALSE(gaCasse[2].bConfigured);
    EXPECT_FALSE(gaCasse[5].bConfigured || gaCasse[5].bEnabled);
    EXPECT_EQ(gaCasse[5].strNumero, "");
    EXPECT_EQ(gaCasse[6].strNumero, "6");
    EXPECT_EQ(gaCasse[7].strNumero, "7");
}

TEST_F(CassaListTest, ReadCassaEntryFindsTheLinkRegisterAfterAGap) {
    Line(0, "1|||R022002|1|0|0|0|1");
    // The register is looked up by its number field, the eighth, and not by the key: number 5 sits
    // in C6. From the same line come port 4 and the USB flag.
    Line(6, "9|id4|id2|R022002|4|1|1|5|1");
    gLink.nCassa = 5;
    EXPECT_TRUE(ReadCassaEntry());
    EXPECT_EQ(gnComPort, 4);
    EXPECT_TRUE(gbUsbVirtual);
    EXPECT_EQ(gaCasse[6].strIdent4, "id4");
    EXPECT_TRUE(gaCasse[6].bEnabled);
    EXPECT_FALSE(gaCasse[0].bConfigured);  // only the matching entry is taken

    gLink.nCassa = 9;
    // Cleared first, so that the 4 from the previous lookup cannot pass for a result. An unknown
    // number is no failure: the call returns true and leaves the port alone.
    gnComPort = 0;
    EXPECT_TRUE(ReadCassaEntry());
    EXPECT_EQ(gnComPort, 0);
}

TEST_F(CassaListTest, WriteCassaEntryWritesConfiguredRegistersInInteractiveRunsOnly) {
    gaCasse[0] = Entry("1", "i4", "i2", "R022002", "2", "1", "0", "3", true);
    gaCasse[4] = Entry("7", "", "", "", "3", "0", "1", "4", false);
    gbInteractive = false;
    // A batch run reports success without touching the disk; not even an empty file may appear.
    EXPECT_TRUE(WriteCassaEntry());
    EXPECT_FALSE(std::filesystem::exists(BaseConfigIni()));

    gbInteractive = true;
    EXPECT_TRUE(WriteCassaEntry());
    EXPECT_EQ(ReadLine(0), "1|i4|i2|R022002|2|1|0|3|1");
    EXPECT_EQ(ReadLine(4), "7||||3|0|1|4|0");
    // Entries that are not configured get no line, so the keys in the file can have gaps, which
    // the reader has to cope with.
    EXPECT_EQ(ReadLine(1), "");
}

TEST_F(CassaListTest, WriteCassaEntryCreatesAMissingConfigEvenWithNoRegister) {
    ASSERT_FALSE(std::filesystem::exists(BaseConfigIni()));
    EXPECT_TRUE(WriteCassaEntry());
    EXPECT_TRUE(std::filesystem::exists(BaseConfigIni()));
    EXPECT_EQ(test::ReadFile(BaseConfigIni()), "");

    // A folder that does not exist cannot take the file, and that is the case in which the call
    // reports failure.
    gstrBaseDir = dir / "no-such-folder";
    gaCasse[0] = Entry("1", "", "", "R022002", "2", "0", "0", "0", true);
    EXPECT_FALSE(WriteCassaEntry());
}

TEST_F(CassaListTest, LongIdentityTextsAreCutSoTheLineReadsBackWhole) {
    const std::string tail = "|R022002|2|1|0|3|1";
    CassaEntry e = Entry("1", std::string(110, 'a'), "short", "R022002", "2", "1", "0", "3", true);
    EXPECT_EQ(CassaLine(e), "1|" + std::string(101, 'a') + "|short" + tail);  // 136 characters cut by 9

    e.strIdent4 = std::string(10, 'a');
    // Uncut, the line would be 2 + 10 + 1 + 200 + 18 = 231 characters, 104 over the 127 that read
    // back. Identity 4 gives up all of its 10 and identity 2 the other 94, which leaves 106.
    e.strIdent2 = std::string(200, 'b');
    std::string line = CassaLine(e);
    EXPECT_EQ(line.size(), 127u);
    EXPECT_EQ(line, "1||" + std::string(106, 'b') + tail);  // identity 4 goes first, then identity 2

    e.strIdent4 = "a";
    e.strIdent2 = "b";
    // With both identities emptied the line still has 4 + 130 + 10 = 144 characters. CassaLine
    // accepts that, so whoever stores a release must keep it short enough.
    e.strVersion = std::string(130, 'R');  // the release is never cut
    EXPECT_EQ(CassaLine(e), "1|||" + std::string(130, 'R') + "|2|1|0|3|1");

    e = Entry("1", "", "short", "R022002", "2", "1", "0", "3", true);

    gaCasse[3] = e;
    // The enabled flag and the number stand at the end of the line and would be the first lost if
    // 300 characters were written uncut.
    gaCasse[3].strIdent4 = std::string(300, 'a');
    ASSERT_TRUE(WriteCassaEntry());
    ReadCasseList();
    EXPECT_TRUE(gaCasse[3].bEnabled);
    EXPECT_EQ(gaCasse[3].strNumero, "3");
    EXPECT_EQ(gaCasse[3].strIdent2, "short");
}

TEST_F(CassaListTest, WriteCassaCurStoresTheGreetedIdentity) {
    Line(2, "1|||R010000|2|0|0|2|1");
    ReadCasseList();
    // gnCassaAttiva picks the entry to update. The three identity texts go to the second, third
    // and fourth fields in the order 4, 2, 3, and the remaining fields keep what was read.
    gnCassaAttiva = 2;
    gstrIdent2 = "SHOP";
    gstrIdent3 = "R022050";
    gstrIdent4 = "SN123";
    WriteCassaCur();
    EXPECT_EQ(ReadLine(2), "1|SN123|SHOP|R022050|2|0|0|2|1");
    EXPECT_EQ(ConfigLevel::Instance().GetPLUType(2), 1);  // release above R022040

    // In a batch run even the entry in memory keeps its old identity, not just the file.
    gbInteractive = false;
    gstrIdent4 = "OTHER";
    WriteCassaCur();
    EXPECT_EQ(gaCasse[2].strIdent4, "SN123");
}

TEST_F(CassaListTest, IdentityTextsCannotShiftOrAddConfigLines) {
    Line(2, "1|||R010000|2|0|0|2|1");
    ReadCasseList();
    gnCassaAttiva = 2;
    gstrIdent2 = "A|B";
    gstrIdent3 = "R022050";
    // Written as it stands, this text would end the C2 line and start a C5 line of its own. Each
    // carriage return, line feed and bar becomes one blank, so the text keeps its length and the
    // line its nine fields.
    gstrIdent4 = "X\r\nC5=1|||R|9|0|0|5|1";
    WriteCassaCur();
    EXPECT_EQ(ReadLine(2), "1|X  C5=1   R 9 0 0 5 1|A B|R022050|2|0|0|2|1");
    EXPECT_EQ(ReadLine(5), "");
    ReadCasseList();
    EXPECT_EQ(gaCasse[2].strNumero, "2");
    EXPECT_TRUE(gaCasse[2].bEnabled);
}

TEST_F(CassaListTest, AStrayCarriageReturnInTheListDoesNotStopItsWrites) {
    // The two carriage returns without a line feed do not end the line on reading; they end up
    // inside the port and number fields. Writing turns them into blanks, so the same entry can be
    // stored again.
    test::WriteFile(BaseConfigIni(), "[Casse]\r\nC0=1|i4|i2|R022002|2\r|1|0|3\r|1\r\n");
    ReadCasseList();
    ASSERT_TRUE(gaCasse[0].bConfigured);
    EXPECT_TRUE(WriteCassaEntry());
    EXPECT_EQ(ReadLine(0), "1|i4|i2|R022002|2 |1|0|3 |1");
}

// The release comes off the line: one too long for a config.ini line must not push
// the port, RS-485 and number fields out of the 127 characters that read back.
TEST_F(CassaListTest, AnOverlongReleaseFromTheLineCannotDropTheRegister) {
    Line(2, "1|||R010000|2|0|0|2|1");
    ReadCasseList();
    gnCassaAttiva = 2;
    gstrIdent2 = "SHOP";
    // CassaLine does not shorten a release, so it has to be limited before the line is built. The
    // last ten characters checked below are the five fields that would otherwise be lost.
    gstrIdent3 = std::string(200, 'R');
    gstrIdent4 = "SN123";
    WriteCassaCur();
    const std::string line = ReadLine(2);
    EXPECT_LE(line.size(), 127u);
    EXPECT_EQ(line.substr(line.size() - 10), "|2|0|0|2|1");
    ReadCasseList();
    EXPECT_TRUE(gaCasse[2].bConfigured);
    EXPECT_TRUE(gaCasse[2].bEnabled);
    EXPECT_EQ(gaCasse[2].strNumero, "2");
    EXPECT_EQ(gaCasse[2].strComPort, "2");
}

TEST_F(CassaListTest, ResetCassaEntryRebuildsFromTheLinkSettings) {
    // Filled with values that differ from the link settings, so anything not rebuilt stays
    // visible. The number comes from the register, the port, USB and RS-485 fields from the
    // current globals.
    gaCasse[4] = Entry("x", "i4", "i2", "R1", "9", "1", "9", "9", true);
    gaCasse[4].bConfigured = false;
    gaCasse[4].bDone = true;
    gLink.nCassa = 4;
    gLink.bRS485 = true;
    gnComPort = 3;
    gbUsbVirtual = false;
    ResetCassaEntry(4);
    const CassaEntry& c = gaCasse[4];
    EXPECT_EQ(c.strNumero, "4");
    EXPECT_EQ(c.strComPort, "3");
    EXPECT_EQ(c.strUsbVirtual, "0");
    EXPECT_EQ(c.strRS485, "1");
    // The joined text is empty only if all three parts are.
    EXPECT_EQ(c.strIdent4 + c.strIdent2 + c.strVersion, "");
    EXPECT_TRUE(c.bConfigured);
    // A rebuilt entry is configured but not enabled; taking it into use is a separate step.
    EXPECT_FALSE(c.bEnabled || c.bDone);
}

TEST_F(CassaListTest, OneCassaEnabledMeansExactlyOne) {
    EXPECT_FALSE(OneCassaEnabled());
    gaCasse[7].bEnabled = true;
    EXPECT_TRUE(OneCassaEnabled());
    gaCasse[2].bEnabled = true;
    EXPECT_FALSE(OneCassaEnabled());
    gaCasse[2].bEnabled = false;
    gaCasse[16].bEnabled = true;  // the spare slot does not count
    EXPECT_TRUE(OneCassaEnabled());
}

TEST_F(CassaListTest, RunWordsAreClearedForRegisters0To15) {
    for (auto& c : gaCasse) c.bDone = c.bHelloFailed = c.bGreeted = true;
    // Both calls are needed before the check: the three flags are judged together, for entries 0
    // to 15 only.
    ResetCassaTimers();
    ClearGreetedFlags();
    for (int i = 0; i < kMaxCasse; ++i) EXPECT_FALSE(gaCasse[i].bDone || gaCasse[i].bHelloFailed || gaCasse[i].bGreeted);
}

TEST_F(CassaListTest, CheckCassaAttivaAndAskSaveChangesAskInEitherRunMode) {
    gLangFile = dir / "Testi.eng";
    // Prompts come from [Msg] and titles from [Msg1], so the expected texts below are 82 with 20
    // for the register check and 81 with 19 for the save question.
    test::WriteFile(gLangFile, "[Msg]\r\n81=Save?\r\n82=Not enabled\r\n[Msg1]\r\n19=Changes\r\n20=Register\r\n");
    gbInteractive = false;
    gLink.nCassaSel = 3;
    EXPECT_FALSE(CheckCassaAttiva());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "Not enabled");
    EXPECT_EQ(host.boxes[0].title, "Register");
    EXPECT_EQ(host.boxes[0].style, kMbOkOnly);
    gaCasse[3].bEnabled = true;
    EXPECT_TRUE(CheckCassaAttiva());
    // The count still being 1 shows that an enabled register passes without a box.
    EXPECT_EQ(host.boxes.size(), 1u);

    host.reply = kMbResNo;
    EXPECT_FALSE(AskSaveChanges());
    host.reply = kMbResYes;
    EXPECT_TRUE(AskSaveChanges());
    EXPECT_EQ(host.boxes.back().prompt, "Save?");
    EXPECT_EQ(host.boxes.back().title, "Changes");
    EXPECT_EQ(host.boxes.back().style, kMbYesNo);
}

}  // namespace
}  // namespace corvadet

/*
 * Checks the lookup of texts in a language file, the command descriptions built on it and the rule
 * for setting captions. The fixture sets model code 107 first, then writes a small language file
 * and points the global gLangFile at it; a lookup depends on both. The last test works without the
 * fixture and reads the language file of the source tree.
 */
#include "core/langtext.h"

#include "core/configlevel.h"
#include "core/uihost.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

class LangTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigLevel();
        // The code must agree with the _107 keys below, and the model name with the
        // [Protocol_VEK_NEXA] section, or the retries and command descriptions would find nothing.
        ConfigLevel::Instance().InitOffLine(107, "Z020036");  // VEK_NEXA
        gLangFile = dir / "Testi.eng";
        test::WriteFile(gLangFile,
                        "[Info]\r\n"
                        "Title_107=Nexa title\r\n"
                        "Empty=\r\n"
                        "Empty_107=model text\r\n"
                        "Plain=plain text\r\n"
                        "Long=" + std::string(200, 'x') + "\r\n"
                        "[Protocol_VEK_NEXA]\r\n"
                        "&aa=operator card read\r\n"
                        "*F=departments send\r\n"
                        "^ll=partition sizes\r\n");
    }
    void TearDown() override {
        ResetLangText();
        ResetConfigLevel();
    }
    test::TempDir dir;
};

TEST_F(LangTextTest, MissingOrEmptyKeyIsRetriedWithTheModelCode) {
    EXPECT_EQ(GetLangText("Info", "Title"), "Nexa title");
    // "Empty=" is present without a value and counts as missing, so Empty_107 is read next.
    EXPECT_EQ(GetLangText("Info", "Empty"), "model text");
    // Section and key match in any letter case.
    EXPECT_EQ(GetLangText("info", "PLAIN"), "plain text");
    EXPECT_EQ(GetLangText("Info", "Nothing"), "");
    EXPECT_EQ(GetLangText("NoSection", "Title"), "");
}

TEST_F(LangTextTest, TextIsCutTo127Characters) {
    EXPECT_EQ(GetLangText("Info", "Long"), std::string(127, 'x'));
}

TEST_F(LangTextTest, MissingLanguageFileGivesEmptyTexts) {
    gLangFile = dir / "Testi.xyz";
    EXPECT_EQ(GetLangText("Info", "Plain"), "");
}

TEST_F(LangTextTest, CommandDescriptionDoublesALowerCaseSecondCharacter) {
    // Keys match in any case, so "&a" and "&A" would share one key. The lower-case letter is
    // therefore doubled: "&a" is looked up as "&aa", while "*F" is looked up as it stands.
    EXPECT_EQ(GetCmdDescr("&a"), "operator card read");
    EXPECT_EQ(GetCmdDescr("*F"), "departments send");
    EXPECT_EQ(GetCmdDescr("^l"), "partition sizes");
    EXPECT_EQ(GetCmdDescr("*F;*3;"), "departments send");  // only the first two characters count
    EXPECT_EQ(GetCmdDescr("&A"), "");                        // "&A" is not "&aa"
}

struct FakeControl : CaptionedControl {
    void SetCaption(const std::string& text) override { caption = text; }
    void Hide() override { visible = false; }
    std::string caption = "design";
    bool visible = true;
};

TEST_F(LangTextTest, EmptyCaptionHidesTheControlAndKeepsItsCaption) {
    FakeControl control;
    SetCtlCaption(control, "OK");
    EXPECT_EQ(control.caption, "OK");
    EXPECT_TRUE(control.visible);
    // An empty text hides the control and leaves "OK" from the call before.
    SetCtlCaption(control, "");
    EXPECT_EQ(control.caption, "OK");
    EXPECT_FALSE(control.visible);
}

}  // namespace
}  // namespace corvadet

namespace corvadet {
namespace {

// The status texts the command builders show: "Msg" keys and the "Msg1" keys
// that follow them, as the command tables name them.
TEST(ShippedLanguageFile, HoldsEveryStatusTextOfTheCommands) {
    // No fixture runs here, so the test resets the shared state itself, before and after.
    ResetConfigLevel();
    ConfigLevel::Instance().InitOffLine(10, "Z020036");
    gLangFile = std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Testi.eng";
    for (const char* key : {"10", "20", "21", "22", "23", "25", "26", "27", "29", "31", "32", "34", "35", "36", "37",
                            "38", "39", "40", "41", "42", "43", "44", "49", "51", "56", "58", "59", "61", "68", "71",
                            "73", "77", "83", "84", "lcligroups", "ltickrep", "lcligroupsrep", "badcmd"}) {
        EXPECT_FALSE(GetLangText("Msg", key).empty()) << "Msg " << key;
    }
    for (const char* key : {"2", "15", "71"}) EXPECT_FALSE(GetLangText("Msg1", key).empty()) << "Msg1 " << key;
    ResetLangText();
    ResetConfigLevel();
}

}  // namespace
}  // namespace corvadet

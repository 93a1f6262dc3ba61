/*
 * Saves the two advertising lines of the global gaAdvertise to VEKAdvertise.txt, loads them back,
 * and feeds the loader damaged or foreign text. Create, save and load take no path, so SetUp
 * points gCassaDir at the test's own temporary folder. Most cases fill gaAdvertise, save, reset
 * the array so that no value can survive in memory, then load and compare.
 */
#include "store/advertise.h"

#include "core/globals.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class AdvertiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetAdvertise();
        // Set after the resets, so that they cannot undo it.
        gCassaDir = dir.path();
    }
    void TearDown() override {
        ResetCoreGlobals();
        ResetAdvertise();
    }

    std::filesystem::path File() const { return dir / "VEKAdvertise.txt"; }

    TempDir dir;
};

TEST_F(AdvertiseTest, CreateWritesBothLinesWithZerosAndEmptyMessages) {
    ASSERT_TRUE(CreateAdvertise());
    const std::string line =
        "Modo=0\r\n"
        "TimeoutRolling=0\r\n"
        "TimeoutBlinking=0\r\n"
        "RepetitionRolling=0\r\n"
        "RepetitionBlinking=0\r\n"
        "MessageRolling=\r\n"
        "MessageBlinking=\r\n";
    EXPECT_EQ(ReadFile(File()), "[Riga(0)]\r\n" + line + "[Riga(1)]\r\n" + line);

    // Dirty values in memory: the zeros found below can then only come from the load.
    gaAdvertise[1].Modo = 4;
    gaAdvertise[1].MessageRolling = "x";
    LoadAdvertise();
    EXPECT_EQ(gaAdvertise[0], AdvertiseLine{});
    EXPECT_EQ(gaAdvertise[1], AdvertiseLine{});
}

TEST_F(AdvertiseTest, SavedLinesReadBack) {
    gaAdvertise[0] = AdvertiseLine{3, 15, 0, 2, 0, "", "SALE TODAY"};
    gaAdvertise[1] = AdvertiseLine{4, 255, 1, 9, 200, "Welcome to our shop", "Thank you"};
    const auto written = gaAdvertise;
    ASSERT_TRUE(SaveAdvertise());
    std::string file = ReadFile(File());
    EXPECT_NE(file.find("[Riga(0)]\r\nModo=3\r\nTimeoutRolling=15\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("MessageBlinking=SALE TODAY\r\n[Riga(1)]\r\nModo=4\r\nTimeoutRolling=255\r\n"),
              std::string::npos)
        << file;

    ResetAdvertise();
    LoadAdvertise();
    EXPECT_EQ(gaAdvertise, written);
}

TEST_F(AdvertiseTest, CentringBlanksAndQuotesSurviveASave) {
    // A reader that trims values or strips a pair of quotes, as the Windows profile functions do,
    // would fail here.
    gaAdvertise[0].MessageRolling = "   SALDI 50%   ";
    gaAdvertise[0].MessageBlinking = "\"OFFERTA\"";
    const auto written = gaAdvertise;
    ASSERT_TRUE(SaveAdvertise());
    ResetAdvertise();
    LoadAdvertise();
    EXPECT_EQ(gaAdvertise, written);
}

TEST_F(AdvertiseTest, SaveKeepsOtherKeysAndSections) {
    WriteFile(File(),
              "[Head]\r\nnote=keep\r\n"
              "[Riga(0)]\r\nExtra=1\r\nModo=2\r\n"
              "[Riga(1)]\r\nMessageBlinking=old\r\n");
    gaAdvertise[1].MessageBlinking = "new";
    ASSERT_TRUE(SaveAdvertise());
    // Keys already present are replaced where they stand, and the others follow at the end of
    // their section. Modo=2 becomes Modo=0 after Extra=1, while in Riga(1) MessageBlinking stays
    // first.
    EXPECT_EQ(ReadFile(File()),
              "[Head]\r\nnote=keep\r\n"
              "[Riga(0)]\r\nExtra=1\r\nModo=0\r\nTimeoutRolling=0\r\nTimeoutBlinking=0\r\nRepetitionRolling=0\r\n"
              "RepetitionBlinking=0\r\nMessageRolling=\r\nMessageBlinking=\r\n"
              "[Riga(1)]\r\nMessageBlinking=new\r\nModo=0\r\nTimeoutRolling=0\r\nTimeoutBlinking=0\r\n"
              "RepetitionRolling=0\r\nRepetitionBlinking=0\r\nMessageRolling=\r\n");
}

TEST_F(AdvertiseTest, ValuesOutsideTheirRangeReadAsZero) {
    WriteFile(File(),
              "[Riga(0)]\r\nModo=7\r\nTimeoutRolling=256\r\nTimeoutBlinking=-1\r\nRepetitionRolling=abc\r\n"
              "RepetitionBlinking=12x\r\nMessageRolling=Hello\r\n"
              "[riga(1)]\r\nmodo=4\r\nTimeoutRolling= 12.5 \r\nTimeoutBlinking=\r\nRepetitionRolling=255\r\n");
    // The file has no MessageBlinking for this line, so the load has to clear the old text.
    gaAdvertise[1].MessageBlinking = "stale";
    LoadAdvertise();
    EXPECT_EQ(gaAdvertise[0], (AdvertiseLine{0, 0, 0, 0, 0, "Hello", ""}));
    // Section and key names match in any case, and " 12.5 " gives 12. 255 is still taken, where
    // 256 above gave 0.
    EXPECT_EQ(gaAdvertise[1], (AdvertiseLine{4, 12, 0, 255, 0, "", ""}));
}

TEST_F(AdvertiseTest, ALineBreakInAMessageCannotBreakTheFile) {
    // CR and LF become one blank each, hence the double blanks below. Written raw, the rest of the
    // message would be read as a second section with Modo 4.
    gaAdvertise[0].MessageRolling = "two\r\n[Riga(1)]\r\nModo=4";
    ASSERT_TRUE(SaveAdvertise());
    ResetAdvertise();
    LoadAdvertise();
    EXPECT_EQ(gaAdvertise[0].MessageRolling, "two  [Riga(1)]  Modo=4");
    EXPECT_EQ(gaAdvertise[1].Modo, 0);
}

TEST_F(AdvertiseTest, AFolderThatCannotBeWrittenIsReported) {
    gCassaDir = dir / "missing-folder";
    EXPECT_FALSE(CreateAdvertise());
    EXPECT_FALSE(SaveAdvertise());
    EXPECT_FALSE(std::filesystem::exists(gCassaDir));
}

}  // namespace
}  // namespace corvadet

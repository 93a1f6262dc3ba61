// The register keyboard both ways: the defined keys sent one per request
// ("79"), and the keys the register delivers (data "20") stored into the key
// tables, the keys not delivered given function 110, the key file rewritten.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"
#include "exchange/keys.h"
#include "platform/profile.h"
#include "store/keyconf.h"
#include "store/keyinit.h"
#include "store/keytables.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;
using test::WriteFile;

constexpr int kKeyboardKorvane = 9;  // layout "1": 72 keys in variant 0, 120 in variant 1
constexpr int kKeyboardSavolt = 10;  // layout "0": 64 keys in variant 0

class Keyboard : public test::ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        ResetKeyTableState();
        ResetKeyConfState();
        programDir_ = std::filesystem::current_path();
        // The layout files lie beside the program: here the test's own folder.
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override {
        std::filesystem::current_path(programDir_);
        ResetKeyTableState();
        ResetKeyConfState();
        ExchangeTest::TearDown();
    }

    // The model, and a key file of its variant 0 where the keys of `level0` and
    // `level1` (key number -> position) are defined with function 1.
    void UseModel(int model, const std::map<int, int>& level0, const std::map<int, int>& level1 = {},
                  int variant = 0) {
        ConfigLevel::Instance().InitOffLine(static_cast<std::int16_t>(model), "Z020036");
        ResetKeyTableState();
        gnTipoTastiera = static_cast<std::int16_t>(variant);
        SetKeybInfos();
        std::string file;
        for (const auto* level : {&level0, &level1}) {
            file += level == &level0 ? "[Livello0]\r\n" : "[Livello1]\r\n";
            for (const auto& [key, position] : *level) {
                file += "T" + std::to_string(key) + "=1|" + std::to_string(position) + "|1\r\n";
            }
        }
        WriteFile(gstrKeyConfFile, file);
        LoadKeyConf();
    }
    void ArmRead() {
        ClearKeyTables();
        gRunState.gbRxTastiera = true;
        gLink.nAnsPending = 1;
    }
    std::string KeyFileValue(const char* section, int key) {
        return profile::GetString(gstrKeyConfFile, section, "T" + std::to_string(key), "(none)");
    }

    std::filesystem::path programDir_;
};

TEST_F(Keyboard, APlaceOfTheTwoModelsGoesThroughTheLayoutFileOthersAsReceived) {
    UseModel(kKeyboardKorvane, {{3, 36}, {7, 5}, {8, 40}}, {{3, 0}});
    WriteFile(dir_ / "klay1_0.txt", "[Pos]\r\nK4=2|3\r\nK39=x\r\n");
    ArmRead();
    // Place 5 is row 2, column 3: position 2 x 16 + 3 + 1 = 36, key 3.
    EXPECT_EQ(Deliver("20", "1:0:5:200:").reply, "ACK");
    EXPECT_EQ(Deliver("20", "1:1:5:201:").reply, "ACK");
    // No "|" in the layout's value: the place is the position.
    EXPECT_EQ(Deliver("20", "1:0:40:202:").reply, "ACK");
    EXPECT_EQ(gaKeyLev0[3].nCodFun, 200);
    EXPECT_TRUE(gaKeyLev0[3].bReceived);
    EXPECT_EQ(gaKeyLev1[3].nCodFun, 201);
    EXPECT_EQ(gaKeyLev0[8].nCodFun, 202);
    EXPECT_EQ(gaKeyLev0[7].nCodFun, 1) << "key 7 has position 5, which the layout moved";

    // Another model takes the position as it comes.
    UseModel(kKeyboardSavolt, {{3, 36}, {7, 5}});
    ArmRead();
    EXPECT_EQ(Deliver("20", "1:0:5:300:").reply, "ACK");
    EXPECT_EQ(gaKeyLev0[7].nCodFun, 300);
    EXPECT_EQ(gaKeyLev0[3].nCodFun, 1);
}

TEST_F(Keyboard, TheEndGivesUndeliveredKeysFunction110AndRewritesTheKeyFile) {
    UseModel(kKeyboardSavolt, {{0, 10}, {1, 11}, {2, 12}}, {{0, 10}});
    ArmRead();
    EXPECT_EQ(Deliver("20", "1:0:11:250:").reply, "ACK");
    EXPECT_EQ(Deliver("20", "1:0:99:251:").reply, "ACK") << "a position no key has: acknowledged";
    EXPECT_EQ(Deliver("20", "1:0:x:").reply, "NAK") << "a field not closed";
    const test::ExchangeTest::Delivery end = Deliver("20", "*");
    EXPECT_EQ(end.result, 0);
    EXPECT_EQ(end.reply, "ACK");
    EXPECT_FALSE(gRunState.gbRxTastiera);
    EXPECT_EQ(gLink.nAnsPending, 0);

    EXPECT_EQ(KeyFileValue("Livello0", 1), "1|11|250");
    EXPECT_EQ(KeyFileValue("Livello0", 0), "1|10|110");
    EXPECT_EQ(KeyFileValue("Livello0", 2), "1|12|110");
    EXPECT_EQ(KeyFileValue("Livello1", 0), "1|10|110");
    EXPECT_EQ(KeyFileValue("Livello0", 64), "0|0|110") << "every key up to the count is written";
}

TEST_F(Keyboard, AnotherKeyboardTypeSwitchesTheVariantAndItsFile) {
    UseModel(kKeyboardKorvane, {{2, 20}}, {}, 1);
    const std::filesystem::path variant1 = gstrKeyConfFile;
    UseModel(kKeyboardKorvane, {{2, 30}});
    ArmRead();
    // The register's type 2 is the PC's variant 1, whose key 2 has position 20.
    EXPECT_EQ(Deliver("20", "2:0:3:77:").reply, "ACK");
    EXPECT_EQ(gnTipoTastiera, 1);
    EXPECT_EQ(gnKeybKeys, 120);
    Deliver("20", "*");
    EXPECT_EQ(gstrKeyConfFile, variant1);
    EXPECT_EQ(KeyFileValue("Livello0", 2), "1|20|110") << "place 3 has no layout entry: position 3, no key";
}

TEST_F(Keyboard, TheSendWalksTheDefinedKeysOfLevelZeroThenLevelOne) {
    UseModel(kKeyboardSavolt, {{2, 12}, {5, 15}}, {{4, 14}});
    gaKeyLev0[5].nCodFun = 321;
    gRunState.gnTxKeyCur = gRunState.gnTxKeyPhase = 0;
    gLink.nAnsPending = 1;
    // Register type 1 for variant 0; level 1 starts at its key 0, defined or not.
    EXPECT_EQ(Ask(AnsTastiera, 5), (Answers{"1:0:12:1", "1:0:15:321", "1:1:0:0", "1:1:14:1", "*"}));
    EXPECT_EQ(gLink.nAnsPending, 0);

    // The two models send the key's place, its index + 1.
    UseModel(kKeyboardKorvane, {{2, 12}});
    gRunState.gnTxKeyCur = gRunState.gnTxKeyPhase = 0;
    EXPECT_EQ(Ask(AnsTastiera, 3), (Answers{"1:0:3:1", "1:1:1:0", "*"}));

    // A keyboard without keys ends at once.
    gnKeybKeys = 0;
    gRunState.gnTxKeyCur = gRunState.gnTxKeyPhase = 0;
    gLink.nAnsPending = 1;
    EXPECT_EQ(AnsTastiera(), "*");
    EXPECT_EQ(gLink.nAnsPending, 0);
}

}  // namespace
}  // namespace corvadet

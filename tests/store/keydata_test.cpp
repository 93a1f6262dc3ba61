// The function-code files and default key files shipped in data/: one function
// file per model (English) and one key file per model and keyboard variant, each
// complete for what the loaders read.
#include "core/configlevel.h"
#include "core/configlevel_models.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/profile.h"
#include "store/keyconf.h"
#include "store/keytables.h"

#include <gtest/gtest.h>

#include <set>

namespace corvadet {
namespace {

const std::filesystem::path kDataDir = std::filesystem::path(CORVADET_SOURCE_DIR) / "data";

class ShippedKeyDataTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        ResetKeyTableState();
        ResetKeyConfState();
        ResetConfigLevel();
        ResetCoreGlobals();
    }

    // Loads the model's function file and checks every line of it was taken.
    static void CheckFunctionFile() {
        SetFunCodeFile(kDataDir, ".eng");
        ASSERT_TRUE(std::filesystem::exists(gstrFunCodeFile)) << gstrFunCodeFile;
        LoadFunzioni();
        ASSERT_GT(gnNumFunzioni, 0);
        // A line the loader could not read would be skipped without a word: the
        // entries must add up to the counts the lines give.
        int counted = 0;
        for (const auto& [key, value] : profile::GetSectionValues(gstrFunCodeFile, "Funzioni")) {
            std::size_t bar = value.find('|');
            ASSERT_NE(bar, std::string::npos) << key;
            counted += static_cast<int>(Val(value.substr(bar + 1)));
        }
        EXPECT_EQ(gnNumFunzioni, counted);
        EXPECT_GE(FindFunIndex(110), 0) << "the function of keys the register did not send";
        std::set<int> codes;
        for (int i = 0; i < gnNumFunzioni; ++i) {
            EXPECT_TRUE(codes.insert(gaFunzioni[i].nCode).second) << "code " << gaFunzioni[i].nCode << " twice";
            EXPECT_GT(gaFunzioni[i].nCode, 0);
            EXPECT_LE(gaFunzioni[i].nCode, 999) << "multiple-function steps hold three digits";
            EXPECT_FALSE(gaFunzioni[i].strText1.empty() || gaFunzioni[i].strText2.empty()) << gaFunzioni[i].nCode;
        }
    }

    // Every entry 0..gnKeybKeys of both levels comes from the file with a known function.
    static void CheckKeyFile(const CashModel& m, int variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        gCassaDir = kDataDir;
        gnTipoTastiera = static_cast<std::int16_t>(variant);
        KeyEntry unread{-1, false, -2, -1, -1, false};
        gaKeyLev0.fill(unread);
        gaKeyLev1.fill(unread);
        LoadKeyConf();
        ASSERT_TRUE(std::filesystem::exists(gstrKeyConfFile)) << gstrKeyConfFile;
        ASSERT_GT(gnKeybKeys, 0) << m.model;
        for (int i = 0; i <= gnKeybKeys; ++i) {
            for (const KeyTable* t : {&gaKeyLev0, &gaKeyLev1}) {
                const KeyEntry& e = (*t)[i];
                EXPECT_EQ(e.nKeyNum, i) << "key " << i << " missing";
                EXPECT_NE(e.nFunIndex, -1) << "key " << i << " function " << e.nCodFun;
            }
            if (i < gnKeybKeys) {
                EXPECT_TRUE(gaKeyLev0[i].bDefined) << i;
                EXPECT_EQ(FindKeyIndex(gaKeyLev0[i].nCodPos), i) << "position codes must tell keys apart";
            }
        }
    }
};

TEST_F(ShippedKeyDataTest, EveryModelHasItsFunctionFileAndKeyFiles) {
    for (const CashModel& m : CashModels()) {
        SCOPED_TRACE("model " + std::to_string(m.code));
        ConfigLevel::Instance().InitOffLine(m.code, "Z020036");
        CheckFunctionFile();
        for (int v = 0; v < ConfigLevel::Instance().GetNKeybConf(); ++v) CheckKeyFile(m, v);
    }
}

TEST_F(ShippedKeyDataTest, EveryModelOfTheStartDialogIsSupplied) {
    const std::filesystem::path setup = kDataDir / "setup.ini";
    // data/ ships setup.ini: without it (or without a model in it) nothing is checked.
    ASSERT_TRUE(std::filesystem::exists(setup)) << setup;
    int offered = 0;
    for (int i = 1;; ++i) {
        std::string entry = profile::GetString(setup, "Casse", "C" + std::to_string(i), "");
        if (entry.empty()) break;
        std::size_t bar = entry.find('|');
        ASSERT_NE(bar, std::string::npos) << entry;
        int code = static_cast<int>(Val(Trim(entry.substr(bar + 1))));
        ASSERT_NE(FindCashModelByCode(code), nullptr) << entry;
        ++offered;
        ConfigLevel::Instance().InitOffLine(code, "Z020036");
        EXPECT_TRUE(std::filesystem::exists(kDataDir / ("Cod" + std::to_string(code) + ".eng"))) << entry;
        for (int v = 0; v < ConfigLevel::Instance().GetNKeybConf(); ++v) {
            EXPECT_TRUE(std::filesystem::exists(kDataDir / ("Keyb" + std::to_string(code) + "_" + std::to_string(v) +
                                                            ".txt")))
                << entry << " variant " << v;
        }
    }
    EXPECT_GT(offered, 0) << "setup.ini offers no model";
}

}  // namespace
}  // namespace corvadet

// The register keyboard sent to and loaded from the simulated register over
// the line, with the default key files shipped with the program.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/line_fixture.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/profile.h"
#include "regsim/exchange.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;

constexpr int kSavolt = 10;
constexpr int kKorvane = 9;

class KeyboardLine : public test::ExchangeLine {
protected:
    void SetUp() override {
        ExchangeLine::SetUp();
        programDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override {
        std::filesystem::current_path(programDir_);
        ExchangeLine::TearDown();
    }

    // Register 0 of `model` with the shipped key file of variant 0.
    void BeginModel(int model, regsim::Handler next) {
        ConfigLevel::Instance().InitOffLine(static_cast<std::int16_t>(model), "Z020036");
        const std::string keyFile = "Keyb" + std::to_string(model) + "_0.txt";
        test::Enable(0);
        std::filesystem::copy_file(std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / keyFile,
                                   Folder(0) / keyFile);
        ASSERT_NO_FATAL_FAILURE(BeginDirect(std::move(next)));
    }
    static std::string Key(const char* level, int key) {
        return profile::GetString(gstrKeyConfFile, level, "T" + std::to_string(key), "(none)");
    }

    std::filesystem::path programDir_;
};

TEST_F(KeyboardLine, SentKeysLoadedBackGiveEveryDefinedKeyItsFunction) {
    regsim::TableExchange reg;
    reg.Map("*y", regsim::TokenKind::kSend, "79");
    reg.Map("&k", regsim::TokenKind::kRead, "20");
    ASSERT_NO_FATAL_FAILURE(BeginModel(kSavolt, reg.Wrap()));
    std::vector<std::string> before;
    for (int key = 0; key < gnKeybKeys; ++key) before.push_back(Key("Livello0", key) + Key("Livello1", key));

    ASSERT_TRUE(CmdSendTastiera());
    Run();
    const Answers sent = reg.Answers("79");
    ASSERT_EQ(sent.size(), 2u * 64u + 1u) << "the 64 keys of each level, then the end";
    // Type 1 is the register's code of variant 0; the shipped file's first keys.
    EXPECT_EQ(sent[0], "1:0:1:123");
    EXPECT_EQ(sent[64], "1:1:1:123");
    EXPECT_EQ(sent.back(), "*");

    // Every function cleared in the file, then the register's keyboard loaded.
    for (KeyTable* level : {&gaKeyLev0, &gaKeyLev1}) {
        for (KeyEntry& e : *level) e.nCodFun = 0;
    }
    ASSERT_TRUE(SaveKeyConf());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) lines.push_back(sent[i] + ":");
    reg.SetTableData("20", lines);
    ASSERT_TRUE(CmdLoadTastiera());
    Run();
    for (int key = 0; key < gnKeybKeys; ++key) {
        EXPECT_EQ(Key("Livello0", key) + Key("Livello1", key), before[static_cast<std::size_t>(key)]) << key;
    }
    EXPECT_EQ(ui_.formRefreshes, 1);
}

// Place 5 of the keyboard is row 2, column 3 of the layout file: position
// 2 x 16 + 3 + 1 = 36, key 35 of the shipped file. Keys not delivered get 110.
TEST_F(KeyboardLine, TheLayoutFileNamesThePositionOfAPlaceTheRestGets110) {
    regsim::TableExchange reg;
    reg.Map("&k", regsim::TokenKind::kRead, "20");
    reg.SetTableData("20", {"1:0:5:200:"});
    ASSERT_NO_FATAL_FAILURE(BeginModel(kKorvane, reg.Wrap()));
    test::WriteFile(dir_ / "klay1_0.txt", "[Pos]\r\nK4=2|3\r\n");

    ASSERT_TRUE(CmdLoadTastiera());
    Run();
    EXPECT_EQ(Key("Livello0", 35), "1|36|200");
    EXPECT_EQ(Key("Livello0", 4), "1|5|110");
    EXPECT_EQ(Key("Livello1", 35), "1|36|110");
}

}  // namespace
}  // namespace corvadet

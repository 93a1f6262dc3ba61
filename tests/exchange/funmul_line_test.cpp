// The multiple-function keys sent to and loaded from the simulated register
// over the line, through the command builders and the engine.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/line_fixture.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "store/defaults.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;

class FunMulLine : public test::ExchangeLine {
protected:
    // Key n of the working folder's FunMul.txt with `code` and the functions
    // given step by step (step number, function).
    static void SetKey(std::int16_t n, const std::string& code, const std::vector<std::pair<int, int>>& steps) {
        FMultRec rec;
        ASSERT_TRUE(GetFMult(n, rec));
        rec.Set(FMultRec::Codice, code);
        for (const auto& [step, function] : steps) {
            FMultStep s(rec.Get(FMultRec::Steps, step - 1));
            ASSERT_TRUE(s.SetNumber(FMultStep::function, function));
            rec.Set(FMultRec::Steps, s.Bytes(), step - 1);
        }
        ASSERT_TRUE(SaveFMult(n, rec));
    }
    static std::string Record(const std::filesystem::path& folder, int n) {
        return test::ReadFile(folder / "FunMul.txt").substr(static_cast<std::size_t>(n - 1) * 320, 320);
    }
};

TEST_F(FunMulLine, SentKeysGoAsHeadsAndUsedStepsAndComeBackByteForByte) {
    regsim::TableExchange reg;
    reg.Map("*l", regsim::TokenKind::kSend, "56");
    reg.Map("&H", regsim::TokenKind::kRead, "56");
    ASSERT_NO_FATAL_FAILURE(BeginDirect(reg.Wrap()));
    // Key 1 uses the steps in slots 0, 3 and 7, key 2 none, key 3 its last.
    SetKey(1, "KEY1", {{1, 20}, {4, 21}, {8, 22}});
    SetKey(3, "KEY3", {{60, 999}});
    const std::string key1 = Record(gCassaDir, 1);
    const std::string key3 = Record(gCassaDir, 3);

    const Answers sent = {"1:1:KEY1:0", "2:1:1:20", "2:1:4:21", "2:1:8:22", "1:3:KEY3:0", "2:3:60:999", "*"};
    ASSERT_TRUE(CmdSendFunMul(1, 3));
    Run();
    EXPECT_EQ(reg.Answers("56"), sent);
    reg.Clear();
    ASSERT_TRUE(CmdSendFunMul(1, 3));
    Run();
    EXPECT_EQ(reg.Answers("56"), sent) << "a second send the same";
    EXPECT_TRUE(ui_.errors.empty());

    // The register delivers what it was sent into a folder of default keys: a
    // step line of a delivery names no key (the head before it does).
    reg.SetTableData("56", {"1:1:KEY1:0:", "2:1:20:", "2:4:21:", "2:8:22:", "1:3:KEY3:0:", "2:60:999:"});
    CreateFunMul();
    ASSERT_TRUE(CmdLoadFunMul());
    Run();
    EXPECT_EQ(Record(Folder(0), 1), key1);
    EXPECT_EQ(Record(Folder(0), 3), key3);
    EXPECT_TRUE(ui_.errors.empty());
}

// Each register of a run starts its read with no key begun: when the first
// register's read is cut before its end, the first head of the second register
// writes nothing of the first register's last key.
TEST_F(FunMulLine, AReadOverTwoRegistersWhoseFirstTimesOutGivesTheSecondNoneOfItsKeys) {
    const regsim::Handler cutShort = [](const regsim::Received& r) {
        regsim::Reaction reaction;
        if (r.kind == regsim::EventKind::kFrame && r.frame.body.find("&H") != std::string::npos) {
            for (const char* data : {"1:1:FIRST:0:", "2:1:11:", "1:2:LAST:0:", "2:1:12:"})
                reaction.frames.emplace_back(regsim::DataBody('C', "56", "0001", "01", data));
        }
        return reaction;
    };
    regsim::TableExchange reg5;
    reg5.Map("&H", regsim::TokenKind::kRead, "56");
    reg5.SetTableData("56", {"1:7:SEVEN:0:", "2:3:33:"});
    ASSERT_NO_FATAL_FAILURE(BeginTwoOnRs485(cutShort, reg5.Wrap()));
    const std::string defaultKey2 = Record(Folder(5), 2);

    ASSERT_TRUE(CmdLoadFunMul());
    TimeOutSilentCommands();
    Run();
    EXPECT_EQ(Record(Folder(2), 1).substr(0, 23), "001FIRST       00001011");
    EXPECT_EQ(Record(Folder(5), 7).substr(0, 33), "007SEVEN       000010000200003033");
    EXPECT_EQ(Record(Folder(5), 2), defaultKey2);
}

}  // namespace
}  // namespace corvadet

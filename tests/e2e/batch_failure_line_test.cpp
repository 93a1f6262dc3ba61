// Unattended runs over a register whose command fails in the middle of a send
// while it is still there: it refuses the program's frames, its own frames
// arrive garbled, or it just stops. The one 011 line says which of the three
// happened, and the register, locked for programming by the command's "*2;",
// is handed back with its protocol level once before its work ends.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"
#include "regsim/wire.h"
#include "support/records.h"

namespace corvadet {
namespace batch_failure_line_test {

using test::BatchRunTest;
using test::Dept;
using test::Number4;
using test::ReadFile;
using test::WriteFile;
using regsim::Fault;
using regsim::OutFrame;
using regsim::Reaction;
using regsim::Received;
using regsim::TableExchange;
using regsim::TokenKind;
using Codes = std::vector<std::string>;

// The departments the register takes before its trouble begins.
constexpr std::size_t kAnswered = 5;
// The protocol level of the simulated register's identity (3) as its command.
const std::string kLevelFrame = "0;+3;";

// The register's request for the next department, as bytes with a wrong checksum.
OutFrame GarbledRequest(int afterMs) {
    std::string bytes = regsim::EncodeFrame("B80", 40, 1, std::nullopt);
    bytes[bytes.size() - 2] = static_cast<char>(bytes[bytes.size() - 2] ^ 1);
    OutFrame frame(bytes, false);
    frame.raw = true;
    frame.afterMs = afterMs;
    return frame;
}

class BatchFailureLineTest : public BatchRunTest {
protected:
    // The department records the register was answered (the end "*" apart).
    std::size_t Records() const {
        std::size_t n = 0;
        for (const std::string& answer : exchange_.Answers("80"))
            if (!answer.starts_with('*')) ++n;
        return n;
    }

    TableExchange exchange_;
};

enum class Trouble { kRefuses, kGarbles, kStops };

// Each trouble after five departments of a "*F": one 011, whose line says
// what the register did; then one poll, which the register answers, and its
// protocol level once; its "&L" is skipped.
TEST_F(BatchFailureLineTest, TheTimeOutSaysWhatTheRegisterDidAndHandsItsLevelBack) {
    const struct {
        Trouble trouble;
        std::string words;
    } cases[] = {
        {Trouble::kRefuses, "the register refused the program's frame 4 times (NAK)"},
        {Trouble::kGarbles, "the register's frames arrived garbled (3 failed their checksum or broke off)"},
        {Trouble::kStops, "no answer for 2.5 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        exchange_ = TableExchange{};
        exchange_.Map("*F", TokenKind::kSend, "80");
        exchange_.Map("&L", TokenKind::kRead, "07");
        regsim::Handler wrapped = exchange_.Wrap();
        auto begun = std::make_shared<bool>(false);
        StartLine(LineOptions(), [&, wrapped, begun, trouble = c.trouble](const Received& r) {
            Reaction reaction = wrapped(r);
            if (*begun || Records() < kAnswered) return reaction;
            *begun = true;
            switch (trouble) {
                case Trouble::kRefuses:
                    // Its answer to the request it now makes is refused, every send of it.
                    sim_->QueueFaults({Fault::Nak(4)});
                    break;
                case Trouble::kGarbles:
                    reaction.frames = {GarbledRequest(50), GarbledRequest(300), GarbledRequest(300)};
                    break;
                case Trouble::kStops:
                    reaction.frames.clear();
                    break;
            }
            return reaction;
        });
        AddRegister(0);
        std::string departments;
        for (int n = 1; n <= 30; ++n) departments += Dept(Number4(n), "DEPT " + std::to_string(n));
        WriteFile(Folder(0) / "Reparti.txt", departments);
        WriteBatch({{"*F", ""}, {"&L1:1", ""}});

        EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
        EXPECT_EQ(LoggedCodes(), Codes{"[011]"}) << ReadFile(ErrLog());
        EXPECT_NE(err_.find("corvadet: register 1: request *F: " + c.words + " on "), std::string::npos) << err_;
        const std::vector<std::string> frames = FramesTo(0);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), kLevelFrame), 1) << "its level, once";
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.back(), kLevelFrame) << "nothing after it";
        EXPECT_EQ(exchange_.Commands().size(), 1u) << "its second request was skipped";
        TearDown();
        std::filesystem::remove(ErrLog());
    }
}

}  // namespace batch_failure_line_test
}  // namespace corvadet

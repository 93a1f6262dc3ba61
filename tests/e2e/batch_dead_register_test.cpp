// Unattended runs over a register that fails in the middle of its work: it
// stops answering during a send, it answers late, or it never takes the
// greeting's own frame. Its failure is logged once, under the request it
// happened in; nothing more is asked of it; and nothing of its failed
// transfer answers what it says later.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/exchange.h"
#include "regsim/wire.h"
#include "support/records.h"

namespace corvadet {
namespace batch_dead_register_test {

using test::BatchRunTest;
using test::Dept;
using test::Number4;
using test::ReadFile;
using test::WriteFile;
using regsim::EventKind;
using regsim::Reaction;
using regsim::Received;
using regsim::TableExchange;
using regsim::TokenKind;
using Codes = std::vector<std::string>;

// The departments answered before the register fails.
constexpr std::size_t kAnswered = 5;

std::string Departments(int count) {
    std::string file;
    for (int n = 1; n <= count; ++n) file += Dept(Number4(n), "DEPT " + std::to_string(n));
    return file;
}

class BatchDeadRegisterTest : public BatchRunTest {
protected:
    void WriteDepartments(int index) { WriteFile(Folder(index) / "Reparti.txt", Departments(30)); }

    // The answers register `index`'s send got: department records (the end "*" apart).
    static std::size_t Records(const TableExchange& exchange) {
        std::size_t n = 0;
        for (const std::string& answer : exchange.Answers("80"))
            if (!answer.starts_with('*')) ++n;
        return n;
    }

    TableExchange first_;
    TableExchange second_;
};

// Register 1 of an RS-485 line stops answering altogether after five
// departments of its send: one 011 naming the send, one poll to hand its
// protocol level back, which costs its wait and no further line (no 005
// naming a request that already failed), and register 2 gets its requests.
TEST_F(BatchDeadRegisterTest, ARegisterSilentInTheMiddleOfASendIsGivenUpAtOnce) {
    first_.Map("*F", TokenKind::kSend, "80");
    first_.Map("&L", TokenKind::kRead, "07");
    second_.Map("*F", TokenKind::kSend, "80");
    second_.Map("&L", TokenKind::kRead, "07");
    second_.SetTableData("07", {"1:DEPT 1:0:0:0:0:1:0:0:0:0:0:0:0:"});
    auto dead = std::make_shared<std::atomic<bool>>(false);
    auto pollsWhileDead = std::make_shared<std::atomic<int>>(0);
    regsim::Handler first = first_.Wrap();
    regsim::Handler second = second_.Wrap();
    regsim::Options o = LineOptions();
    o.rs485 = true;
    o.moreRegisters = {1};
    StartLine(o, [&, first, second, dead, pollsWhileDead](const Received& r) {
        if (r.registerIndex == 1) return second(r);
        if (*dead) {
            if (r.kind == EventKind::kHelloPoll) ++*pollsWhileDead;
            return Reaction{regsim::Answer::kNone, {}};
        }
        Reaction reaction = first(r);
        if (Records(first_) >= kAnswered) {
            *dead = true;
            greetings_[0].SetSilent(true);
            reaction.frames.clear();
        }
        return reaction;
    });
    AddRegister(0, true);
    AddRegister(1, true);
    WriteDepartments(0);
    WriteDepartments(1);
    WriteBatch({{"*F", ""}, {"&L1:1", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), Codes{"[011]"}) << ReadFile(ErrLog());
    EXPECT_NE(ReadFile(ErrLog()).find("<*F|>"), std::string::npos) << ReadFile(ErrLog());
    EXPECT_NE(err_.find("corvadet: register 1: request *F: no answer for 2.5 s on "), std::string::npos) << err_;
    EXPECT_EQ(*pollsWhileDead, 1) << "one poll after the time-out, no greeting";
    EXPECT_EQ(Records(first_), kAnswered);
    EXPECT_TRUE(first_.Commands().size() == 1) << "its second request was skipped";
    EXPECT_EQ(Records(second_), 30u) << "the next register got its send";
    EXPECT_EQ(ReadFile(Folder(1) / "Reparti.txt").substr(0, 89), Dept("0001", "DEPT 1"));
}

// A slow register asks for its sixth department after the send timed out: the
// send ended with its request, so nothing answers it with a department.
TEST_F(BatchDeadRegisterTest, ALateRequestOfASendThatTimedOutGetsNoRecord) {
    first_.Map("*F", TokenKind::kSend, "80");
    first_.Map("&L", TokenKind::kRead, "07");
    first_.SetTableData("07", {"1:DEPT 1:0:0:0:0:1:0:0:0:0:0:0:0:"});
    regsim::Handler first = first_.Wrap();
    StartLine(LineOptions(), [&, first](const Received& r) {
        Reaction reaction = first(r);
        if (r.kind == EventKind::kFrame && Records(first_) == kAnswered && !reaction.frames.empty() &&
            reaction.frames.front().body == "B80") {
            // Its next request comes 6 s late, long after the send's 2.5 s.
            regsim::OutFrame late(regsim::EncodeFrame("B80", 40, 1, std::nullopt), false);
            late.raw = true;
            late.afterMs = 6000;
            reaction.frames = {late};
        }
        return reaction;
    });
    AddRegister(0);
    WriteDepartments(0);
    WriteBatch({{"*F", ""}, {"&L1:1", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), Codes{"[011]"}) << ReadFile(ErrLog());
    const std::vector<std::string> answers = first_.Answers("80");
    ASSERT_GE(answers.size(), kAnswered);
    EXPECT_TRUE(answers[kAnswered - 1].starts_with("5:")) << answers[kAnswered - 1];
    for (const std::string& answer : answers) EXPECT_FALSE(answer.starts_with("6:")) << "the late request got no department";
}

// A register that gives its identity but never acknowledges the greeting's
// frame is not greeted: its command is never sent, the greeting's frame goes
// out four times (20 s) and it is logged once, by what it did not take.
TEST_F(BatchDeadRegisterTest, ARegisterThatNeverTakesTheGreetingsFrameIsNotGreeted) {
    StartLine(LineOptions(), [](const Received& r) {
        return Reaction{r.kind == EventKind::kFrame ? regsim::Answer::kNone : regsim::Answer::kDefault, {}};
    });
    AddRegister(0);
    WriteBatch({{"*2", ""}, {"*3", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), Codes{"[001]"}) << ReadFile(ErrLog());
    EXPECT_NE(err_.find("corvadet: register 1: did not acknowledge the greeting's frame on "), std::string::npos)
        << err_;
    EXPECT_EQ(FramesTo(0), (std::vector<std::string>{"0;", "0;", "0;", "0;"})) << "no command after it";
}

}  // namespace batch_dead_register_test
}  // namespace corvadet

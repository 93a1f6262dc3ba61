// The simulated register driving a table exchange (asking for the records of a
// send, delivering those of a read), its answer time, and the line paced at a
// bit rate.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "regsim/wire.h"
#include "tools/regsim_line.h"

namespace corvadet::regsim {
namespace {

using Ms = std::chrono::duration<double, std::milli>;

class RegsimExchange : public RegsimLine {
protected:
    // The PC's frame with `body`, numbered as the register's frames count.
    void Send(const std::string& body) { ASSERT_TRUE(port_.Output(EncodeFrame(body, 0, 0, std::nullopt))); }
    // The register's next message: ACK, or a frame's body in brackets.
    std::string Next() {
        std::string got = Read(1);
        if (got.empty()) return "(nothing)";
        if (got[0] == static_cast<char>(kAck)) return "ACK";
        while (got.back() != static_cast<char>(kEtx)) {
            const std::string more = Read(1, 1000);
            if (more.empty()) return "(cut)";
            got += more;
        }
        const DecodedFrame f = DecodeFrame(got, false);
        return "[" + f.body + "]";
    }
    void Ack() { ASSERT_TRUE(port_.Output(Bytes({kAck}))); }

    TableExchange exchange_;
};

TEST_F(RegsimExchange, AsksForASentTableUntilTheEndAndDeliversARead) {
    Begin();
    exchange_.Map("*F", TokenKind::kSend, "80");
    exchange_.Map("&L", TokenKind::kRead, "07");
    exchange_.SetTableData("07", {"1:One:", "2:Two:"});
    sim_->SetHandler(exchange_.Wrap());

    Send("0;*2;+4;*F;*3;");
    EXPECT_EQ(Next(), "ACK");
    EXPECT_EQ(Next(), "[B80]");
    Send("1:One");
    EXPECT_EQ(Next(), "ACK");
    EXPECT_EQ(Next(), "[B80]");
    Send("*");
    EXPECT_EQ(Next(), "ACK");
    EXPECT_EQ(exchange_.Answers("80"), (std::vector<std::string>{"1:One", "*"}));

    Send("0;*2;+4;&L1:250;#H;*3;");
    EXPECT_EQ(Next(), "ACK");
    EXPECT_EQ(Next(), "[C07:0001:01:1:One:]");
    Ack();
    EXPECT_EQ(Next(), "[C07:0001:01:2:Two:]");
    Ack();
    EXPECT_EQ(Next(), "[C07:ZZZZ:ZZ:*]");
    Ack();
    EXPECT_TRUE(sim_->WaitIdle(3000));
    EXPECT_EQ(exchange_.Commands(), (std::vector<std::string>{"0;*2;+4;*F;*3;", "0;*2;+4;&L1:250;#H;*3;"}));

    Send("0;+3;");
    EXPECT_EQ(Next(), "ACK") << "a command without a mapped token is only acknowledged";
    EXPECT_EQ(Read(1, 200), "");
}

// A frame of the PC at 9600 bit/s: its 21 bytes take 21.9 ms, the register then
// takes its answer time, its ACK another byte time; its own frame of 10 bytes
// follows its gap.
TEST_F(RegsimExchange, TheLineCarriesBytesAtItsBitRateAfterTheAnswerTime) {
    Options o = FastOptions();
    o.bitRate = 9600;
    o.answerMs = 15;
    Begin(o);
    sim_->SetHandler([](const Received& r) {
        if (r.kind != EventKind::kFrame) return Reaction{};
        return Reaction{Answer::kDefault, {OutFrame{"B80"}}};
    });

    const std::string frame = EncodeFrame("0;*2;+4;*F;*3;", 0, 0, std::nullopt);
    ASSERT_EQ(frame.size(), 21u);
    const double byteMs = 10.0 * 1000.0 / 9600.0;
    const Steady::time_point start = Steady::now();
    ASSERT_TRUE(port_.Output(frame));
    EXPECT_EQ(Read(1), Bytes({kAck}));
    const double ackMs = Ms(Steady::now() - start).count();
    EXPECT_GE(ackMs, 22 * byteMs + 15);
    // Only a bound against a hang: a loaded machine (sanitizers, parallel tests) may be slow to wake.
    EXPECT_LT(ackMs, 22 * byteMs + 15 + 1000);

    EXPECT_EQ(Read(10).size(), 10u);
    const double frameMs = Ms(Steady::now() - start).count();
    // Counted from the start, not from when this side woke up to the ACK: a late
    // wake-up must not make the register look too fast.
    EXPECT_GE(frameMs, 22 * byteMs + 15 + 30 + 9.5 * byteMs) << "the gap, then ten byte times less the first";
}

}  // namespace
}  // namespace corvadet::regsim

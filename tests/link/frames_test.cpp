// The wire protocol against the simulated register over a pseudo-terminal
// pair: the frames byte for byte, acknowledgement and retries, the sequence
// echo, busy answers, refused frames and the serial trace of it all.
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/fake_port.h"
#include "link/frames.h"
#include "link/link_fixture.h"
#include "link/port.h"
#include "link/receive.h"
#include "link/sim_line.h"
#include "regsim/simulator.h"
#include "regsim/wire.h"

namespace corvadet {
namespace {

using test::Bytes;

const std::string kDeptBody = "0;*2;+4;*F;*3;";

TEST(FrameBytesTest, BuildsTheWorkedExamples) {
    const struct {
        const char* name;
        bool rs485;
        int cassa, seq1, seq2;
        bool bulk;
        std::string body;
        std::string expected;
    } cases[] = {
        {"department send, register 0", false, 0, 0, 0, false, kDeptBody,
         Bytes({4, 61, 32, 32}) + kDeptBody + Bytes({2, 106, 3})},
        {"department send, RS-485 register 0", true, 0, 0, 0, false, kDeptBody,
         Bytes({4, 160, 62, 32, 32}) + kDeptBody + Bytes({2, 137, 3})},
        {"department send, RS-485 register 15", true, 15, 0, 0, false, kDeptBody,
         Bytes({4, 175, 62, 32, 32}) + kDeptBody + Bytes({2, 150, 3})},
        {"status request", false, 0, 0, 0, false, "0;#P;#H;", Bytes({4, 55, 32, 32}) + "0;#P;#H;" + Bytes({2, 74, 3})},
        {"echoed sequence 5 and 7", false, 0, 5, 7, false, "0;", Bytes({4, 49, 37, 39}) + "0;" + Bytes({2, 102, 3})},
        {"bulk query, RS-485: 192, no sequence, sum", true, 3, 5, 7, true, "?",
         Bytes({4, 192, 47}) + "?" + Bytes({2, 92, 3})},
        {"bulk end, direct line", false, 0, 0, 0, true, "*", Bytes({4, 46}) + "*" + Bytes({2, 134, 3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLinkRec();
        gLink.bRS485 = c.rs485;
        gLink.nCassa = static_cast<std::int16_t>(c.cassa);
        gLink.nSeq1 = static_cast<std::int16_t>(c.seq1);
        gLink.nSeq2 = static_cast<std::int16_t>(c.seq2);
        EXPECT_EQ(c.bulk ? BuildBulkFrame(c.body) : BuildCmdFrame(c.body), c.expected);
    }
}

TEST(FrameBytesTest, LengthByteBoundsTheFrame) {
    ResetLinkRec();
    const std::string longest = BuildCmdFrame(std::string(208, 'x'));
    ASSERT_EQ(longest.size(), 215u);
    EXPECT_EQ(static_cast<unsigned char>(longest[1]), 255);
    EXPECT_EQ(BuildCmdFrame(std::string(209, 'x')), "") << "the length byte cannot say 216";
    EXPECT_EQ(BuildBulkFrame(std::string(211, 'x')), "");
}

TEST(FrameBytesTest, Checksums) {
    EXPECT_EQ(XorChk("", 0), 40);
    EXPECT_EQ(XorChk(Bytes({127, 1}), 2), 166);
    EXPECT_EQ(XorChk("AB", 1), 105);
    EXPECT_EQ(XorChk("AB", 10), 43) << "n past the end counts the whole text";
    EXPECT_EQ(SumChk(Bytes({128, 128}), 2), 40);
    // 200 bytes of 255 sum to 51000, past a signed 16-bit sum: 51000 AND 127 = 56.
    EXPECT_EQ(SumChk(std::string(200, '\xFF'), 200), 96);
}

// The simulated register at the far end of a pseudo-terminal, answering no
// hello poll: these tests look at the frames alone.
class FrameLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        greeting_.SetSilent(true);
    }

    void Begin(bool rs485 = false, int cassa = 0, int replyTimeoutMs = 1000) {
        regsim::Options o = FastOptions();
        o.rs485 = rs485;
        o.registerIndex = cassa;
        o.replyTimeoutMs = replyTimeoutMs;
        SimLineTest::Begin(o);
    }

    std::vector<std::string> RawOf(regsim::EventKind kind) {
        std::vector<std::string> raw;
        for (const regsim::Received& r : Log()) {
            if (r.kind == kind) raw.push_back(r.raw);
        }
        return raw;
    }
};

TEST_F(FrameLine, DepartmentCommandGoesOutByteExactAndIsAcknowledged) {
    for (bool rs485 : {false, true}) {
        SCOPED_TRACE(rs485 ? "RS-485" : "direct");
        ASSERT_NO_FATAL_FAILURE(Begin(rs485));
        gLink.strCmd = "*2;+4;*F;*3;";
        gLink.bCmdPending = true;
        gLink.sngLastTime = -100.0;

        EXPECT_EQ(SendCmdFrame(), 0);
        const std::string expected = rs485 ? Bytes({4, 160, 62, 32, 32}) + kDeptBody + Bytes({2, 137, 3})
                                           : Bytes({4, 61, 32, 32}) + kDeptBody + Bytes({2, 106, 3});
        ASSERT_TRUE(sim_->WaitReceived(1, 3000));
        EXPECT_EQ(Log()[0].raw, expected);
        EXPECT_EQ(Log()[0].kind, regsim::EventKind::kFrame);
        EXPECT_FALSE(gLink.bCmdPending);
        EXPECT_EQ(gLink.strLastCmd, "*2;+4;*F;*3;");
        EXPECT_EQ(gLink.strSavedCmd, "*2;+4;*F;*3;");
        EXPECT_GT(gLink.sngLastTime, -100.0);

        // The command went out once: the next command frame carries no body.
        EXPECT_EQ(SendCmdFrame(), 0);
        ASSERT_TRUE(sim_->WaitReceived(2, 3000));
        EXPECT_EQ(Log()[1].frame.body, "0;");
        TearDown();
        SetUp();
    }
}

TEST_F(FrameLine, EveryFrameKindCarriesItsBody) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    const struct {
        const char* name;
        int (*send)();
        const char* body;
    } cases[] = {
        {"status request", [] { gLink.bStatusReq = true; return SendCmdFrame(); }, "0;#P;#H;"},
        {"empty command frame", [] { gLink.bStatusReq = false; return SendCmdFrame(); }, "0;"},
        {"data frame", [] { return SendDataFrame("12:Dept 12:0:1"); }, "12:Dept 12:0:1"},
        // Not right after the empty command frame: the same bytes again would be its repeat.
        {"empty reply frame", [] { return SendReplyFrame(); }, "0;"},
        {"end of table", [] { return SendDataFrame("*"); }, "*"},
        {"number frame", [] { return SendNumFrame(32000); }, "32000;"},
    };
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.send(), 0);
        ASSERT_TRUE(sim_->WaitReceived(++n, 3000));
        EXPECT_EQ(Log().back().kind, regsim::EventKind::kFrame);
        EXPECT_EQ(Log().back().frame.body, c.body);
    }
}

TEST_F(FrameLine, BulkFramesGoToEveryRegisterWithASum) {
    ASSERT_NO_FATAL_FAILURE(Begin(true, 3));
    sim_->SetHandler([](const regsim::Received& r) {
        regsim::Reaction reaction;
        if (r.kind == regsim::EventKind::kBulkFrame && r.frame.body == "*") reaction.answer = regsim::Answer::kAck;
        return reaction;
    });
    EXPECT_EQ(SendBulkFrame("?"), 0);
    EXPECT_EQ(SendBulkFrameAck("*"), 0);
    ASSERT_TRUE(sim_->WaitReceived(2, 3000));
    EXPECT_EQ(RawOf(regsim::EventKind::kBulkFrame),
              (std::vector<std::string>{Bytes({4, 192, 47}) + "?" + Bytes({2, 92, 3}),
                                        Bytes({4, 192, 47}) + "*" + Bytes({2, 71, 3})}));
}

TEST_F(FrameLine, ControlMessagesAreAddressedOnRs485) {
    const struct {
        const char* name;
        int (*send)();
        std::string direct;
        std::string rs485;  // register 3
    } cases[] = {
        {"ACK", SendAck, Bytes({6}), Bytes({6, 163, 163})},
        {"NAK", SendNak, Bytes({21}), Bytes({21, 163, 163})},
        {"hello type 1", [] { gCassaConf.gnHelloType = 1; return SendHelloPoll(); }, Bytes({17}), Bytes({17, 163, 163})},
        {"hello type 0", [] { gCassaConf.gnHelloType = 0; return SendHelloPoll(); }, Bytes({16}), Bytes({16, 163, 163})},
        {"poll", [] { return SendEnqAddr(); }, Bytes({5, 160, 160}), Bytes({5, 163, 163})},
        {"broadcast poll", SendBroadcastEnq, Bytes({5, 192, 192}), Bytes({5, 192, 192})},
    };
    for (bool rs485 : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(Begin(rs485, rs485 ? 3 : 0));
        std::vector<std::string> expected;
        for (const auto& c : cases) {
            EXPECT_EQ(c.send(), 0) << c.name;
            expected.push_back(rs485 ? c.rs485 : c.direct);
        }
        ASSERT_TRUE(sim_->WaitReceived(expected.size(), 3000));
        std::vector<std::string> raw;
        for (const regsim::Received& r : Log()) raw.push_back(r.raw);
        EXPECT_EQ(raw, expected) << (rs485 ? "RS-485" : "direct");
        TearDown();
        SetUp();
    }
}

TEST_F(FrameLine, SendsAFrameAtMostFourTimes) {
    const struct {
        const char* name;
        std::vector<regsim::Fault> script;
        int retries;
        double ackTimeout;  // short only where nothing comes
        int result;
        std::size_t sends;
        const char* errText;  // trace text of each unanswered send
    } cases[] = {
        {"NAK to everything", {regsim::Fault::Nak(10)}, 3, 2.0, -2, 4, "NAK"},
        {"silent register", {regsim::Fault::Silent(10)}, 3, 0.3, -1, 4, "No answer"},
        {"NAK twice, then ACK", {regsim::Fault::Nak(2)}, 3, 2.0, 0, 3, "NAK"},
        {"no retries", {regsim::Fault::Nak(10)}, 0, 2.0, -2, 1, "NAK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Begin());
        gLink.nRetries = static_cast<std::int16_t>(c.retries);
        gLink.sngTmoAck = c.ackTimeout;
        sim_->QueueFaults(c.script);

        EXPECT_EQ(SendDataFrame("1:A"), c.result);
        ASSERT_TRUE(sim_->WaitReceived(c.sends, 3000));
        EXPECT_EQ(RawOf(regsim::EventKind::kFrame).size(), c.sends);

        std::size_t txLines = 0, errLines = 0;
        for (const std::string& line : SerLogLines()) {
            if (line.rfind(" Tx  (01-01-000)-> [4]", 0) == 0) ++txLines;
            if (line == std::string(" Err (01-01-000)-> ") + c.errText) ++errLines;
        }
        EXPECT_EQ(txLines, c.sends);
        EXPECT_EQ(errLines, c.result == 0 ? c.sends - 1 : c.sends);
        TearDown();
        SetUp();
    }
}

TEST_F(FrameLine, AnAckGluedToTheRegistersNextFrameIsTakenAndTheFrameRead) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    int frames = 0;
    sim_->SetHandler([&frames](const regsim::Received& r) {
        regsim::Reaction reaction;
        if (r.kind == regsim::EventKind::kFrame && ++frames == 1) reaction.frames.emplace_back("D00");
        return reaction;
    });
    sim_->QueueFaults({regsim::Fault::AckGlued()});

    EXPECT_EQ(SendDataFrame("1:A"), 0);
    ASSERT_TRUE(sim_->WaitSent(1, 3000));
    gLink.sngTmoDrain = 1.0;
    DrainLine();
    ASSERT_TRUE(sim_->WaitIdle(3000));
    EXPECT_EQ(RawOf(regsim::EventKind::kFrame).size(), 1u) << "a frame acknowledged is not sent again";
    EXPECT_EQ(RawOf(regsim::EventKind::kAck).size(), 1u) << "the register's frame is read and acknowledged";
    EXPECT_EQ(SerLogLines(), (std::vector<std::string>{
                                 " Tx  (01-01-000)-> [4]2  1:A[2][166][3]",
                                 " Rx  (01-01-000)-> [6]",
                                 " Rx  (01-01-000)-> [4]2!!D00[2][152][3]",
                                 " Tx  (01-01-000)-> [6]",
                             }));
}

// On a line at 9600 bit/s a frame's bytes come a millisecond apart: once its
// length is in, the rest is read after the time it takes, not byte by byte.
TEST_F(FrameLine, AFrameComingByteByByteIsReadInAFewTurns) {
    regsim::Options o = FastOptions();
    o.bitRate = 9600;
    SimLineTest::Begin(o);
    gnBaudIndex = 1;  // the port at the line's speed
    const std::string body = "D00" + std::string(57, 'x');
    sim_->QueueFrame(regsim::OutFrame(body, false));
    while (!InputPending()) WaitLineInput(LinkNow() + 1.0);
    const int pumps = ui_.eventPumps;
    ASSERT_EQ(RxFrame(), 0);
    EXPECT_EQ(gLink.strRxFrame, regsim::EncodeFrame(body, 1, 0, std::nullopt));
    EXPECT_LE(ui_.eventPumps - pumps, 15) << "a turn for each of its 67 bytes";
    EXPECT_GE(ui_.eventPumps - pumps, 2) << "window events still run while the frame comes";
}

TEST_F(FrameLine, EchoesTheSequenceOfTheLastGoodFrame) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    regsim::OutFrame first("D00");
    first.seq1 = 5;
    first.seq2 = 7;
    sim_->QueueFrame(first);
    gLink.sngTmoDrain = 1.0;
    ASSERT_TRUE(sim_->WaitSent(1, 3000));
    EXPECT_EQ(DrainLine(), 0);
    EXPECT_EQ(SendReplyFrame(), 0);
    ASSERT_TRUE(sim_->WaitReceived(2, 3000));
    EXPECT_EQ(Log()[0].kind, regsim::EventKind::kAck) << "class D is acknowledged";
    EXPECT_EQ(Log()[1].raw, Bytes({4, 49, 37, 39}) + "0;" + Bytes({2, 102, 3}));

    // A frame with a wrong checksum: only its first sequence byte, which the
    // reader already took, is echoed.
    const std::size_t sent = sim_->SentLog().size();
    sim_->QueueRaw(Bytes({4, 50, 41, 43}) + "D00" + Bytes({2, 40, 3}));
    ASSERT_TRUE(sim_->WaitSent(sent + 1, 3000));
    DrainLine();
    EXPECT_EQ(SendReplyFrame(), 0);
    ASSERT_TRUE(sim_->WaitReceived(4, 3000));
    EXPECT_EQ(Log()[2].kind, regsim::EventKind::kNak);
    EXPECT_EQ(Log()[3].frame.seq1, 9);
    EXPECT_EQ(Log()[3].frame.seq2, 7);
}

TEST_F(FrameLine, BadChecksumIsRefusedAndNotHandledThenTheRepeatIs) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    gCassaConf.gnP013 = 7;
    sim_->QueueFaults({regsim::Fault::BadChecksum()});
    sim_->QueueFrame(regsim::OutFrame("D00"));

    gLink.sngTmoDrain = 1.0;  // room for the repeat on a busy machine
    ASSERT_TRUE(sim_->WaitSent(1, 3000));
    DrainLine();
    ASSERT_TRUE(sim_->WaitIdle(3000));
    std::vector<regsim::EventKind> kinds;
    for (const regsim::Received& r : Log()) kinds.push_back(r.kind);
    EXPECT_EQ(kinds, (std::vector<regsim::EventKind>{regsim::EventKind::kNak, regsim::EventKind::kAck}));
    EXPECT_EQ(SerLogLines(), (std::vector<std::string>{
                                 " Rx  (01-01-007)-> [4]2! D00[2][154][3]",
                                 " Err (01-01-007)-> Bad checksum",
                                 " Tx  (01-01-007)-> [21]",
                                 " Rx  (01-01-007)-> [4]2! D00[2][153][3]",
                                 " Tx  (01-01-007)-> [6]",
                             }));
}

TEST_F(FrameLine, CutFrameIsNotAnsweredAndItsRepeatIs) {
    ASSERT_NO_FATAL_FAILURE(Begin(false, 0, 300));  // the register repeats after 0.3 s of silence
    sim_->QueueFaults({regsim::Fault::CutShort()});
    sim_->QueueFrame(regsim::OutFrame("D00"));
    gLink.sngTmoChar = 0.1;
    gLink.sngTmoDrain = 1.0;
    ASSERT_TRUE(sim_->WaitSent(1, 3000));
    EXPECT_EQ(DrainLine(), 0);
    ASSERT_TRUE(sim_->WaitIdle(3000));
    EXPECT_EQ(sim_->SentLog().size(), 2u);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].kind, regsim::EventKind::kAck) << "only the whole repeat is answered";
    EXPECT_EQ(SerLogLines(), (std::vector<std::string>{
                                 " Rx  (01-01-000)-> [4]2! D00",
                                 " Err (01-01-000)-> Unknown",
                                 " Rx  (01-01-000)-> [4]2! D00[2][153][3]",
                                 " Tx  (01-01-000)-> [6]",
                             }));
}

TEST_F(FrameLine, BusyAnswerRefreshesTheCommandsLife) {
    for (bool rs485 : {false, true}) {
        SCOPED_TRACE(rs485 ? "RS-485" : "direct");
        ASSERT_NO_FATAL_FAILURE(Begin(rs485));
        gLink.sngLastTime = -100.0;
        sim_->QueueRaw(rs485 ? Bytes({22, 160, 160}) : Bytes({22}));
        EXPECT_EQ(RxFrame(), -1);
        EXPECT_GT(gLink.sngLastTime, -100.0);
        EXPECT_EQ(gLink.strRxFrame, "");
        EXPECT_EQ(SerLogLines(), std::vector<std::string>{rs485 ? " Rx  (01-01-000)-> [22][160][160]"
                                                                 : " Rx  (01-01-000)-> [22]"})
            << "a busy answer is no error";
        EXPECT_TRUE(Log().empty()) << "and gets no answer";
        TearDown();
        SetUp();
    }
}

TEST_F(FrameLine, DrainLineOnRs485PollsTheRegisterUntilItIsQuiet) {
    ASSERT_NO_FATAL_FAILURE(Begin(true, 2));
    sim_->QueueFrame(regsim::OutFrame("D00"));  // goes out only when the register is polled
    gLink.sngTmoDrain = 0.5;
    EXPECT_EQ(DrainLine(), 0) << "the ACK of the class D frame";
    ASSERT_TRUE(sim_->WaitIdle(3000));

    ASSERT_EQ(sim_->SentLog().size(), 1u);
    EXPECT_EQ(sim_->SentLog()[0].substr(0, 2), Bytes({4, 162}));
    const std::string poll = Bytes({5, 162, 162});
    std::vector<std::string> other;
    for (const regsim::Received& r : Log()) {
        if (r.raw != poll) other.push_back(r.raw);
    }
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0].raw, poll);
    EXPECT_EQ(other, std::vector<std::string>{Bytes({6, 162, 162})});
    EXPECT_EQ(Log().back().raw, poll) << "and goes on polling after the frame";
}

TEST_F(FrameLine, DrainLineOnAClosedPortReturnsAtOnce) {
    // With a drain time of its own the wait would last it out: only the
    // closed-port check ends it at once.
    gLink.sngTmoDrain = 3600.0;
    LinkPort().Close();
    EXPECT_EQ(DrainLine(), 0);
}

// What one register frame does to the sequence numbers and what the PC answers,
// on a fake line: the previous frame left 5 and 7.
class SequenceEcho : public test::LinkTest {
protected:
    // The link on the fake port, open, with waits of a second.
    void Plug() {
        platform::SetClock(&clock_);
        SetLinkPort(&port_);
        ASSERT_TRUE(port_.Open());
        gLink.sngTmoAck = 1.0;
        gLink.sngTmoChar = 1.0;
    }

    platform::FakeClock clock_;
    test::FakePort port_{clock_};
};

TEST_F(SequenceEcho, OnlyAGoodChecksumGivesUpBothSequenceBytes) {
    const std::string goodD = regsim::EncodeFrame("D00", 9, 11, std::nullopt);
    std::string badD = goodD;
    badD[badD.size() - 2] = static_cast<char>(badD[badD.size() - 2] + 1);
    const struct {
        const char* name;
        bool rs485;
        std::string line;
        int rx;  // RxFrame's result
        int seq1, seq2;
        std::string answer;
        std::vector<std::string> trace;  // serial.log, without the stamp and " (01-01-000)-> "
    } cases[] = {
        {"good frame", false, goodD, 0, 9, 11, Bytes({6}), {"Rx [4]2)+D00[2][154][3]", "Tx [6]"}},
        {"good frame, RS-485", true, regsim::EncodeFrame("D00", 9, 11, 160), 0, 9, 11, Bytes({6, 160, 160}),
         {"Rx [4][160]3)+D00[2]{[3]", "Tx [6][160][160]"}},
        {"bad checksum", false, badD, 0, 9, 7, Bytes({21}),
         {"Rx [4]2)+D00[2][155][3]", "Err Bad checksum", "Tx [21]"}},
        {"NUL and bytes above 127 in the body, checksum byte above 127", false,
         Bytes({4, 53, 41, 43}) + "D00" + Bytes({0, 233, 255, 2, 139, 3}), 0, 9, 11, Bytes({6}),
         {"Rx [4]5)+D00[0][233][255][2][139][3]", "Tx [6]"}},
        {"unknown class", false, regsim::EncodeFrame("Z00", 9, 11, std::nullopt), 0, 9, 11, Bytes({21}),
         {"Rx [4]2)+Z00[2][148][3]", "Tx [21]", "Err Unknown"}},
        {"too short to take apart", false, Bytes({4, 40, 33, 3}), 0, 1, 7, Bytes({21}),
         {"Rx [4](![3]", "Err Bad message", "Tx [21]"}},
        {"EOT ETX alone", false, Bytes({4, 3}), 0, 5, 7, Bytes({21}), {"Rx [4][3]", "Err Bad message", "Tx [21]"}},
        {"noise before the frame is skipped", false, Bytes({0, 255, 3}) + "x" + goodD, 0, 9, 11, Bytes({6}),
         {"Rx [0][255][3]x", "Err Unknown", "Rx [4]2)+D00[2][154][3]", "Tx [6]"}},
        {"a frame broken off by the next", false, goodD.substr(0, 5) + goodD, 0, 9, 11, Bytes({6}),
         {"Rx [4]2)+D", "Err Unknown", "Rx [4]2)+D00[2][154][3]", "Tx [6]"}},
        {"no ETX", false, goodD.substr(0, goodD.size() - 1), -1, 5, 7, "", {"Rx [4]2)+D00[2][154]", "Err Unknown"}},
    };
    platform::SetClock(&clock_);
    SetLinkPort(&port_);
    ASSERT_TRUE(port_.Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gLink.bRS485 = c.rs485;
        gLink.nSeq1 = 5;
        gLink.nSeq2 = 7;
        SerLogClose();  // the next line starts serial.log afresh
        port_.written.clear();
        port_.in = c.line;
        gLink.strLastRxFrame.clear();
        const int rx = RxFrame();
        EXPECT_EQ(rx, c.rx);
        if (rx == 0) ParseFrame();
        EXPECT_EQ(gLink.nSeq1, c.seq1);
        EXPECT_EQ(gLink.nSeq2, c.seq2);
        std::string answer;
        for (const std::string& w : port_.written) answer += w;
        EXPECT_EQ(answer, c.answer);

        std::vector<std::string> trace;
        for (const std::string& line : SerLogLines()) {
            std::smatch m;
            static const std::regex kLine(R"(^ (Tx|Rx|Err) {1,2}\(01-01-000\)-> (.*)$)");
            ASSERT_TRUE(std::regex_match(line, m, kLine)) << line;
            EXPECT_EQ(line.substr(0, 6), m[1] == "Err" ? " Err (" : " " + m[1].str() + "  (");
            trace.push_back(m[1].str() + " " + m[2].str());
        }
        EXPECT_EQ(trace, c.trace);
    }
}

// The register's acknowledgement is the first byte (three on RS-485) of what
// comes; what follows stays in the input and is read as the register's next
// frame. Noise before the acknowledgement is skipped. A frame of the register
// where the ACK belongs is its next word: it took the frame of the PC (its ACK
// was lost or garbled on the way), and the frame stays to be read; only the
// register's repeat of the frame handled last says it was not heard (dropped,
// the frame of the PC goes again).
TEST_F(SequenceEcho, TheAckIsTheFirstBytesAndWhatFollowsIsTheNextFrame) {
    const std::string frame = regsim::EncodeFrame("D00", 9, 11, std::nullopt);
    const std::string frame485 = regsim::EncodeFrame("D00", 9, 11, 160);
    const std::string last = regsim::EncodeFrame("B80", 8, 11, std::nullopt);
    const std::string last485 = regsim::EncodeFrame("B80", 8, 11, 160);
    const struct {
        const char* name;
        bool rs485;
        std::string line;
        int ack;            // WaitAck's result
        std::string after;  // the frame read after it
    } cases[] = {
        {"ACK and the next frame in one read", false, Bytes({6}) + frame, 0, frame},
        {"ACK and the next frame, RS-485", true, Bytes({6, 160, 160}) + frame485, 0, frame485},
        {"noise, then ACK and the frame", false, Bytes({0, 255}) + Bytes({6}) + frame, 0, frame},
        {"NAK and a frame", false, Bytes({21}) + frame, -2, frame},
        {"a frame in place of the ACK stands for it and stays to be read", false, frame, 0, frame},
        {"a frame in place of the ACK, RS-485", true, frame485, 0, frame485},
        {"a garbled ACK, then the next frame", false, Bytes({134}) + frame, 0, frame},
        {"a garbled ACK and the next frame, RS-485", true, Bytes({134, 160, 160}) + frame485, 0, frame485},
        {"the repeat of the frame handled last", false, last, -2, ""},
        {"the repeat, RS-485", true, last485, -2, ""},
        {"the repeat, then ACK and the next frame", false, last + Bytes({6}) + frame, -2, frame},
        {"ACK alone", false, Bytes({6}), 0, ""},
        {"a garbled ACK alone", false, Bytes({134}), -1, ""},
        {"nothing", false, "", -1, ""},
    };
    ASSERT_NO_FATAL_FAILURE(Plug());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearInBuffer();
        gLink.bRS485 = c.rs485;
        gLink.strLastRxFrame = c.rs485 ? last485 : last;
        port_.in = c.line;
        EXPECT_EQ(WaitAck(), c.ack);
        EXPECT_EQ(InputPending(), !c.after.empty());
        if (c.after.empty()) continue;
        EXPECT_EQ(RxFrame(), 0);
        EXPECT_EQ(gLink.strRxFrame, c.after);
        EXPECT_FALSE(InputPending());
    }
}

// What the register said before a frame of the PC went out is never its
// acknowledgement, and the sender reads and handles nothing itself: a late ACK
// and a frame that were waiting stay to be read, in front of the register's
// next frame, and the frame goes out once, answered by the ACK after it.
TEST_F(SequenceEcho, SendingLeavesWhatWaitedToTheCallerAndTakesOnlyTheAckAfterIt) {
    ASSERT_NO_FATAL_FAILURE(Plug());
    const std::string waiting = regsim::EncodeFrame("D00", 3, 4, std::nullopt);
    const std::string next = regsim::EncodeFrame("D00", 4, 5, std::nullopt);
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "the waiting frame whole" : "the waiting frame still coming");
        ClearInBuffer();
        port_.written.clear();
        // A late ACK, then a frame, all of it or its first bytes.
        port_.in = Bytes({6}) + (whole ? waiting : waiting.substr(0, 4));
        port_.onOutput = [&](const std::string& bytes) {
            // The rest of the waiting frame, then the register answers the data frame at once.
            if (bytes[0] == 4) port_.in = (whole ? "" : waiting.substr(4)) + Bytes({6}) + next;
        };
        gLink.strTxFrame = BuildCmdFrame("1:A");
        EXPECT_EQ(SendFrame(true), 0);
        ASSERT_EQ(port_.written.size(), 1u) << "the data frame, once, and nothing else";
        EXPECT_EQ(port_.written[0][0], 4);
        EXPECT_EQ(RxFrame(), 0) << "the late ACK is dropped by the read";
        EXPECT_EQ(gLink.strRxFrame, waiting);
        EXPECT_EQ(RxFrame(), 0);
        EXPECT_EQ(gLink.strRxFrame, next);
        EXPECT_FALSE(InputPending());
    }
}

// The frame that carries the command is taken at its ACK, or at a frame of the
// register in its place, never at a repeat of the frame handled last; a frame
// without the command takes nothing.
TEST_F(SequenceEcho, TheCommandIsTakenWhenItsFrameIsAcknowledged) {
    ASSERT_NO_FATAL_FAILURE(Plug());
    const std::string last = regsim::EncodeFrame("B80", 8, 11, std::nullopt);
    const std::string next = regsim::EncodeFrame("B80", 9, 11, std::nullopt);
    const struct {
        const char* name;
        bool pending;                 // the frame carries the command
        std::vector<std::string> answers;  // the register's answer to each send
        bool taken;
    } cases[] = {
        {"ACK", true, {Bytes({6})}, true},
        {"a garbled ACK and the next frame", true, {Bytes({134}) + next}, true},
        {"the repeat, then the ACK of the frame sent again", true, {last, Bytes({6})}, true},
        {"NAK each time", true, {Bytes({21}), Bytes({21})}, false},
        {"the empty frame, ACK", false, {Bytes({6})}, false},
    };
    gLink.nRetries = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearInBuffer();
        gLink.strLastRxFrame = last;
        gLink.bCmdTaken = false;
        gLink.strCmd = "*2;*F;";
        gLink.bCmdPending = c.pending;
        std::size_t sends = 0;
        port_.onOutput = [&](const std::string& bytes) {
            if (bytes[0] == 4 && sends < c.answers.size()) port_.in = c.answers[sends++];
        };
        static_cast<void>(SendCmdFrame());
        EXPECT_EQ(sends, c.answers.size());
        EXPECT_EQ(gLink.bCmdTaken, c.taken);
        EXPECT_FALSE(gLink.bCmdFrameOut);
    }
}

// The command's answer time-out runs from the last activity: a frame sent
// again after the wait for its ACK, and the ACK itself, refresh it.
TEST_F(SequenceEcho, AFrameSentAgainAndItsLateAckStampTheLastActivity) {
    ASSERT_NO_FATAL_FAILURE(Plug());
    int writes = 0;
    double secondWrite = 0;
    port_.onOutput = [&](const std::string&) {
        if (++writes == 2) {
            secondWrite = LinkNow();
            clock_.Advance(300);  // the ACK comes 0.3 s after the repeat
            port_.in = Bytes({6});
        }
    };
    const double start = LinkNow();
    gLink.sngLastTime = start;
    gLink.strTxFrame = BuildCmdFrame("1:A");
    EXPECT_EQ(SendFrame(true), 0);
    EXPECT_EQ(writes, 2);
    EXPECT_GE(secondWrite, start + 1.0) << "sent again after the wait";
    EXPECT_GE(gLink.sngLastTime, secondWrite + 0.3) << "stamped by the ACK";

    // Never answered: the last frame sent is the last activity.
    writes = 0;
    double lastWrite = 0;
    port_.onOutput = [&](const std::string&) {
        ++writes;
        lastWrite = LinkNow();
    };
    gLink.nRetries = 1;
    EXPECT_EQ(SendFrame(true), -1);
    EXPECT_EQ(writes, 2);
    EXPECT_DOUBLE_EQ(gLink.sngLastTime, lastWrite);
}

// A frame equal to the one just handled is the register's repeat (it did not
// hear the ACK): acknowledged again, handled once. A frame with the same body
// and new sequence numbers is a new one.
TEST_F(SequenceEcho, ARepeatedFrameIsAcknowledgedAgainAndHandledOnce) {
    ASSERT_NO_FATAL_FAILURE(Plug());
    for (const bool rs485 : {false, true}) {
        SCOPED_TRACE(rs485 ? "RS-485" : "direct");
        gLink.bRS485 = rs485;
        gLink.strLastRxFrame.clear();
        const std::optional<int> address = rs485 ? std::optional<int>(160) : std::nullopt;
        const std::string first = regsim::EncodeFrame("D00", 9, 11, address);
        const std::string again = regsim::EncodeFrame("D00", 10, 11, address);
        port_.written.clear();
        std::vector<std::string> handled;
        for (const std::string& frame : {first, first, again}) {
            port_.in = frame;
            ASSERT_EQ(RxFrame(), 0);
            std::string body;
            ParseFrame(&body);
            handled.push_back(body);
        }
        EXPECT_EQ(handled, (std::vector<std::string>{"D00", "", "D00"}));
        const std::string ack = rs485 ? Bytes({6, 160, 160}) : Bytes({6});
        EXPECT_EQ(port_.written, (std::vector<std::string>{ack, ack, ack}));
    }
}

}  // namespace
}  // namespace corvadet

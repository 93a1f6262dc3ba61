// The simulated register against frames written out by hand, and its answers
// and fault script over a real pseudo-terminal, through the program's port.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "regsim/greeting.h"
#include "regsim/program_options.h"
#include "regsim/simulator.h"
#include "regsim/wire.h"
#include "tools/regsim_line.h"

namespace corvadet::regsim {
namespace {

// Department send template on register 0, both sequence numbers 0:
// EOT, 61 (21 + 40), 32, 32, "0;*2;+4;*F;*3;", STX, checksum, ETX.
const std::string kDeptFrame = Bytes({4, 61, 32, 32}) + "0;*2;+4;*F;*3;" + Bytes({2, 106, 3});
// The same on RS-485: address 160 after EOT, length 62.
const std::string kDeptFrame485 = Bytes({4, 160, 62, 32, 32}) + "0;*2;+4;*F;*3;" + Bytes({2, 137, 3});
// Bulk query "?" to every register: EOT, 192, 47 (1 + 5 + 1 + 40), "?", STX, SUM check, ETX.
const std::string kBulkQuery485 = Bytes({4, 192, 47}) + "?" + Bytes({2, 92, 3});
// Register 0's first frame "C07" on a direct line: its first frame sent, no frame accepted.
const std::string kC07 = Bytes({4, 50, 33, 32}) + "C07" + Bytes({2, 153, 3});

// The bytes are spelled out by hand rather than built with EncodeFrame, so a mistake shared by
// encoder and decoder can't hide. A command frame's check byte comes out as the XOR of EOT through
// STX, without its top bit, plus 40: kDeptFrame gives 66 + 40 = 106, and with address 160 the XOR
// 225 becomes 97, so 137. A bulk frame is summed instead: 4 + 192 + 47 + 63 + 2 = 308, less 256 is
// 52, plus 40 is 92.
TEST(RegsimWireTest, DecodesHandWrittenFrames) {
    const struct {
        const char* name;
        std::string bytes;
        bool rs485;
        FrameFault fault;
        FrameKind kind;
        int address;  // -1: none
        // The length byte is the whole frame's size plus 40, and a sequence byte is its number
        // plus 32: in the echoed row 49 means 9 bytes, and 37 and 39 mean 5 and 7. Bulk frames
        // carry no sequence bytes, hence their -1.
        int lengthByte, seq1, seq2;
        std::string body;
    } cases[] = {
        {"department command", kDeptFrame, false, FrameFault::kNone, FrameKind::kCommand, -1, 61, 0, 0,
         "0;*2;+4;*F;*3;"},
        {"department command RS-485", kDeptFrame485, true, FrameFault::kNone, FrameKind::kCommand, 160,
         62, 0, 0, "0;*2;+4;*F;*3;"},
        {"echoed sequence numbers", Bytes({4, 49, 37, 39}) + "0;" + Bytes({2, 102, 3}), false,
         FrameFault::kNone, FrameKind::kCommand, -1, 49, 5, 7, "0;"},
        {"bulk query broadcast", kBulkQuery485, true, FrameFault::kNone, FrameKind::kBulk, 192, 47, -1,
         -1, "?"},
        {"bulk end on a direct line (sum)", Bytes({4, 46}) + "*" + Bytes({2, 134, 3}), false,
         FrameFault::kNone, FrameKind::kBulk, -1, 46, -1, -1, "*"},
        {"bulk with an XOR check", Bytes({4, 192, 47}) + "?" + Bytes({2, 126, 3}), true,
         FrameFault::kBadChecksum, FrameKind::kBulk, 192, 47, -1, -1, ""},
        {"checksum off by one", Bytes({4, 61, 32, 32}) + "0;*2;+4;*F;*3;" + Bytes({2, 107, 3}), false,
         FrameFault::kBadChecksum, FrameKind::kCommand, -1, 61, -1, -1, ""},
        {"length byte one short", Bytes({4, 60, 32, 32}) + "0;*2;+4;*F;*3;" + Bytes({2, 107, 3}), false,
         FrameFault::kBadLength, FrameKind::kCommand, -1, 60, -1, -1, ""},
        {"no STX", Bytes({4, 61, 32, 32}) + "0;*2;+4;*F;*3;x" + Bytes({106, 3}), false,
         FrameFault::kNoStx, FrameKind::kCommand, -1, 61, -1, -1, ""},
        {"no ETX", Bytes({4, 61, 32, 32}) + "0;*2;+4;*F;*3;" + Bytes({2, 106, 4}), false,
         FrameFault::kNoEtx, FrameKind::kCommand, -1, 61, -1, -1, ""},
        {"too short", Bytes({4, 44, 2, 3}), false, FrameFault::kTooShort, FrameKind::kCommand, -1, 0, -1,
         -1, ""},
    };
    // Each faulty row breaks one thing. In "length byte one short" the check is 107, the right XOR
    // for a length byte of 60, so only the length can be refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedFrame f = DecodeFrame(c.bytes, c.rs485);
        EXPECT_EQ(f.fault, c.fault);
        EXPECT_EQ(f.address.value_or(-1), c.address);
        // The length byte is compared for faulty frames too, as it was received; a frame too short
        // to be read reports 0.
        EXPECT_EQ(f.lengthByte, c.lengthByte);
        // For a faulty frame only the fault, the address and the length byte are compared. The
        // kind, sequence and body columns of those rows are not tested.
        if (c.fault != FrameFault::kNone) continue;
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.seq1, c.seq1);
        EXPECT_EQ(f.seq2, c.seq2);
        EXPECT_EQ(f.body, c.body);
    }
}

// The arguments after the body are the number of this frame, the number of PC frames taken, and
// the address, nullopt on a direct line. C07 takes 10 bytes, so its length byte is 50, and the
// numbers 1 and 0 become 33 and 32.
TEST(RegsimWireTest, EncodesRegisterFramesAndControls) {
    EXPECT_EQ(EncodeFrame("C07", 1, 0, std::nullopt), kC07);
    // The address adds a byte after EOT, so the length byte rises from 50 to 51. It also enters
    // the check: the XOR 208 loses its top bit, leaving 80, and 80 + 40 is 120.
    EXPECT_EQ(EncodeFrame("C07", 1, 0, 160), Bytes({4, 160, 51, 33, 32}) + "C07" + Bytes({2, 120, 3}));
    EXPECT_EQ(EncodeControl(kAck, std::nullopt), Bytes({6}));
    // On RS-485 a control byte is followed by the register's address twice, which makes it three
    // bytes long.
    EXPECT_EQ(EncodeControl(kSyn, 175), Bytes({22, 175, 175}));
}

// NextPiece looks only at the front of the buffer: a complete message is measured and whatever
// follows it is left alone, while an unfinished one gives nothing until more bytes come. The frame
// without its last byte and the RS-485 NAK with one address byte both have to wait.
TEST(RegsimWireTest, CutsTheStreamIntoMessages) {
    const struct {
        std::string buffer;
        bool rs485;
        bool complete;
        PieceKind kind;
        // The bytes the front message takes up. The frame followed by an ACK gives 21, not 22, and
        // the stray "xy" ends at 2, before the control byte 17, so that a real message behind
        // garbage is not lost with it.
        std::size_t size;
    } cases[] = {
        {kDeptFrame + Bytes({6}), false, true, PieceKind::kFrame, 21},
        {kDeptFrame.substr(0, 20), false, false, PieceKind::kFrame, 0},
        {Bytes({6}) + kDeptFrame, false, true, PieceKind::kAck, 1},
        {Bytes({21, 160}), true, false, PieceKind::kNak, 0},
        {Bytes({16, 160, 160, 4}), true, true, PieceKind::kHelloPoll, 3},
        {Bytes({5, 160, 160}), true, true, PieceKind::kEnq, 3},
        {"xy" + Bytes({17}), false, true, PieceKind::kGarbage, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.buffer));
        const std::optional<Piece> p = NextPiece(c.buffer, c.rs485);
        ASSERT_EQ(p.has_value(), c.complete);
        // An incomplete message has no kind or size, so those two columns mean nothing in its row.
        if (!p) continue;
        EXPECT_EQ(p->kind, c.kind);
        EXPECT_EQ(p->size, c.size);
    }
}

TEST_F(RegsimLine, AcknowledgesAFrameAndSendsTheHandlersAnswerWithItsSequence) {
    Begin();
    std::vector<std::string> bodies;
    // The handler sees the decoded frame and returns what to do: here the usual answer, which is
    // an ACK, plus one frame to send after it.
    sim_->SetHandler([&](const Received& r) {
        bodies.push_back(r.frame.body);
        return Reaction{Answer::kDefault, {OutFrame{"D00"}}};
    });

    const Received r = Exchange(kDeptFrame);
    EXPECT_EQ(r.kind, EventKind::kFrame);
    EXPECT_EQ(r.answer, Answer::kAck);
    EXPECT_EQ(r.frame.seq1, 0);
    EXPECT_EQ(r.frame.seq2, 0);
    EXPECT_EQ(bodies, std::vector<std::string>{"0;*2;+4;*F;*3;"});

    // ACK alone, then (after the gap) the answer: first frame sent, one accepted.
    const std::string answer = Bytes({4, 50, 33, 33}) + "D00" + Bytes({2, 152, 3});
    // 11 bytes are the ACK and the 10 bytes of D00. Its second sequence byte is 33 because the
    // PC's frame was counted as taken before the answer was numbered.
    EXPECT_EQ(Read(11), Bytes({6}) + answer);
    // The log keeps one entry for each write, so two entries show that the ACK and the answer went
    // out separately, which the joined bytes read above can't show.
    EXPECT_EQ(sim_->SentLog(), (std::vector<std::string>{Bytes({6}), answer}));
    // D00 stays unanswered until the PC acknowledges it, and only then can the register come to
    // rest.
    ASSERT_TRUE(port_.Output(Bytes({6})));
    // Waiting for rest first makes sure that the PC's ACK has been taken in before the received
    // log is read.
    EXPECT_TRUE(sim_->WaitIdle(3000));
    EXPECT_EQ(sim_->ReceivedLog().back().kind, EventKind::kAck);
}

// The rows run in order over one open line, so each also shows that the broken bytes before it
// were thrown away. The last row would fail if the 12 bytes cut short or the stray letters were
// still in the buffer when the good frame came.
TEST_F(RegsimLine, RefusesBrokenFramesFromThePc) {
    Begin();
    const struct {
        const char* name;
        std::string bytes;
        EventKind kind;
        Answer answer;
    } cases[] = {
        {"bad checksum", kDeptFrame.substr(0, 19) + Bytes({107, 3}), EventKind::kBadFrame, Answer::kNak},
        {"cut short", kDeptFrame.substr(0, 12), EventKind::kIncomplete, Answer::kNak},
        {"stray bytes", "hello", EventKind::kGarbage, Answer::kNone},
        {"good frame after all that", kDeptFrame, EventKind::kFrame, Answer::kAck},
    };
    // In the first row substr(0, 19) keeps EOT through STX, and 107 then stands where 106 belongs.
    // The length still fits, so the check alone is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Received r = Exchange(c.bytes);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.answer, c.answer);
    }
    // Four messages bring three bytes: a NAK for each spoiled frame and an ACK for the good one.
    // Stray bytes get no answer at all.
    EXPECT_EQ(Read(3), Bytes({21, 21, 6}));
}

TEST_F(RegsimLine, Rs485AnswersItsOwnAddressAndSpeaksWhenPolled) {
    Options o = FastOptions();
    o.rs485 = true;
    Begin(o);
    // Queued before anything arrives, yet on RS-485 the register may not speak unasked; the frame
    // stays in the queue until the ENQ further down.
    sim_->QueueFrame(OutFrame{"C07"});

    const Received own = Exchange(kDeptFrame485);
    EXPECT_EQ(own.kind, EventKind::kFrame);
    EXPECT_EQ(own.frame.address, 160);
    EXPECT_EQ(Read(3), Bytes({6, 160, 160}));

    // Address 162 changes the XOR from 97 to 99 and so the check from 137 to 139. The frame is
    // valid, and only its address keeps this register from taking it.
    const std::string forRegister2 = Bytes({4, 162, 62, 32, 32}) + "0;*2;+4;*F;*3;" + Bytes({2, 139, 3});
    EXPECT_EQ(Exchange(forRegister2).kind, EventKind::kOtherAddress);
    const Received bulk = Exchange(kBulkQuery485);
    EXPECT_EQ(bulk.kind, EventKind::kBulkFrame);
    EXPECT_EQ(bulk.answer, Answer::kNone);
    // The one entry is the ACK of the first frame. Neither the frame for another register nor the
    // bulk query added an answer or let C07 out.
    EXPECT_EQ(sim_->SentLog().size(), 1u) << "the queued frame waits for a poll";

    EXPECT_EQ(Exchange(Bytes({5, 160, 160})).kind, EventKind::kEnqPoll);
    // The second sequence number is 1: the frame to address 160 counts as taken, the one to 162
    // and the bulk query do not. The check follows from it, 81 + 40 = 121.
    EXPECT_EQ(Read(11), Bytes({4, 160, 51, 33, 33}) + "C07" + Bytes({2, 121, 3}));
}

TEST_F(RegsimLine, FaultScriptShapesTheAnswersToThePc) {
    const struct {
        const char* name;
        std::vector<Fault> script;
        std::vector<Answer> answers;  // to three frames in a row
        // How often the handler runs, which equals the number of ACKs in the row: a frame answered
        // with NAK, busy or silence is not taken and never reaches the handler.
        std::size_t handled;
    } cases[] = {
        {"no fault", {}, {Answer::kAck, Answer::kAck, Answer::kAck}, 3},
        {"NAK twice", {Fault::Nak(2)}, {Answer::kNak, Answer::kNak, Answer::kAck}, 1},
        {"silent once", {Fault::Silent()}, {Answer::kNone, Answer::kAck, Answer::kAck}, 2},
        {"busy once", {Fault::Busy()}, {Answer::kBusy, Answer::kAck, Answer::kAck}, 2},
        {"in order", {Fault::Nak(), Fault::Busy()}, {Answer::kNak, Answer::kBusy, Answer::kAck}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row opens a new line and closes it at its end, so no sequence number or remembered
        // frame passes from one row to the next.
        Begin();
        std::size_t handled = 0;
        sim_->SetHandler([&](const Received&) {
            ++handled;
            return Reaction{};
        });
        // Faults are used up in order, one for each arriving frame. Nak(2) covers two frames, so
        // the third is the first to be acknowledged.
        sim_->QueueFaults(c.script);
        // Frames that differ in their echoed sequence: the same frame again after an ACK would be its repeat.
        int seq = 0;
        for (Answer expected : c.answers) EXPECT_EQ(Exchange(EncodeFrame("0;*F;", seq++, 0, std::nullopt)).answer, expected);
        EXPECT_EQ(handled, c.handled);
        // An empty script at the end shows that the faults were spent on these frames, not merely
        // left waiting.
        EXPECT_EQ(sim_->PendingFaults(), 0u);
        port_.Close();
    }
    // What those answers are on the line.
    Begin();
    sim_->QueueFaults({Fault::Nak(), Fault::Busy()});
    // The same frame can be sent three times here, because the NAK and the busy answer leave it
    // untaken; the third sending is the first one accepted.
    Exchange(kDeptFrame);
    Exchange(kDeptFrame);
    Exchange(kDeptFrame);
    // Busy is SYN (22) on the line, between the NAK (21) and the ACK (6).
    EXPECT_EQ(Read(3), Bytes({21, 22, 6}));
}

TEST_F(RegsimLine, FaultScriptSpoilsTheRegistersFramesUntilRepeated) {
    // The first 8 bytes of C07 run from EOT through STX; 154 then replaces the right check, 153,
    // and ETX stays, so length and framing are still good.
    const std::string badChecksum = kC07.substr(0, 8) + Bytes({154, 3});
    const struct {
        const char* name;
        Fault fault;
        // CutShort() without a number drops the last three bytes, STX, check and ETX, leaving 7 of
        // 10. CutShort(4) leaves four bytes and so no body at all.
        std::string first;       // the first arrival
        std::string pcResponse;  // "" stays silent until the register repeats
    } cases[] = {
        {"bad checksum, NAKed", Fault::BadChecksum(), badChecksum, Bytes({21})},
        {"cut short, unanswered", Fault::CutShort(), kC07.substr(0, 7), ""},
        {"cut to 4 bytes, NAKed", Fault::CutShort(4), kC07.substr(0, 4), Bytes({21})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options o = FastOptions();
        // Where the PC answers NAK, only the NAK may bring the repeat.
        if (!c.pcResponse.empty()) o.replyTimeoutMs = 10000;
        Begin(o);
        // The fault has to be queued before the frame: on a direct line the frame needs no poll
        // and could already have gone out whole.
        sim_->QueueFaults({c.fault});
        sim_->QueueFrame(OutFrame{"C07"});
        if (!c.pcResponse.empty()) {
            EXPECT_EQ(Read(c.first.size()), c.first);
            ASSERT_TRUE(port_.Output(c.pcResponse));
            EXPECT_EQ(Read(kC07.size()), kC07) << "the repeat is whole";
        } else {
            // With no answer from the PC the reply timeout brings the repeat, so the spoiled and
            // the whole frame are read as one run of 17 bytes.
            EXPECT_EQ(Read(c.first.size() + kC07.size()), c.first + kC07) << "the repeat is whole";
        }
        // The repeat is again kC07 with sequence number 1. A repeat keeps its number, and the
        // fault is spent on the first sending alone.
        EXPECT_EQ(sim_->SentLog(), (std::vector<std::string>{c.first, kC07}));
        ASSERT_TRUE(port_.Output(Bytes({6})));
        EXPECT_TRUE(sim_->WaitIdle(3000));
        port_.Close();
    }
}

TEST_F(RegsimLine, GluesTheAckToTheNextFrame) {
    Begin();
    sim_->SetHandler([](const Received&) { return Reaction{Answer::kDefault, {OutFrame{"C07"}}}; });
    // This fault holds back the ACK until the register has a frame to send and then writes both
    // together, so the handler must supply one.
    sim_->QueueFaults({Fault::AckGlued()});
    EXPECT_EQ(Exchange(kDeptFrame).answer, Answer::kAck);
    const std::string glued = Bytes({6}) + Bytes({4, 50, 33, 33}) + "C07" + Bytes({2, 152, 3});
    // The log is compared only once its first entry is there.
    ASSERT_TRUE(sim_->WaitSent(1, 3000));
    EXPECT_EQ(sim_->SentLog(), std::vector<std::string>{glued}) << "one message, not two";
    EXPECT_EQ(Read(glued.size()), glued);
}

// The PC's frame taken, then the same frame again (its ACK was lost): the
// register acknowledges the repeat without taking it a second time. The same
// echoed sequence numbers with another body are a new frame.
TEST_F(RegsimLine, TakesAFrameOnceAndAcknowledgesItsRepeat) {
    for (const bool rs485 : {false, true}) {
        SCOPED_TRACE(rs485 ? "RS-485" : "direct");
        Options o = FastOptions();
        o.rs485 = rs485;
        Begin(o);
        int taken = 0;
        // Only events of kind kFrame are counted, so that a call for another kind of event can't
        // raise the number.
        sim_->SetHandler([&taken](const Received& r) {
            if (r.kind == EventKind::kFrame) ++taken;
            return Reaction{};
        });
        const std::string frame = rs485 ? kDeptFrame485 : kDeptFrame;
        // Its sequence numbers are those of the first frame, both 0, and only the body differs. A
        // register that judged by the numbers alone would take it for a repeat.
        const std::string other = EncodeFrame("0;*3;", 0, 0, rs485 ? std::optional<int>(160) : std::nullopt);
        const std::string ack = rs485 ? Bytes({6, 160, 160}) : Bytes({6});
        EXPECT_EQ(Exchange(frame).kind, EventKind::kFrame);
        const Received repeat = Exchange(frame);
        EXPECT_EQ(repeat.kind, EventKind::kRepeat);
        EXPECT_EQ(repeat.answer, Answer::kAck);
        EXPECT_EQ(Exchange(other).kind, EventKind::kFrame);
        // Three answers, 3 bytes on a direct line or 9 on RS-485: the repeat gets a full ACK like
        // the two frames that were taken.
        EXPECT_EQ(Read(3 * ack.size()), ack + ack + ack);
        EXPECT_EQ(taken, 2) << "the repeat is counted once";
        port_.Close();
    }
}

// `joinAck`: the ACK and the register's next frame in one write, with no gap and,
// on RS-485, without waiting for a poll; with nothing to say, the ACK alone.
TEST_F(RegsimLine, JoinsItsAckAndItsNextFrameInOneWrite) {
    for (const bool rs485 : {false, true}) {
        SCOPED_TRACE(rs485 ? "RS-485" : "direct");
        Options o = FastOptions();
        o.rs485 = rs485;
        o.joinAck = true;
        o.gapMs = 10000;  // no gap is waited for
        Begin(o);
        int frames = 0;
        sim_->SetHandler([&frames](const Received& r) {
            // The count goes up only for a frame, because the test before it ends the condition
            // first. The first frame brings C07; later ones bring an empty reaction, so the
            // register falls silent.
            if (r.kind != EventKind::kFrame || ++frames > 1) return Reaction{};
            return Reaction{Answer::kDefault, {OutFrame{"C07"}}};
        });
        const std::optional<int> address = rs485 ? std::optional<int>(160) : std::nullopt;
        const std::string ack = rs485 ? Bytes({6, 160, 160}) : Bytes({6});
        // Both numbers are 1: C07 is the register's first frame, and the PC's frame is already
        // counted although its ACK leaves in the same write.
        const std::string joined = ack + EncodeFrame("C07", 1, 1, address);
        EXPECT_EQ(Exchange(rs485 ? kDeptFrame485 : kDeptFrame).answer, Answer::kAck);
        EXPECT_EQ(Read(joined.size()), joined);
        EXPECT_EQ(sim_->SentLog(), std::vector<std::string>{joined}) << "one write";

        // The PC's answer to C07: the register has nothing more to say.
        EXPECT_EQ(Exchange(EncodeFrame("0;", 1, 1, address)).answer, Answer::kAck);
        // With nothing queued, joinAck must not hold the ACK back to wait for a frame: it comes
        // alone, 1 byte or 3 on RS-485.
        EXPECT_EQ(Read(ack.size()), ack);
        EXPECT_TRUE(sim_->WaitIdle(3000));
        port_.Close();
    }
}

// `ackDelayMs`: the ACK goes out that late, the register's next frame after it;
// a repeat of the frame meanwhile gets its own ACK, as late.
TEST_F(RegsimLine, SendsItsAckLate) {
    Options o = FastOptions();
    o.ackDelayMs = 400;
    Begin(o);
    sim_->SetHandler([](const Received& r) {
        if (r.kind != EventKind::kFrame) return Reaction{};
        return Reaction{Answer::kDefault, {OutFrame{"C07"}}};
    });
    // The clock starts before the first frame is sent, so the time measured below can't be shorter
    // than the delay itself. A steady clock is not moved by changes of the system time.
    const Steady::time_point sent = Steady::now();
    EXPECT_EQ(Exchange(kDeptFrame).answer, Answer::kAck);
    // The second copy arrives while the first ACK is still pending. It is already a repeat,
    // because a frame counts as taken when it arrives, not when its ACK leaves.
    EXPECT_EQ(Exchange(kDeptFrame).kind, EventKind::kRepeat);
    EXPECT_EQ(Read(2), Bytes({6, 6})) << "the frame waits for both ACKs";
    // Only the lower bound is tested; a slow machine may take longer without failing the test.
    EXPECT_GE(Steady::now() - sent, std::chrono::milliseconds(400));
    const std::string c07 = EncodeFrame("C07", 1, 1, std::nullopt);  // one frame of the PC taken
    EXPECT_EQ(Read(c07.size()), c07);
}

// The program's switches for a quick and for a slow register.
TEST(RegsimProgramOptionsTest, JoinAckAndAckDelay) {
    const struct {
        std::vector<std::string> args;
        bool ok, joinAck;
        int ackDelayMs;
    } cases[] = {
        {{}, true, false, 0},
        {{"--join-ack"}, true, true, 0},
        {{"--ack-delay-ms", "6500"}, true, false, 6500},
        {{"--ack-delay-ms", "-1"}, false, false, 0},
        {{"--ack-delay-ms"}, false, false, 0},
    };
    for (const auto& c : cases) {
        // ParseProgramOptions gets its arguments as main would, so the program's name comes first
        // and the row's switches after it.
        std::vector<std::string> args{"regsim"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The pointers lead into the strings of `args`. They are collected once the list is
        // complete, since adding to it later could move the strings and leave the pointers
        // dangling.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        ProgramOptions options;
        std::string error;
        SCOPED_TRACE(args.size() > 1 ? args[1] : "none");
        EXPECT_EQ(ParseProgramOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.ok) << error;
        // A negative delay and a switch without its value are both refused. What a refused command
        // line leaves in the options is not tested.
        if (!c.ok) continue;
        EXPECT_EQ(options.line.joinAck, c.joinAck);
        EXPECT_EQ(options.line.ackDelayMs, c.ackDelayMs);
    }
}

TEST_F(RegsimLine, GivesUpAfterTheLastRepeat) {
    Options o = FastOptions();
    // Repeats are counted without the first sending, so 2 allows three sendings in all.
    o.maxRepeats = 2;
    o.replyTimeoutMs = 10000;  // only the NAKs bring repeats
    Begin(o);
    sim_->QueueFrame(OutFrame{"C07"});
    // The first two NAKs each bring the frame again. The third finds no repeat left: the register
    // drops the frame and comes to rest instead of sending a fourth time.
    for (int send = 0; send < 3; ++send) {
        EXPECT_EQ(Read(kC07.size()), kC07);
        ASSERT_TRUE(port_.Output(Bytes({21})));
    }
    EXPECT_TRUE(sim_->WaitIdle(3000));
    EXPECT_EQ(sim_->SentLog().size(), 3u);
}

TEST(RegsimGreetingTest, BodiesOfTheRegistersFrames) {
    EXPECT_EQ(IdentityBody(Identity{}), "A01:003:000:000:CASSA 1:TRIVALDEJ:R022002:SIM00001");
    Identity id;
    // The numbers are written with at least three digits: 9 becomes 009 and 89 becomes 089.
    id.level = 9;
    id.errorBits = 89;
    id.statusBits = 64;
    id.number = 12;
    // An empty name still keeps its place between two colons, so the fields behind it don't move
    // up.
    id.name = "";
    EXPECT_EQ(IdentityBody(id), "A01:009:089:064:012::TRIVALDEJ:R022002:SIM00001");
    EXPECT_EQ(RequestBody('B', "27"), "B27");
    // The last argument already holds colons of its own and goes in unchanged; only the parts
    // before it are joined with colons here.
    EXPECT_EQ(DataBody('C', "07", "0001", "01", "1:Dept 1:"), "C07:0001:01:1:Dept 1:");
}

TEST_F(RegsimLine, GreetsOnlyThePollOfItsHelloType) {
    Begin();
    Greeting greeting;
    // Type 1 answers DC1 (17). DLE (16) is still reported as a hello poll but brings no identity.
    greeting.SetHelloType(1);
    sim_->SetHandler(greeting.Wrap());
    // The identity carries sequence number 1, so it must be the first frame sent; an answer to the
    // DLE poll would have used that number.
    const std::string identity = EncodeFrame(IdentityBody(Identity{}), 1, 0, std::nullopt);

    EXPECT_EQ(Exchange(Bytes({16})).kind, EventKind::kHelloPoll);
    EXPECT_EQ(Exchange(Bytes({17})).kind, EventKind::kHelloPoll);
    EXPECT_EQ(Read(identity.size()), identity) << "DLE got nothing, DC1 the identity";
    greeting.SetSilent(true);
    Exchange(Bytes({17}));
    EXPECT_EQ(Exchange(kDeptFrame).answer, Answer::kAck) << "frames still get their answer";
    EXPECT_EQ(Read(1), Bytes({6}));
    EXPECT_EQ(greeting.IdentitiesSent(), 1u);
    // The two entries are the identity and the ACK of the department frame. The DC1 sent while the
    // greeting was silent added nothing.
    EXPECT_EQ(sim_->SentLog().size(), 2u);
}

// A register still delivering answers a hello poll with its frames, the one
// the PC has not answered sent again at once, and gives one identity only
// after its last frame.
TEST_F(RegsimLine, AnswersAPollWithTheFramesItStillHasAndThenItsIdentity) {
    Options o = FastOptions();
    o.replyTimeoutMs = 10000;  // only the poll brings the frame again
    Begin(o);
    Greeting greeting;
    greeting.SetHelloType(1);
    sim_->SetHandler(greeting.Wrap());
    sim_->QueueFrame(OutFrame{"C07"});
    sim_->QueueFrame(OutFrame{"C08"});
    // Each new frame takes the next number, C07 1, C08 2 and the identity 3, while C07 sent again
    // keeps its 1. The second number stays 0 because the PC sends only polls and ACKs, no frame.
    const std::string c08 = EncodeFrame("C08", 2, 0, std::nullopt);
    const std::string identity = EncodeFrame(IdentityBody(Identity{}), 3, 0, std::nullopt);

    EXPECT_EQ(Read(kC07.size()), kC07);
    EXPECT_EQ(Exchange(Bytes({17})).answer, Answer::kNone);
    EXPECT_EQ(Read(kC07.size()), kC07) << "the unanswered frame again, no identity";
    // C08 goes out only after C07 has been acknowledged: one frame at a time is on its way.
    EXPECT_EQ(Exchange(Bytes({6})).kind, EventKind::kAck);
    EXPECT_EQ(Read(c08.size()), c08);
    EXPECT_EQ(Exchange(Bytes({6})).kind, EventKind::kAck);
    // Both frames are delivered now, so the same poll that brought C07 again before brings the
    // identity.
    EXPECT_EQ(Exchange(Bytes({17})).kind, EventKind::kHelloPoll);
    EXPECT_EQ(Read(identity.size()), identity);
    EXPECT_EQ(greeting.IdentitiesSent(), 1u);
    EXPECT_TRUE(sim_->WaitIdle(3000));
}

}  // namespace
}  // namespace corvadet::regsim

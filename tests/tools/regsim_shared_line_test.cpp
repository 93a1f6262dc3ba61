// Two simulated registers on one RS-485 line, addresses 162 (register 2) and
// 165 (register 5): each answers only its own address, greets with its own
// identity, keeps its own frames and sequence counts, and both hear a broadcast.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "regsim/greeting.h"
#include "regsim/simulator.h"
#include "regsim/wire.h"
#include "tools/regsim_line.h"

namespace corvadet::regsim {
namespace {

// The department send template to register 5, both sequence numbers 0: EOT,
// 165, 62 (22 + 40), 32, 32, "0;*2;+4;*F;*3;", STX, checksum, ETX.
const std::string kDeptFrameTo5 = Bytes({4, 165, 62, 32, 32}) + "0;*2;+4;*F;*3;" + Bytes({2, 140, 3});
// Bulk query "?" to every register.
const std::string kBulkQuery = Bytes({4, 192, 47}) + "?" + Bytes({2, 92, 3});
// Register 5's first frame "C07": its first frame sent, no frame accepted.
const std::string kC07From5 = Bytes({4, 165, 51, 33, 32}) + "C07" + Bytes({2, 125, 3});

// Fixture that puts registers 2 and 5 on one RS-485 line. BeginTwo comes first in a test, because
// handlers and queued frames are given to the simulator it begins.
class RegsimSharedLine : public RegsimLine {
protected:
    // The timeout decides how long an unacknowledged frame stays in flight. The default 200 ms
    // lets a test that never sends an ACK still become idle within its 3000 ms wait; a test about
    // the ACK itself needs a longer one.
    void BeginTwo(int replyTimeoutMs = 200) {
        Options o = FastOptions();
        o.rs485 = true;
        o.registerIndex = 2;
        o.moreRegisters = {5};
        o.replyTimeoutMs = replyTimeoutMs;
        Begin(o);
    }
    // Hands every event the two handlers see to `seen` as (register, body).
    void RecordHandlers() {
        // The index is captured by value, since each handler outlives its turn of the loop. The
        // empty Reaction queues no frame, so whatever is sent comes from the line protocol or from
        // the test.
        for (int index : {2, 5}) {
            ASSERT_TRUE(sim_->SetHandler(index, [this, index](const Received& r) {
                EXPECT_EQ(r.registerIndex, index) << "each handler speaks for its own register";
                seen_.emplace_back(r.registerIndex, r.frame.body);
                return Reaction{};
            }));
        }
    }

    // In order of arrival; a broadcast adds one entry for each register.
    std::vector<std::pair<int, std::string>> seen_;
};

TEST_F(RegsimSharedLine, EachRegisterGreetsOnItsOwnPoll) {
    BeginTwo();
    Greeting greeting2;
    Greeting greeting5;
    Identity id2;
    id2.name = "CASSA 3";
    Identity id5;
    id5.name = "CASSA 6";
    greeting2.SetIdentity(id2);
    greeting5.SetIdentity(id5);
    ASSERT_TRUE(sim_->SetHandler(2, greeting2.Wrap()));
    ASSERT_TRUE(sim_->SetHandler(5, greeting5.Wrap()));

    // A poll is the control byte and the address twice, the address being 160 plus the register
    // index: 165 is register 5.
    EXPECT_EQ(Exchange(Bytes({16, 165, 165})).registerIndex, 5);
    const std::string identity5 = EncodeFrame(IdentityBody(id5), 1, 0, 165);
    EXPECT_EQ(Read(identity5.size()), identity5);
    EXPECT_EQ(Exchange(Bytes({16, 162, 162})).registerIndex, 2);
    // Register 2 counts its own frames: its first one too has sequence 1.
    const std::string identity2 = EncodeFrame(IdentityBody(id2), 1, 0, 162);
    EXPECT_EQ(Read(identity2.size()), identity2);

    // Address 163 is still decoded to index 3, but the event is marked as another's and gets no
    // reply.
    const Received nobody = Exchange(Bytes({16, 163, 163}));
    EXPECT_EQ(nobody.kind, EventKind::kOtherAddress);
    EXPECT_EQ(nobody.registerIndex, 3);
    EXPECT_TRUE(sim_->WaitIdle(3000));
    // Neither identity was acknowledged, so this also shows that a frame given up after its
    // timeout is not sent again.
    EXPECT_EQ(sim_->SentLog(), (std::vector<std::string>{identity5, identity2}))
        << "register 3 is not on the line";
    EXPECT_EQ(greeting2.IdentitiesSent(), 1u);
    EXPECT_EQ(greeting5.IdentitiesSent(), 1u);
}

TEST_F(RegsimSharedLine, AnAddressedCommandReachesOnlyItsRegisterABroadcastBoth) {
    BeginTwo();
    RecordHandlers();

    const Received command = Exchange(kDeptFrameTo5);
    EXPECT_EQ(command.kind, EventKind::kFrame);
    EXPECT_EQ(command.answer, Answer::kAck);
    EXPECT_EQ(Read(3), Bytes({6, 165, 165})) << "acknowledged by register 5 alone";

    // The event returned for a broadcast carries kEveryRegister, while each handler is given its
    // own index, as RecordHandlers checks.
    const Received query = Exchange(kBulkQuery);
    EXPECT_EQ(query.kind, EventKind::kBulkFrame);
    EXPECT_EQ(query.registerIndex, kEveryRegister);
    // The broadcast reaches the handlers in the order of the registers in the options, 2 before 5.
    EXPECT_EQ(seen_, (std::vector<std::pair<int, std::string>>{{5, "0;*2;+4;*F;*3;"}, {2, "?"}, {5, "?"}}));
    EXPECT_TRUE(sim_->WaitIdle(3000));
    // The log holds acknowledgements too: its single entry is register 5's ACK of the command.
    EXPECT_EQ(sim_->SentLog().size(), 1u) << "nobody answers the broadcast";
}

TEST_F(RegsimSharedLine, AQueuedFrameWaitsForItsOwnRegistersPollAndAck) {
    BeginTwo(10000);  // only an ACK ends the frame in flight
    RecordHandlers();
    ASSERT_TRUE(sim_->QueueFrame(5, OutFrame{"C07"}));

    // Both forms of poll, 5 and 16, are tried on register 2, since either can release a waiting
    // frame.
    Exchange(Bytes({5, 162, 162}));
    Exchange(Bytes({16, 162, 162}));
    EXPECT_TRUE(sim_->SentLog().empty()) << "polls to register 2 give register 5 no turn";
    Exchange(Bytes({5, 165, 165}));
    EXPECT_EQ(Read(kC07From5.size()), kC07From5);

    Exchange(Bytes({6, 162, 162}));
    // The wait must stay shorter than the reply timeout: with the default 200 ms the frame would
    // be given up within these 300 ms and the line would be idle without an ACK.
    EXPECT_FALSE(sim_->WaitIdle(300)) << "an ACK to register 2 leaves register 5's frame in flight";
    Exchange(Bytes({6, 165, 165}));
    EXPECT_TRUE(sim_->WaitIdle(3000));
    EXPECT_EQ(sim_->SentLog(), std::vector<std::string>{kC07From5});
}

TEST(RegsimSharedLineSetup, RefusesRegistersThatCannotShareTheLine) {
    const struct {
        const char* name;
        bool rs485;
        int first;
        std::vector<int> more;
        bool starts;
    } cases[] = {
        {"two on RS-485", true, 2, {5, 15}, true},
        {"two on a direct line", false, 2, {5}, false},
        {"the same register twice", true, 5, {2, 5}, false},
        {"index past 15", true, 2, {16}, false},
        {"negative index", true, -1, {}, false},
    };
    // The simulator must refuse in Start and say why: LastError is empty exactly when the start
    // succeeds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options o;
        o.rs485 = c.rs485;
        o.registerIndex = c.first;
        o.moreRegisters = c.more;
        Simulator sim(o);
        EXPECT_EQ(sim.Start(), c.starts);
        EXPECT_EQ(sim.LastError().empty(), c.starts);
    }
    Options o;
    o.rs485 = true;
    o.registerIndex = 2;
    o.moreRegisters = {5};
    Simulator sim(o);
    // The list comes from the options alone, the first register and then the others; Start has not
    // been called here.
    EXPECT_EQ(sim.Registers(), (std::vector<int>{2, 5}));
    EXPECT_FALSE(sim.SetHandler(3, Handler{})) << "register 3 is not on the line";
    EXPECT_FALSE(sim.QueueFrame(3, OutFrame{"C07"}));
}

}  // namespace
}  // namespace corvadet::regsim

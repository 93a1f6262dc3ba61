// The line's waits: the headless host's wait on the port's descriptor, and the
// link's waits going through the host with the descriptor of a real port (so
// the window host can wake for its events), or waiting as before on a port
// without one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/fake_port.h"
#include "link/link_fixture.h"
#include "link/port.h"
#include "link/sim_line.h"
#include "regsim/simulator.h"

namespace corvadet {
namespace {

// Far longer than any test may run: a wait that does not wake for what it
// waits on holds the test until it is killed.
constexpr int kForeverMs = 3'600'000;

class LineWait : public test::SimLineTest {};

TEST_F(LineWait, TheHeadlessWaitEndsAtBytesOrTheDeadline) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    const int fd = LinkPort().InputDescriptor();
    ASSERT_GE(fd, 0);

    const int pumps = ui_.eventPumps;
    EXPECT_FALSE(ui_.WaitLineOrEvents(fd, 20)) << "a quiet line: the deadline ends it";
    EXPECT_EQ(ui_.eventPumps, pumps + 1) << "the events run after the wait";

    sim_->QueueRaw("\x06");
    EXPECT_TRUE(ui_.WaitLineOrEvents(fd, kForeverMs)) << "the byte wakes it";
    EXPECT_TRUE(ui_.WaitLineOrEvents(fd, kForeverMs)) << "still unread: it does not block";
    EXPECT_EQ(TakeLineInput(), "\x06");
}

TEST_F(LineWait, ThePortGivesADescriptorOnlyWhileAWaitCanBlockOnIt) {
    EXPECT_EQ(LinkPort().InputDescriptor(), -1) << "closed";
    ASSERT_NO_FATAL_FAILURE(Begin());
    EXPECT_GE(LinkPort().InputDescriptor(), 0) << "open on the register's line";
    sim_.reset();
    EXPECT_EQ(LinkPort().InputDescriptor(), -1) << "the other side gone: a wait on it would not block";

    platform::FakeClock clock;
    test::FakePort fake(clock);
    ASSERT_TRUE(fake.Open());
    EXPECT_EQ(fake.InputDescriptor(), -1) << "a stand-in has no descriptor";
}

// Records what the link's waits ask of the host.
class WaitRecordingHost : public HeadlessHost {
public:
    bool WaitLineOrEvents(int fd, int timeoutMs) override {
        waits.push_back(fd);
        return HeadlessHost::WaitLineOrEvents(fd, timeoutMs);
    }
    std::vector<int> waits;
};

TEST_F(LineWait, TheLinksWaitsOnARealPortGoThroughTheHost) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    WaitRecordingHost host;
    SetUi(&host);
    const int fd = LinkPort().InputDescriptor();

    EXPECT_FALSE(WaitLineInput(LinkNow() + 0.02));
    EXPECT_EQ(host.waits, std::vector<int>{fd}) << "waiting for bytes: on the port's descriptor";

    host.waits.clear();
    WaitLineBytes(100, LinkNow() + 1.0);
    EXPECT_EQ(host.waits, std::vector<int>{-1}) << "waiting for the rest of a frame: only the time";

    sim_->QueueRaw("\x06");
    while (!WaitLineInput(LinkNow() + 5.0)) {
    }
    EXPECT_EQ(TakeLineInput(), "\x06");
    SetUi(&ui_);
}

TEST_F(LineWait, APortWithoutDescriptorWaitsOnTheProgramsClock) {
    platform::FakeClock clock;
    platform::SetClock(&clock);
    test::FakePort port(clock);
    SetLinkPort(&port);
    OpenPort();
    ASSERT_TRUE(gbLinkReady);

    const int pumps = ui_.eventPumps;
    const double start = LinkNow();
    EXPECT_FALSE(WaitLineInput(start + 1.0));
    EXPECT_GT(LinkNow(), start) << "the fake port's wait moved the clock on";
    EXPECT_EQ(ui_.eventPumps, pumps + 1);

    port.in = "\x06";
    EXPECT_TRUE(WaitLineInput(start + 1.0));
    EXPECT_EQ(TakeLineInput(), "\x06");

    gnBaudIndex = 1;  // 9600 bit/s: 100 bytes take longer than a turn of the wait
    double before = LinkNow();
    WaitLineBytes(100, before + 1.0);
    EXPECT_DOUBLE_EQ(LinkNow() - before, 0.01) << "the rest of a frame is waited for on the clock, a turn at a time";
    before = LinkNow();
    EXPECT_FALSE(ui_.WaitLineOrEvents(-1, 250));
    EXPECT_DOUBLE_EQ(LinkNow() - before, 0.25) << "no descriptor: the host sleeps on the program's clock";

    SetLinkPort(nullptr);
    platform::SetClock(nullptr);
}

}  // namespace
}  // namespace corvadet

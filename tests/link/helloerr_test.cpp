#include "link/helloerr.h"

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "link/runswitch.h"
#include "platform/serial.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

// A port that opens whenever asked and counts the input it is told to drop.
struct OpeningPort : platform::SerialPort {
    bool Open() override { return open = true; }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    void DiscardInput() override { ++discards; }
    bool open = false;
    int discards = 0;
};

// A port whose device is missing.
struct MissingPort : platform::SerialPort {
    bool Open() override { return false; }
};

// A port whose device another program holds.
struct HeldPort : platform::SerialPort {
    bool Open() override {
        ++opens;
        return FailOpen(platform::OpenFailure::kInUse, "/dev/ttyS0: in use by another program");
    }
    int opens = 0;
};

class HelloErrTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLangFile = dir / "Testi.eng";
        test::WriteFile(gLangFile, "[Msg]\r\n69=Line not ready\r\n[Msg1]\r\n13=check the port\r\n");
        ResetLinkRec();
        ResetCassaList();
        gnComPort = 1;
        gCassaConf.gnP911 = 128;  // direct line, no DTR pause
        SetUi(&host);
    }
    void TearDown() override {
        SetLinkPort(nullptr);
        SetUi(nullptr);
        gbInteractive = false;
        ResetRunSwitch();
        ResetPortSettings();
        ResetLinkRec();
        ResetLangText();
    }
    test::TempDir dir;
    HeadlessHost host;
};

TEST_F(HelloErrTest, ALinkNotReadyIsReportedWithTheRegisterLabel) {
    MissingPort port;
    SetLinkPort(&port);
    gbLinkReady = true;
    EXPECT_FALSE(ShowHelloErr());
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].text, "Line not ready check the port: /dev/ttyS0: cannot be opened") << "names the device";
    EXPECT_TRUE(host.errors[0].withRegister);
}

// In the windows a port another program holds is told in a box as well as
// in the progress window's errors: once a run (every command the run still
// holds meets the same port), again for the next run or a click of its own.
TEST_F(HelloErrTest, APortHeldByAnotherProgramIsToldInABoxOnceARun) {
    gbInteractive = true;
    HeldPort port;
    SetLinkPort(&port);
    const std::string box =
        "/dev/ttyS0 (port 1: no setup.ini, the system's default) is in use by another program: nothing was sent to "
        "register 1. Try again once that program has let the port go.";

    EXPECT_FALSE(ShowHelloErr());
    EXPECT_TRUE(PortHeldElsewhere());
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].text, "Line not ready check the port: /dev/ttyS0: in use by another program");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, box);
    EXPECT_EQ(host.boxes[0].style, kMbOkOnly | kMbExclamation);
    EXPECT_FALSE(ShowHelloErr()) << "a click of its own, outside a run";
    EXPECT_EQ(host.boxes.size(), 2u);

    gLink.nState = 1;
    FollowRun();
    EXPECT_FALSE(ShowHelloErr());
    EXPECT_FALSE(ShowHelloErr());
    EXPECT_EQ(host.boxes.size(), 3u) << "one box for the run's commands";
    EXPECT_EQ(host.errors.size(), 4u) << "each command still has its error line";
    gLink.nState = 0;
    FollowRun();
    gLink.nState = 1;
    FollowRun();
    EXPECT_FALSE(ShowHelloErr());
    EXPECT_EQ(host.boxes.size(), 4u) << "the next run tells it again";
    EXPECT_EQ(port.opens, 5) << "each command tries the port afresh";

    MissingPort missing;
    SetLinkPort(&missing);
    EXPECT_FALSE(ShowHelloErr());
    EXPECT_FALSE(PortHeldElsewhere());
    EXPECT_EQ(host.boxes.size(), 4u) << "a missing device stays a line of the progress window";
}

TEST_F(HelloErrTest, AReadyLinkIsOpenedAndEmptiedWithoutAMessage) {
    OpeningPort port;
    SetLinkPort(&port);
    EXPECT_TRUE(ShowHelloErr());
    EXPECT_TRUE(port.open);
    EXPECT_EQ(port.discards, 1);
    EXPECT_TRUE(host.errors.empty());
}

}  // namespace
}  // namespace corvadet

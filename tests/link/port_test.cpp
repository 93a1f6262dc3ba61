// Line settings, the port's re-open rules and the bounded output wait, on a
// fake port and a fake clock; one open of a real pseudo-terminal by the name
// setup.ini gives the port.
#include <string>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "link/fake_port.h"
#include "link/frames.h"
#include "link/link_fixture.h"
#include "link/port.h"
#include "platform/profile.h"
#include "regsim/simulator.h"

namespace corvadet {
namespace {

using test::FakePort;

// The two indexes outside 1..5 give the same text as index 5, so the port still gets usable
// settings.
TEST(BaudSettingsTest, MapsTheIndexToTheSettingsText) {
    const struct {
        int index;
        const char* settings;
    } cases[] = {
        {1, "9600,n,8,1"},   {2, "19200,n,8,1"},  {3, "38400,n,8,1"}, {4, "57600,n,8,1"},
        {5, "115200,n,8,1"}, {0, "115200,n,8,1"}, {-1, "115200,n,8,1"},
    };
    for (const auto& c : cases) EXPECT_EQ(BaudSettings(c.index), c.settings) << c.index;
}

// The connection test shortens one timeout, the wait for an answer, from 3.0 to 0.1 seconds, and
// does so in mode 0 alone; in mode 1 the flag changes nothing.
TEST(SetDefTimeoutsTest, FillsTheSixTimeoutsByMode) {
    const struct {
        int mode;
        bool connTest;
        double chr, ans, ack, bulk, step, drain;
    } cases[] = {
        {0, false, 1.0, 3.0, 5.0, 1.0, 3.0, 0.3},
        {0, true, 1.0, 0.1, 5.0, 1.0, 3.0, 0.3},
        {1, false, 5.0, 5.0, 5.0, 5.0, 5.0, 3.0},
        {1, true, 5.0, 5.0, 5.0, 5.0, 5.0, 3.0},
        {2, false, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0},  // other modes change nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " conntest " << c.connTest);
        CommLinkRec rec;
        rec.bConnTest = c.connTest;
        // Modes 0 and 1 set no timeout to 9.0, so a field left untouched shows up; the mode 2 row
        // rests on that.
        rec.sngTmoChar = rec.sngTmoAns = rec.sngTmoAck = rec.sngTmoBulk = rec.sngTmoStep = rec.sngTmoDrain = 9.0;
        SetDefTimeouts(c.mode, rec);
        EXPECT_DOUBLE_EQ(rec.sngTmoChar, c.chr);
        EXPECT_DOUBLE_EQ(rec.sngTmoAns, c.ans);
        EXPECT_DOUBLE_EQ(rec.sngTmoAck, c.ack);
        EXPECT_DOUBLE_EQ(rec.sngTmoBulk, c.bulk);
        EXPECT_DOUBLE_EQ(rec.sngTmoStep, c.step);
        EXPECT_DOUBLE_EQ(rec.sngTmoDrain, c.drain);
    }
}

class CommSettingsTest : public test::LinkTest {};

// The model's default index applies when the baud key is absent. A stored 0 is kept as 0, not
// replaced by the default 3 of model 111, and becomes 115200 in BaudSettings.
TEST_F(CommSettingsTest, BaudDefaultsByModelAndDtrDelayComesFromSetup) {
    const struct {
        int model;  // 111 VEK_PM80, 3 PELVA31
        const char* config;
        int index;
        const char* settings;
    } cases[] = {
        {111, "", 3, "38400,n,8,1"},
        {3, "", 2, "19200,n,8,1"},
        {3, "[Communication]\r\nbaud=5\r\n", 5, "115200,n,8,1"},
        {111, "[Communication]\r\nbaud=0\r\n", 0, "115200,n,8,1"},
        {111, "[Communication]\r\nbaud=1\r\n", 1, "9600,n,8,1"},
    };
    gSetupIni = dir_ / "setup.ini";
    test::WriteFile(gSetupIni, "[Communication]\r\nDTRDelay=250\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.config);
        // The model has to be set before LoadCommSettings, which chooses the default by it. The
        // file is written even for an empty config, to take away the previous case's baud.
        ConfigLevel::Instance().InitOffLine(c.model, "R022002");
        test::WriteFile(BaseConfigIni(), c.config);
        LoadCommSettings();
        EXPECT_EQ(gnBaudIndex, c.index);
        EXPECT_EQ(BaudSettings(gnBaudIndex), c.settings);
        EXPECT_EQ(glDTRDelay, 250);
    }
    test::WriteFile(gSetupIni, "[Communication]\r\nDTRDelay=2000000000\r\n");
    LoadCommSettings();
    EXPECT_EQ(glDTRDelay, 0);  // a pause that would freeze the program is not taken

    // The last case loaded index 1, so a 4 in the file can only come from SaveBaud.
    gnBaudIndex = 4;
    ASSERT_TRUE(SaveBaud());
    EXPECT_EQ(profile::GetString(BaseConfigIni(), "Communication", "baud", ""), "4");
}

// The run's port replaced by a fake on a fake clock.
class OpenPortTest : public test::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        platform::SetClock(&clock_);
        SetLinkPort(&port_);
        gnBaudIndex = 3;
        gnCassaAttiva = 2;
        gCassaDir = dir_.path();  // the working register folder, whose Cassa.txt names the phone-book entry
    }

    // Declared before port_, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    platform::FakeClock clock_;
    FakePort port_{clock_};
};

// Each case opens a closed port with the same base settings, makes one change and calls OpenPort
// again. The phone-book entry counts only on the modem link (P911 129); on a direct line (128) a
// new entry leaves the port and the greeting alone.
TEST_F(OpenPortTest, ReopensOnlyWhenATestedSettingChanged) {
    const struct {
        const char* name;
        int p911;
        bool carrier;
        void (*change)();
        bool reopens;
    } cases[] = {
        {"nothing changed", 128, false, [] {}, false},
        {"speed", 128, false, [] { gnBaudIndex = 4; }, true},
        {"port number", 128, false, [] { gnComPort = 2; }, true},
        {"phone-book entry on a direct line", 128, false, [] { gCassaConf.gnPhoneBookIndex = 7; }, false},
        {"phone-book entry on a modem link", 129, true, [] { gCassaConf.gnPhoneBookIndex = 7; }, true},
        {"carrier kept on a modem link", 129, true, [] {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        port_.Close();
        gnBaudIndex = 3;
        gnComPort = 1;
        gCassaConf.gnPhoneBookIndex = 0;
        gCassaConf.gnP911 = static_cast<std::int16_t>(c.p911);
        port_.carrier = c.carrier;
        OpenPort();
        ASSERT_TRUE(gbLinkReady);
        ASSERT_TRUE(port_.IsOpen());
        EXPECT_EQ(port_.Settings(), "38400,n,8,1");
        // Set after the first open, so that only the second call can clear it.
        gaCasse[2].bGreeted = true;
        const int opens = port_.opens;

        c.change();
        OpenPort();
        EXPECT_EQ(port_.opens - opens, c.reopens ? 1 : 0);
        EXPECT_EQ(gaCasse[2].bGreeted, !c.reopens) << "a reopen greets the register again";
        EXPECT_TRUE(gbLinkReady);
        EXPECT_EQ(port_.CommPort(), gnComPort);
        EXPECT_EQ(port_.Settings(), BaudSettings(gnBaudIndex));
    }
}

// An open port is not yet a ready link: without the carrier gbLinkReady stays false. That state
// also makes the next call open again although no setting changed, which brings opens to 2. The
// entry 4 from Cassa.txt ends up in the port's Tag.
TEST_F(OpenPortTest, ModemLinkIsReadyOnlyWithTheCarrierAndRemembersTheEntry) {
    gCassaConf.gnP911 = 129;
    test::WriteFile(CassaTxtPath(), "[Communication]\r\nPhoneBookIndex=4\r\n");
    port_.carrier = false;
    OpenPort();
    EXPECT_TRUE(port_.IsOpen());
    EXPECT_FALSE(gbLinkReady);
    EXPECT_EQ(port_.GetHandshaking(), platform::Handshaking::kRtsCts);

    port_.carrier = true;
    OpenPort();  // the carrier was down: opened afresh
    EXPECT_EQ(port_.opens, 2);
    EXPECT_TRUE(gbLinkReady);
    EXPECT_EQ(port_.Tag(), "4");
}

TEST_F(OpenPortTest, APortThatCannotBeOpenedLeavesTheLinkNotReady) {
    OpenPort();
    ASSERT_TRUE(gbLinkReady);
    // The changed speed is what forces a reopen here; with the same settings OpenPort would keep
    // the open port and never meet the refusal.
    gnBaudIndex = 1;
    port_.refuseOpen = true;
    OpenPort();
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_FALSE(gbLinkReady) << "never ready over a closed port";

    port_.refuseOpen = false;
    OpenPort();
    EXPECT_TRUE(gbLinkReady);
}

// glDTRDelay is in milliseconds, so 700 moves the fake clock by 0.7 seconds. Bit 128 decides: 130
// (128 + 2) skips the pause, 2 and 0 take it. The status text appears just when the pause does.
TEST_F(OpenPortTest, DtrPauseUnlessP911HasBit128) {
    glDTRDelay = 700;
    const struct {
        int p911;
        bool pause;
    } cases[] = {{130, false}, {128, false}, {2, true}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p911);
        port_.Close();
        ui_.statusHistory.clear();
        gCassaConf.gnP911 = static_cast<std::int16_t>(c.p911);
        const double before = clock_.Now();
        OpenPort();
        EXPECT_TRUE(gbLinkReady);
        EXPECT_NEAR(clock_.Now() - before, c.pause ? 0.7 : 0.0, 1e-9);
        EXPECT_EQ(ui_.statusHistory, c.pause ? std::vector<std::string>{"Wait - Line"} : std::vector<std::string>{});
    }
}

// sngTmoAck bounds the wait for the output to drain: by the fake clock OutputFrame gives up after
// 5.0 seconds, with less than 0.1 of overshoot allowed. SendDataFrame takes a copy that did not
// leave as unanswered and repeats it, until the fourth failure gives -1.
TEST_F(OpenPortTest, OutputThatNeverDrainsCountsAsUnanswered) {
    OpenPort();
    gLink.sngTmoAck = 5.0;
    port_.outputStuck = true;

    gLink.strTxFrame = "x";
    const double start = clock_.Now();
    EXPECT_FALSE(OutputFrame());
    EXPECT_GE(clock_.Now() - start, 5.0);
    EXPECT_LT(clock_.Now() - start, 5.1);

    port_.written.clear();
    EXPECT_EQ(SendDataFrame("1:A"), -1);
    EXPECT_EQ(port_.written.size(), 4u) << "sent at most four times";
    EXPECT_EQ(port_.heldBack, "") << "no copy held back by the line goes out once it frees";
    EXPECT_EQ(SendAck(), -1) << "a control message that did not leave is no success";
    EXPECT_EQ(port_.heldBack, "");
}

// With a start bit, 8 data bits and a stop bit, a byte takes ten bits on the line: 9600 bit/s is
// 960 bytes a second, so 4800 bytes need 5.0 seconds; 115200 bit/s is 11520 bytes a second, which
// takes under half a second.
TEST_F(OpenPortTest, QueuedOutputTakesItsLineTimeAtThePortsSpeed) {
    const struct {
        int baudIndex;
        int queued;
        double seconds;
    } cases[] = {
        {1, 4800, 5.0},         // a driver queue at 9600 bit/s: seconds of line
        {5, 4800, 4800 / 11520.0},
        {1, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "baud " << c.baudIndex << " queued " << c.queued);
        gnBaudIndex = static_cast<std::int16_t>(c.baudIndex);
        OpenPort();
        port_.outQueued = c.queued;
        EXPECT_DOUBLE_EQ(QueuedOutputSeconds(), c.seconds);
    }
    port_.Close();
    EXPECT_DOUBLE_EQ(QueuedOutputSeconds(), 0.0) << "a closed port holds nothing";
}

// Three loose characters already count as pending input; a whole frame is not needed.
TEST_F(OpenPortTest, ClearsAndReportsTheInput) {
    OpenPort();
    port_.in = "abc";
    EXPECT_TRUE(InputPending());
    ClearInBuffer();
    EXPECT_FALSE(InputPending());
}

// The real port opens the device setup.ini names for the port number.
class RealPortTest : public test::LinkTest {};

TEST_F(RealPortTest, OpensTheDeviceSetupIniNamesForThePort) {
    regsim::Simulator sim;
    ASSERT_TRUE(sim.Start()) << sim.LastError();
    gSetupIni = dir_ / "setup.ini";
    gnComPort = 3;
    gnBaudIndex = 3;
    // Written after Start has succeeded, since the pseudo-terminal has to exist before setup.ini
    // can name it.
    test::WriteFile(gSetupIni, "[Ports]\r\nCOM3=" + sim.SlaveName() + "\r\n");
    OpenPort();
    EXPECT_TRUE(gbLinkReady);
    EXPECT_EQ(LinkPort().DevicePath(), sim.SlaveName());
    EXPECT_EQ(LinkPort().Settings(), "38400,n,8,1");

    // The new port number makes OpenPort give up the working device, and the path it finds for
    // COM4 was never created. The result must be a closed port, not a link still running on COM3.
    test::WriteFile(gSetupIni, "[Ports]\r\nCOM4=" + (dir_ / "no-such-tty").string() + "\r\n");
    gnComPort = 4;
    OpenPort();
    EXPECT_FALSE(gbLinkReady);
    EXPECT_FALSE(LinkPort().IsOpen());
}

}  // namespace
}  // namespace corvadet

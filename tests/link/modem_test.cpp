// The dialler against a played modem on a fake clock: what the modem gets, in
// order and in time, for a dial, a failed dial and a hang-up, and how the port
// opener and the end of a run use them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "core/runmode.h"
#include "link/fake_modem.h"
#include "link/link_fixture.h"
#include "link/modem.h"
#include "link/port.h"

namespace corvadet {
namespace {

using Strings = std::vector<std::string>;
using Reply = test::FakeModem::Reply;

// The hang-up test keeps the text before "[Disconnect1]" and adds its own section after it, so
// that section has to stay the last one here.
constexpr const char* kModemIni =
    "[Init1]\r\nCmd1=ATZ\r\nCmd2=ATE0\r\n"
    "[Connect1]\r\nCmd1=ATX3\r\nDial=ATDT\r\n"
    "[Disconnect1]\r\nDisconnect=ATH0\r\nCmd1=ATS0=0\r\n";
// The dial prefix and the number after the bar make one command: entry 2 is dialled as "ATDT0456",
// entry 1 as "ATDT0123".
constexpr const char* kPhoneBook = "[PhoneBook]\r\n1=Shop|0123\r\n2=Depot|0456\r\n";

// Register 1's folder is the working folder, its line a modem link without a
// DTR pause, its entry 2; the run's port is the played modem.
class ModemTest : public test::LinkTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it resets the register's settings and leaves a direct line,
        // which would undo the modem values set below.
        LinkTest::SetUp();
        ResetModem();
        platform::SetClock(&clock_);
        SetLinkPort(&modem_);
        gModemIni = dir_ / "modem.ini";
        gPhoneBookIni = dir_ / "PhoneBook.ini";
        gCassaDir = dir_ / "Cassa1";
        std::filesystem::create_directories(gCassaDir);
        test::WriteFile(gModemIni, kModemIni);
        test::WriteFile(gPhoneBookIni, kPhoneBook);
        SetEntry(2);
        // 129 makes the line a modem link in place of the base fixture's 128; the test of the
        // direct line puts 128 back.
        gCassaConf.gnP911 = 129;
        gnBaudIndex = 3;
        // The carrier comes 1.5 s after the number, in the fake clock's time.
        modem_.connectDelayMs = 1500;
    }

    // The register's phone-book entry, in its settings file and in memory, as the
    // communication window leaves it.
    void SetEntry(int entry) {
        test::WriteFile(CassaTxtPath(), "[Communication]\r\nPhoneBookIndex=" + std::to_string(entry) + "\r\n");
        gCassaConf.gnPhoneBookIndex = static_cast<std::int16_t>(entry);
    }

    // The port open with the carrier up, dialled for the entry, the modem's log cleared.
    void Connected() {
        // A failed ASSERT leaves this helper alone, not the test that called it, so callers wrap
        // it in ASSERT_NO_FATAL_FAILURE. Taking the start time last makes a following hang-up
        // begin at 0 ms.
        OpenPort();
        ASSERT_TRUE(ModemConnected());
        modem_.events.clear();
        start_ = clock_.Now();
    }

    double Elapsed() { return clock_.Now() - start_; }

    // The clock must be declared before the modem: members are built in this order and the modem
    // is given a reference to it.
    platform::FakeClock clock_;
    test::FakeModem modem_{clock_};
    double start_ = 0.0;
};

TEST_F(ModemTest, OpeningAModemLinkDialsTheEntryAndIsReadyWithTheCarrier) {
    OpenPort();
    // The second "emptied" comes after the number and drops the modem's "CONNECT", which the check
    // of the input count below relies on.
    EXPECT_EQ(modem_.Heard(), (Strings{"ATZ", "ATE0", "ATX3", "emptied", "ATDT0456", "emptied"}))
        << "the initialisation, the connect commands, the input emptied, the number";
    EXPECT_TRUE(modem_.Carrier());
    EXPECT_TRUE(gbLinkReady);
    EXPECT_TRUE(ModemConnected());
    EXPECT_EQ(modem_.Tag(), "2");
    EXPECT_EQ(modem_.InBufferCount(), 0) << "\"CONNECT\" is not left for the frame reader";
    // The fake clock starts at 0, so its reading is the length of the whole dial: the 1500 ms of
    // the connect delay, with the initialisation adding next to nothing.
    EXPECT_NEAR(clock_.Now(), 1.5, 0.011) << "the dial waited for the carrier, no longer";
    EXPECT_EQ(ui_.modemConnectionShows, 0) << "without windows the dial runs without the window";
    EXPECT_EQ(ui_.StatusText(), "Wait - Line");

    // Opened again with nothing changed: the connection stands.
    modem_.events.clear();
    OpenPort();
    EXPECT_TRUE(modem_.events.empty());
    EXPECT_EQ(modem_.opens, 1);
}

TEST_F(ModemTest, AnEntrysOwnInitialisationReplacesThePlainOne) {
    // Cmd1 with the entry's number in brackets decides which list is used, and that list replaces
    // the plain one instead of being merged with it. In the third case Cmd2(3) alone is therefore
    // ignored and entry 3 gets "AT&F", "ATE0".
    const struct {
        const char* init;
        int entry;
        Strings heard;
    } cases[] = {
        {"Cmd1=AT&F\r\nCmd2=ATE0\r\nCmd1(3)=AT&F1\r\nCmd2(3)=ATL0\r\n", 3, {"AT&F1", "ATL0"}},
        {"Cmd1=AT&F\r\nCmd2=ATE0\r\nCmd1(3)=AT&F1\r\nCmd2(3)=ATL0\r\n", 2, {"AT&F", "ATE0"}},
        {"Cmd1=AT&F\r\nCmd2=ATE0\r\nCmd2(3)=ATL0\r\n", 3, {"AT&F", "ATE0"}},  // no Cmd1(3): the plain list
        {"Cmd1(12)=AT&F2\r\nCmd1=AT&F\r\n", 1, {"AT&F"}},                     // (12) is not entry 1's
        {"Cmd1=AT&F\r\nCmd3=ATL0\r\n", 0, {"AT&F"}},                           // up to the first missing key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.init << " entry " << c.entry);
        test::WriteFile(gModemIni, std::string("[Init1]\r\n") + c.init + "[Connect1]\r\nDial=ATDT\r\n");
        // Closing the port ends the call of the case before. With the carrier still up, ModemDial
        // would return true without sending a byte.
        modem_.Close();
        modem_.Open();
        modem_.events.clear();
        // The number is passed in directly, so the entry here picks nothing but the
        // initialisation. The ini text has no connect commands, hence "emptied" follows straight
        // after the list.
        EXPECT_TRUE(ModemDial("555", c.entry));
        Strings expected = c.heard;
        expected.insert(expected.end(), {"emptied", "ATDT555", "emptied"});
        EXPECT_EQ(modem_.Heard(), expected);
    }
}

TEST_F(ModemTest, ADialEndsByTheModemsAnswers) {
    // An "ERROR" does not shorten the wait: it takes the same 5 s as silence, and only the failure
    // text differs. Without a carrier the time is 30 s of waiting plus 0.8 s of hanging up, and of
    // the two closing "emptied" the first belongs to the hang-up, the second to the dial.
    const struct {
        const char* what;
        Reply toATE0;
        bool connects;
        bool connected;
        double seconds;
        Strings heard;
        const char* failure;  // why, for the logs
    } cases[] = {
        {"an \"OK\" in pieces still counts", Reply::kOkInPieces, true, true, 0.05,
         {"ATZ", "ATE0", "ATX3", "emptied", "ATDT0456", "emptied"}, ""},
        {"no \"OK\": no dial and no hang-up", Reply::kSilent, true, false, 5.0, {"ATZ", "ATE0"},
         "the modem did not answer \"ATE0\""},
        {"\"ERROR\" is no \"OK\"", Reply::kError, true, false, 5.0, {"ATZ", "ATE0"},
         "the modem answered \"ERROR\" to \"ATE0\""},
        {"no carrier: hung up after 30 s", Reply::kOk, false, false, 30.8,
         {"ATZ", "ATE0", "ATX3", "emptied", "ATDT0456", "+", "+", "+", "ATH0", "ATS0=0", "emptied", "emptied"},
         "no carrier within 30 s of \"ATDT0456\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modem_.Close();
        modem_.Open();
        modem_.events.clear();
        modem_.script = {{"ATE0", c.toATE0}};
        // With no connect delay, the time measured in the successful case is just the wait for the
        // "OK" that comes in pieces.
        modem_.connectDelayMs = 0;
        modem_.connects = c.connects;
        start_ = clock_.Now();
        EXPECT_EQ(ModemDial("0456", 2), c.connected);
        EXPECT_EQ(modem_.Heard(), c.heard);
        EXPECT_NEAR(Elapsed(), c.seconds, 0.002);
        EXPECT_EQ(modem_.Carrier(), c.connected);
        EXPECT_EQ(DialFailure(), c.failure);
    }
}

TEST_F(ModemTest, WithoutADialPrefixNothingIsDialledAndTheWaitStillRuns) {
    test::WriteFile(gModemIni, "[Init1]\r\nCmd1=ATZ\r\n[Disconnect1]\r\nDisconnect=ATH0\r\n");
    modem_.Open();
    start_ = clock_.Now();
    EXPECT_FALSE(ModemDial("0456", 2));
    EXPECT_EQ(modem_.Heard(), (Strings{"ATZ", "emptied", "+", "+", "+", "ATH0", "emptied", "emptied"}));
    // The size is asserted first because the next line indexes the log. Event 2 is the first "+",
    // after "ATZ" and "emptied", so its time marks the end of the wait for the carrier.
    ASSERT_EQ(modem_.events.size(), 8u);
    EXPECT_NEAR(modem_.events[2].at - start_, 30.0, 0.002) << "the carrier awaited 30 s";
    EXPECT_NEAR(Elapsed(), 30.8, 0.002);
}

TEST_F(ModemTest, TheCarrierAlreadyUpIsADialWithoutAByte) {
    modem_.Open();
    modem_.SetOnline();
    EXPECT_TRUE(ModemDial("0456", 2));
    EXPECT_TRUE(modem_.events.empty());
    EXPECT_EQ(clock_.Now(), 0.0);
    EXPECT_EQ(ui_.StatusText(), "") << "nothing to wait for";
}

TEST_F(ModemTest, HangingUpEscapesThenDisconnectsAndDropsDtrOnlyWhileTheCarrierStays) {
    // Each "+" and the hang-up command are followed by 200 ms, and dropping DTR takes 500 ms. If
    // the modem keeps the line, DTR goes at 800 and the remaining commands follow at 1300; without
    // a hang-up command it goes at 600 and they follow at 1100.
    const struct {
        const char* what;
        const char* disconnect;
        bool ignoresHangUp;
        Strings timeline;
    } cases[] = {
        {"the modem obeys", "[Disconnect1]\r\nDisconnect=ATH0\r\nCmd1=ATS0=0\r\nCmd2=ATZ\r\n", false,
         {"+@0", "+@200", "+@400", "ATH0@600", "ATS0=0@800", "ATZ@800", "emptied@800"}},
        {"the modem keeps the line", "[Disconnect1]\r\nDisconnect=ATH0\r\nCmd1=ATS0=0\r\n", true,
         {"+@0", "+@200", "+@400", "ATH0@600", "DTR off@800", "ATS0=0@1300", "emptied@1300"}},
        {"no hang-up command", "[Disconnect1]\r\nCmd1=ATS0=0\r\n", false,
         {"+@0", "+@200", "+@400", "DTR off@600", "ATS0=0@1100", "emptied@1100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The initialisation and connect sections are kept, since Connected() has to dial before
        // there is anything to hang up.
        test::WriteFile(gModemIni, std::string(kModemIni).substr(0, std::string(kModemIni).find("[Disconnect1]")) +
                                       c.disconnect);
        modem_.ignoresHangUp = c.ignoresHangUp;
        modem_.Close();
        ASSERT_NO_FATAL_FAILURE(Connected());
        ModemDisconnect();
        EXPECT_EQ(modem_.Timeline(start_), c.timeline);
        EXPECT_FALSE(modem_.Carrier());
        EXPECT_FALSE(ModemConnected());
    }
}

TEST_F(ModemTest, HangingUpADirectLineOrAClosedPortSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Connected());
    // The carrier is still up here, so it is the line's setting alone that keeps the hang-up
    // silent.
    gCassaConf.gnP911 = 128;
    ModemDisconnect();
    EXPECT_TRUE(modem_.events.empty());
    gCassaConf.gnP911 = 129;
    modem_.Close();
    modem_.events.clear();
    ModemDisconnect();
    EXPECT_TRUE(modem_.events.empty());
    // The clock has not moved either: both calls return before the pauses of the escape.
    EXPECT_EQ(clock_.Now(), start_);
}

TEST_F(ModemTest, TheRunsEndHangsUpAndClosesThePort) {
    ASSERT_NO_FATAL_FAILURE(Connected());
    // The hang-up needs the open port, so the commands go out before it is closed.
    ClosePortAtEnd();
    EXPECT_EQ(modem_.Heard(), (Strings{"+", "+", "+", "ATH0", "ATS0=0", "emptied"}));
    EXPECT_FALSE(modem_.IsOpen());

    // Without a carrier the port is only closed.
    modem_.Open();
    modem_.events.clear();
    ClosePortAtEnd();
    EXPECT_TRUE(modem_.events.empty());
    EXPECT_FALSE(modem_.IsOpen());
}

TEST_F(ModemTest, AnotherEntryHangsUpAndDialsTheNewNumber) {
    ASSERT_NO_FATAL_FAILURE(Connected());
    SetEntry(1);
    OpenPort();
    EXPECT_EQ(modem_.Heard(), (Strings{"+", "+", "+", "ATH0", "ATS0=0", "emptied", "ATZ", "ATE0", "ATX3",
                                       "emptied", "ATDT0123", "emptied"}));
    // The port is closed and opened again between the two calls, and the new call goes through the
    // full initialisation.
    EXPECT_EQ(modem_.opens, 2);
    EXPECT_TRUE(gbLinkReady);
    EXPECT_EQ(modem_.Tag(), "1");
}

TEST_F(ModemTest, AFailedDialLeavesTheLinkNotReady) {
    modem_.connects = false;
    OpenPort();
    EXPECT_FALSE(gbLinkReady);
    // The port itself stays open after a failed dial, so readiness has to be read from gbLinkReady
    // and not from IsOpen(). The empty tag shows that no entry counts as dialled.
    EXPECT_TRUE(modem_.IsOpen());
    EXPECT_EQ(modem_.Tag(), "");
    EXPECT_TRUE(LinkFailure().ends_with(": no carrier within 30 s of \"ATDT0456\"")) << LinkFailure();
}

TEST_F(ModemTest, TheDiallersLoadTakesTheEntryFromTheSettingsFile) {
    // A value too large stops at 32767, the top of a 16-bit integer; a missing or negative one
    // gives 0, which stands for no entry of the book.
    const struct {
        const char* communication;
        int entry;
    } cases[] = {
        {"PhoneBookIndex=3\r\n", 3},
        {"", 0},
        {"PhoneBookIndex=99999\r\n", 32767},
        {"PhoneBookIndex=-4\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.communication);
        test::WriteFile(CassaTxtPath(), std::string("[Communication]\r\n") + c.communication);
        // All three flags start set, so the check below proves that loading clears them.
        gDialler = {true, true, true};
        LoadModemDialler();
        EXPECT_EQ(gCassaConf.gnPhoneBookIndex, c.entry);
        EXPECT_FALSE(gDialler.bConnected || gDialler.bDialing || gDialler.bAbortReq);
    }
}

// What the window does while a dial runs, played by the window events that the
// dial's waits let run.
TEST_F(ModemTest, AnAbortStopsTheDialAndAnActivationDuringItDialsNothing) {
    modem_.Open();
    LoadModemDialler();
    std::vector<DialOutcome> nested;
    // This runs inside the waits of the outer DialConnection. It acts once, at 1 s, which is
    // before the carrier would come at 1.5 s; the check on nested keeps later events from aborting
    // again.
    ui_.onProcessEvents = [&] {
        if (clock_.Now() < 1.0 || !nested.empty()) return;
        // The user presses Abort, then the window is activated again.
        gDialler.bAbortReq = true;
        nested.push_back(DialConnection());
    };
    int dialingShown = 0;
    EXPECT_EQ(DialConnection([&] { ++dialingShown; }), DialOutcome::kNotConnected);
    // The handler refers to locals of this test while the host outlives them, so it is removed
    // once the dial is over.
    ui_.onProcessEvents = {};
    EXPECT_EQ(dialingShown, 1);
    EXPECT_EQ(nested, std::vector<DialOutcome>{DialOutcome::kNone});
    // 1 s up to the abort plus the 0.8 s of a hang-up, instead of the 1.5 s a finished dial would
    // take.
    EXPECT_NEAR(clock_.Now(), 1.0 + 0.8, 0.02) << "stopped at the abort, then hung up";
    const Strings heard = modem_.Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ATDT0456"), 1);
    EXPECT_EQ(heard.back(), "emptied");
    // An abort leaves all three flags cleared, which lets the next DialConnection dial again
    // without another load.
    EXPECT_FALSE(gDialler.bDialing);
    EXPECT_FALSE(gDialler.bConnected);
    EXPECT_FALSE(gDialler.bAbortReq);

    // Dialled and connected, a later activation dials nothing more.
    EXPECT_EQ(DialConnection(), DialOutcome::kConnected);
    modem_.events.clear();
    EXPECT_EQ(DialConnection(), DialOutcome::kNone);
    EXPECT_TRUE(modem_.events.empty());
}

}  // namespace
}  // namespace corvadet

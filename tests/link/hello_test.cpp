// Greeting a register over a pseudo-terminal against the simulated register:
// the polls, identity answers, status requests and command frames of each
// hello type, the protocol-level check, the identity's error bits, a register
// that stays silent; and the identity answer taken apart.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "link/cmdqueue.h"
#include "support/logged_codes.h"
#include "link/frames.h"
#include "link/hello.h"
#include "link/identanswer.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "link/sim_line.h"
#include "platform/profile.h"
#include "regsim/wire.h"

namespace corvadet {
namespace {

using Heard = std::vector<std::string>;

// Every command ends in ";", so the text can be put straight after "0;" to form a frame body.
const std::string kCmd = "*2;+4;*F;*3;";
// Frames are compared in the form RegisterHeard gives them: the body in square brackets, without
// check or address bytes. The body here is "0;" plus kCmd, so a frame that carries no command
// reads "[0;]". kCmd has to stay defined above this line, because both are initialised in order of
// definition.
const std::string kCmdFrame = "[0;" + kCmd + "]";
const std::string kStatusFrame = "[0;#P;#H;]";

// The code under test keeps its state in globals, so the fixture puts them back before each test.
// Tests that loop over cases call TearDown and SetUp themselves between cases to get the same
// fresh start; a member added here must therefore survive being set up several times in one test.
class HelloLine : public test::SimLineTest {
protected:
    void SetUp() override {
        ui_ = HeadlessHost{};
        SimLineTest::SetUp();
        std::filesystem::remove(dir_ / "err.log");
        ResetIdentity();
        ResetCmdQueue();
        ResetNavigatorState();
        // The expected texts below are put together from these entries: "No greeting timed out" is
        // Msg 60 with Msg1 12, "Waiting - busy" is Msg 86 with Msg1 2, "Level refused - dropped"
        // is Msg 17 with Msg1 71. The labels for the identity's error bits sit under keys 1, 2, 3,
        // 5 and 6 for bits 64, 32, 16, 4 and 2; key 4 is the "No answer" of the serial log.
        test::WriteFile(gLangFile,
                        "[Errori]\r\n4=No answer\r\nBadChks=Bad checksum\r\nBadMsg=Bad message\r\n"
                        "UnrecCmd=Unknown\r\nNAK=NAK\r\n1=E64\r\n2=E32\r\n3=E16\r\n5=E4\r\n6=E2\r\n"
                        "[Msg]\r\n2=Register error\r\n17=Level refused\r\n60=No greeting\r\n86=Waiting\r\n"
                        "[Msg1]\r\n2=busy\r\n12=timed out\r\n71=dropped\r\n");
        gLogErrFile = dir_ / "err.log";
        // A command waits from the start, so a greeting that succeeds should be followed by
        // kCmdFrame. Tests of the bare greeting call DoHello instead, which leaves the command
        // unsent.
        gLink.strCmd = kCmd;
        gLink.bCmdPending = true;
    }

    // The hello type has to be the same on both sides: the simulated register answers the poll of
    // its own type, and the PC picks its poll from the configuration. Both are set before Begin.
    void BeginGreeting(int helloType) {
        greeting_.SetHelloType(helloType);
        gCassaConf.gnHelloType = static_cast<std::int16_t>(helloType);
        Begin();
    }

    // The batch error codes logged, as "[002]", "[255-089]" ...
    std::vector<std::string> LoggedCodes() { return test::LoggedCodesIn(gLogErrFile); }
};

// Runs two commands per hello type on one line. The first finds the register not yet greeted and
// pays for the full greeting; the second finds bGreeted set and sends the shorter sequence. For
// type 1 that is two polls and an empty frame before, one poll and the command after.
TEST_F(HelloLine, EachHelloTypeGreetsThenSendsTheCommand) {
    const struct {
        int helloType;
        Heard first;   // the first command: full greeting, then the command's own hello
        Heard second;  // a later command
    } cases[] = {
        {0, {"DLE", kStatusFrame, "DLE", kStatusFrame, "DLE", kCmdFrame}, {"DLE", kStatusFrame, "DLE", kCmdFrame}},
        {1, {"DC1", "[0;]", "DC1", kCmdFrame}, {"DC1", kCmdFrame}},
        {2, {"DLE", kStatusFrame, "DLE", kCmdFrame}, {"DLE", kCmdFrame}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hello type " + std::to_string(c.helloType));
        ASSERT_NO_FATAL_FAILURE(BeginGreeting(c.helloType));

        EXPECT_EQ(GestHelloReq(), 0);
        EXPECT_EQ(RegisterHeard(), c.first);
        EXPECT_TRUE(gaCasse[0].bGreeted);
        EXPECT_TRUE(gLink.bCmdPending) << "kept as it was on entry";
        EXPECT_FALSE(gLink.bStatusReq);
        EXPECT_EQ(gLink.strLastCmd, kCmd);

        // Without this the second comparison would also see the traffic of the first command.
        sim_->ClearLogs();
        EXPECT_EQ(GestHelloReq(), 0);
        EXPECT_EQ(RegisterHeard(), c.second);
        EXPECT_TRUE(ui_.errors.empty());
        // A fresh fixture for the next hello type: with bGreeted still set from this one, its
        // first command would skip the full greeting. The closing SetUp also leaves something for
        // the framework's own TearDown to take down after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(HelloLine, GreetsAnAddressedRegisterOnRs485) {
    greeting_.SetHelloType(0);
    regsim::Options o = FastOptions();
    o.rs485 = true;
    o.registerIndex = 3;
    ASSERT_NO_FATAL_FAILURE(Begin(o));

    EXPECT_EQ(GestHelloReq(), 0);
    Heard heard;
    // How many ENQ polls go out depends on how long the PC waits, so they are left out of the
    // comparison.
    for (const std::string& h : RegisterHeard()) {
        if (h != "ENQ") heard.push_back(h);  // the polls while the PC waits
    }
    EXPECT_EQ(heard, (Heard{"DLE", kStatusFrame, "DLE", kStatusFrame, "DLE", kCmdFrame}));
    // The first thing on the line is the DLE (16) followed by the address byte twice. The address
    // is 160 plus the register index: 160 + 3 = 163.
    EXPECT_EQ(Log().front().raw, test::Bytes({16, 163, 163}));
}

// Both registers share one line, so each step checks two things: that the addressed register got
// the whole greeting, and that the other one logged nothing new.
TEST_F(HelloLine, GreetsTwoRegistersOnOneRs485LineEachAtItsAddress) {
    regsim::Options o = FastOptions();
    o.rs485 = true;
    o.registerIndex = 2;
    o.moreRegisters = {5};
    regsim::Identity second;
    // A name of its own makes this identity's body differ from the default one, so gstrIdentBody
    // tells which register answered.
    second.name = "CASSA 6";
    GreetingOf(5).SetIdentity(second);
    ASSERT_NO_FATAL_FAILURE(Begin(o));
    const auto withoutPolls = [this](int cassa) {
        Heard heard;
        for (const std::string& h : RegisterHeard(cassa)) {
            if (h != "ENQ") heard.push_back(h);
        }
        return heard;
    };
    const Heard greetedAndCommanded{"DLE", kStatusFrame, "DLE", kStatusFrame, "DLE", kCmdFrame};

    gnCassaAttiva = 2;
    EXPECT_EQ(GestHelloReq(), 0);
    EXPECT_EQ(gstrIdentBody, regsim::IdentityBody(regsim::Identity{}));
    EXPECT_EQ(withoutPolls(2), greetedAndCommanded);
    EXPECT_TRUE(withoutPolls(5).empty()) << "register 5 heard nothing for register 2";

    // Changing register means moving both the link's number and the active register; register 2
    // stays greeted while 5 starts from the full greeting.
    gLink.nCassa = 5;
    gnCassaAttiva = 5;
    EXPECT_EQ(GestHelloReq(), 0);
    EXPECT_EQ(gstrIdentBody, regsim::IdentityBody(second));
    EXPECT_EQ(withoutPolls(5), greetedAndCommanded);
    EXPECT_EQ(withoutPolls(2), greetedAndCommanded) << "and register 2 nothing for register 5";
    EXPECT_TRUE(gaCasse[2].bGreeted);
    EXPECT_TRUE(gaCasse[5].bGreeted);
    // One identity for each DLE: two in the full greeting of type 0 and one in front of the
    // command.
    EXPECT_EQ(greeting_.IdentitiesSent(), 3u);
    EXPECT_EQ(GreetingOf(5).IdentitiesSent(), 3u);
}

TEST_F(HelloLine, ModemLinkPollsThreeTimesAtTheFirstGreeting) {
    greeting_.SetSilent(true);
    ASSERT_NO_FATAL_FAILURE(BeginGreeting(0));
    // The modem bit is added after Begin. It is what makes the difference to the silent register
    // on a direct line further down, which is polled once at its first greeting instead of three
    // times.
    gCassaConf.gnP911 |= kP911Modem;
    // The line is up as after a dial (a ready modem link without its carrier has lost its line).
    LinkPort().AssumeCarrier(true);
    gLink.sngTmoAns = 0.3;

    EXPECT_FALSE(DoHello());
    EXPECT_EQ(RegisterHeard(), (Heard{"DLE", "DLE", "DLE"}));
}

TEST_F(HelloLine, IdentityIsKeptStoredInTheRegisterListAndShown) {
    gbInteractive = true;
    // The entry is filled by hand so that the stored line can be checked whole: the fields set
    // here must come through unchanged beside those taken from the identity.
    gaCasse[0] = CassaEntry{};
    gaCasse[0].strP013 = "7";
    gaCasse[0].strComPort = "1";
    gaCasse[0].strUsbVirtual = "0";
    gaCasse[0].strRS485 = "0";
    gaCasse[0].strNumero = "0";
    gaCasse[0].bConfigured = true;
    gaCasse[0].bEnabled = true;
    gstrFormKey = "K_FRMCOMM";
    regsim::Identity id;
    id.statusBits = 64;
    id.number = 12;
    // The blanks around the texts are deliberate. Text 1 has to keep them, while texts 2 and 4
    // lose them before they are stored.
    id.name = " CASSA 1 ";
    id.model = " TRIVALDEJ ";
    id.release = "R022002";
    id.serial = "SN-0042 ";
    greeting_.SetIdentity(id);
    ASSERT_NO_FATAL_FAILURE(BeginGreeting(1));

    EXPECT_TRUE(DoHello());
    // The numbers travel as three digits, so 64 becomes "064" and 12 becomes "012". The level 003
    // and the error field 000 are the simulated identity's defaults.
    EXPECT_EQ(gstrIdentBody, "A01:003:000:064:012: CASSA 1 : TRIVALDEJ :R022002:SN-0042 ");
    EXPECT_EQ(gnIdentLevel, 3);
    EXPECT_EQ(gnIdentErr, 0);
    EXPECT_EQ(gnIdentStatus, 64);
    EXPECT_EQ(gnIdentNum4, 12);
    EXPECT_EQ(gstrIdent1, " CASSA 1 ") << "text 1 is kept as it came";
    EXPECT_EQ(gstrIdent2, "TRIVALDEJ");
    EXPECT_EQ(gstrIdent3, "R022002");
    EXPECT_EQ(gstrIdent4, "SN-0042");

    EXPECT_EQ(gaCasse[0].strIdent4, "SN-0042");
    EXPECT_EQ(gaCasse[0].strIdent2, "TRIVALDEJ");
    EXPECT_EQ(gaCasse[0].strVersion, "R022002");
    // The stored line starts with strP013, then text 4, text 2 and text 3 of the identity, in that
    // order and not in the order they arrive.
    EXPECT_EQ(profile::GetString(BaseConfigIni(), "Casse", "C0", ""), "7|SN-0042|TRIVALDEJ|R022002|1|0|0|0|1");
    EXPECT_EQ(ui_.commDataShows, 1) << "the communication window shows the new identity";
    EXPECT_TRUE(ui_.errors.empty());
}

// A level refuses the command when it shares a bit with the mask (24 interactively, 56 in a batch
// run), unless both of its lowest bits are set. Level 9 is 8 + 1: 9 AND 24 = 8 and 9 AND 3 = 1, so
// it is refused. Level 11 is 8 + 2 + 1: it also meets the mask, but 11 AND 3 = 3 lets it through.
// Level 32 meets 56 but not 24, so the same register refuses in a batch run and accepts
// interactively.
TEST_F(HelloLine, ProtocolLevelDecidesWhetherTheCommandGoesOut) {
    const struct {
        const char* name;
        int level;
        bool interactive;
        std::string cmd;
        bool connTest;
        std::string frame;  // the command frame sent after the identity
        bool dropped;
    } cases[] = {
        {"9 interactively: 9 AND 24 = 8, 9 AND 3 = 1", 9, true, kCmd, false, "[0;]", true},
        {"11: 11 AND 3 = 3 passes any mask", 11, true, kCmd, false, kCmdFrame, false},
        {"32 in a batch run: 32 AND 56 = 32", 32, false, kCmd, false, "[0;]", true},
        {"32 interactively: 32 AND 24 = 0", 32, true, kCmd, false, kCmdFrame, false},
        {"refusing level but no command waiting", 9, true, "", false, "[0;]", false},
        {"connection test drops every command", 3, true, kCmd, true, "[0;]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        regsim::Identity id;
        id.level = c.level;
        greeting_.SetIdentity(id);
        ASSERT_NO_FATAL_FAILURE(BeginGreeting(2));
        // Marked as greeted so that a single poll and a single frame go out. A dropped command
        // still leaves a frame on the line, the empty "[0;]" in its place.
        gaCasse[0].bGreeted = true;
        gbInteractive = c.interactive;
        gLink.strCmd = c.cmd;
        gLink.bConnTest = c.connTest;
        // Starts at 1 so that a drop, which must clear it, can be told from a command that goes
        // through and leaves it alone.
        gLink.nAnsPending = 1;

        EXPECT_EQ(GestHelloReq(), 0);
        EXPECT_EQ(RegisterHeard(), (Heard{"DLE", c.frame}));
        EXPECT_EQ(gaCasse[0].bHelloFailed, c.dropped);
        EXPECT_EQ(gbCmdQueueClear, c.dropped) << "the queue empties itself at its next run";
        EXPECT_EQ(gLink.nAnsPending, c.dropped ? 0 : 1);
        EXPECT_TRUE(gLink.bCmdPending) << "kept as it was on entry";
        // Both kinds of drop empty the queue and mark the hello as failed, but the connection test
        // does so quietly: the status text and code 002 belong to a refusal by level.
        const bool refused = c.dropped && !c.connTest;
        EXPECT_EQ(ui_.StatusText(), refused ? "Level refused - dropped" : "");
        EXPECT_EQ(LoggedCodes(), refused ? std::vector<std::string>{"[002]"} : std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

TEST_F(HelloLine, IdentityErrorBitsAreReportedWithCode255) {
    regsim::Identity id;
    // The sum is 89, which appears whole in the logged code "[255-089]". The message names just
    // E64 and E16, since bits 8 and 1 have no text.
    id.errorBits = 64 + 16 + 8 + 1;
    greeting_.SetIdentity(id);
    ASSERT_NO_FATAL_FAILURE(BeginGreeting(2));
    gaCasse[0].bGreeted = true;

    EXPECT_EQ(GestHelloReq(), 0) << "the register still takes the command";
    EXPECT_EQ(RegisterHeard(), (Heard{"DLE", kCmdFrame}));
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].text, "Register error -  E64 E16");
    EXPECT_TRUE(ui_.errors[0].withRegister);
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[255-089]"});
}

// Calls GestHelloErr directly with gnIdentErr set, so no register is needed. Whether anything is
// reported depends on the bits that have a text, not on the value being non-zero: 8 + 1 = 9 gives
// neither message nor log entry, and 128 + 32 + 8 = 168 gives E32 alone.
TEST_F(HelloLine, ErrorBitsWithAText) {
    const struct {
        int err;
        const char* text;  // "" reports nothing
    } cases[] = {
        {0, ""},
        {8 + 1, ""},
        {128, ""},
        {64 + 32 + 16 + 4 + 2, "Register error -  E64 E32 E16 E4 E2"},
        {128 + 32 + 8, "Register error -  E32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        ui_.errors.clear();
        // The log is written on from case to case, so it is removed to count the codes of this
        // case alone.
        std::filesystem::remove(gLogErrFile);
        gnIdentErr = static_cast<std::int16_t>(c.err);
        GestHelloErr();
        const bool reported = *c.text != '\0';
        ASSERT_EQ(ui_.errors.size(), reported ? 1u : 0u);
        if (reported) {
            EXPECT_EQ(ui_.errors[0].text, c.text);
        }
        EXPECT_EQ(LoggedCodes().size(), reported ? 1u : 0u);
    }
}

TEST_F(HelloLine, SilentRegisterIsNotGreetedAndLogsCode005) {
    greeting_.SetSilent(true);
    ASSERT_NO_FATAL_FAILURE(BeginGreeting(0));
    // A short answer timeout keeps the wait for a register that will never answer brief.
    gLink.sngTmoAns = 0.3;

    EXPECT_EQ(GestHelloReq(), -1);
    EXPECT_EQ(RegisterHeard(), Heard{"DLE"}) << "no further poll, no frame";
    EXPECT_FALSE(gaCasse[0].bGreeted);
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].text, "No greeting timed out");
    EXPECT_TRUE(ui_.errors[0].withRegister);
    // Code 005 goes with a register that was never greeted; one that falls silent after its
    // greeting gives 001, as the next test shows.
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[005]"});
    EXPECT_EQ(SerLogLines(), (std::vector<std::string>{" Tx  (01-01-000)-> [16]", " Err (01-01-000)-> No answer"}));
    EXPECT_TRUE(gLink.bCmdPending);
}

// Losing a register that was already greeted also gives up the work waiting for it: the pending
// answers go to 0 and the queued command is freed.
TEST_F(HelloLine, GreetedRegisterFallingSilentEndsTheCommand) {
    greeting_.SetSilent(true);
    ASSERT_NO_FATAL_FAILURE(BeginGreeting(2));
    gaCasse[0].bGreeted = true;
    gbInteractive = false;
    gLink.sngTmoAns = 0.3;
    // With these settings one unanswered poll is enough to give up. The abort test below leaves
    // bHelloRetry and gbInteractive as the fixture has them, and there the polling goes on.
    gLink.bHelloRetry = false;
    gLink.nAnsPending = 2;
    // Slot and count are set together, as a queue holding one command; both must be back to empty
    // afterwards.
    gCmdQueue[1].nState = kCmdQueued;
    gnCmdCount = 1;

    EXPECT_EQ(GestHelloReq(), -1);
    EXPECT_EQ(RegisterHeard(), Heard{"DLE"});
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_EQ(gCmdQueue[1].nState, kCmdFree);
    EXPECT_EQ(gnCmdCount, 0);
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].text, "No greeting timed out");
    EXPECT_EQ(LoggedCodes(), std::vector<std::string>{"[001]"});
}

// Lets the test stop a greeting the way the progress window's Cancel does.
class AbortingHost : public HeadlessHost {
public:
    std::function<bool()> abortWhen;
    // The condition is looked at whenever the code under test lets window events run, so an abort
    // takes effect at such a point and not in the middle of a send. An empty abortWhen is skipped,
    // since calling it would throw.
    void ProcessEvents() override {
        HeadlessHost::ProcessEvents();
        if (abortWhen && abortWhen()) gLink.bAbort = true;
    }
};

TEST_F(HelloLine, AbortEndsTheGreetingWithoutTheCommand) {
    const struct {
        const char* name;
        bool silent;
        int helloType;
        Heard heard;
    } cases[] = {
        {"polling again and again", true, 2, {"DLE", "DLE", "DLE"}},
        {"during the status request", false, 0, {"DLE", kStatusFrame}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AbortingHost host;
        SetUi(&host);
        greeting_.SetSilent(c.silent);
        ASSERT_NO_FATAL_FAILURE(BeginGreeting(c.helloType));
        gaCasse[0].bGreeted = true;
        gLink.sngTmoAns = 0.2;
        // The abort comes once the register has received as much as the case expects: after three
        // polls for the silent one, after the poll and the status frame for the other. Anything
        // sent later would make the heard list too long.
        const std::size_t stopAt = c.heard.size();
        host.abortWhen = [&] { return sim_->ReceivedLog().size() >= stopAt; };

        EXPECT_NE(GestHelloReq(), 0);
        EXPECT_EQ(RegisterHeard(), c.heard) << "no command frame";
        EXPECT_FALSE(gLink.bStatusReq);
        EXPECT_TRUE(gLink.bCmdPending);
        if (c.silent) {
            std::size_t waits = 0;
            // Adds 1 for each matching status text. Three polls are sent but two notices suffice,
            // because the abort may cut the last wait short.
            for (const std::string& s : host.statusHistory) waits += s == "Waiting - busy";
            EXPECT_GE(waits, 2u) << "each unanswered poll is told";
        }
        EXPECT_TRUE(host.errors.empty());
        // The host lives for one pass of the loop, so the UI must point back to ui_ before it is
        // destroyed.
        SetUi(&ui_);
        TearDown();
        SetUp();
    }
}

TEST_F(HelloLine, AnotherFrameInPlaceOfTheIdentityIsHandledAndPolledAgain) {
    // The first poll gets a frame of class D; the greeting answers from the second on.
    greeting_.SetSilent(true);
    greeting_.SetHelloType(1);
    gCassaConf.gnHelloType = 1;
    // The reaction is added to what the simulated register does by itself. The greeting is still
    // silent when the first poll comes, so D00 is all the PC gets; turning the silence off here
    // lets a later poll bring the identity.
    Begin(FastOptions(), [this](const regsim::Received& r) {
        regsim::Reaction reaction;
        if (r.kind == regsim::EventKind::kHelloPoll) {
            reaction.frames.emplace_back("D00");
            greeting_.SetSilent(false);
        }
        return reaction;
    });

    EXPECT_TRUE(DoHello());
    // The D00 frame is sound, so it is acknowledged, but it doesn't count as the greeting and a
    // second DC1 follows. A damaged frame would be answered with NAK instead.
    EXPECT_EQ(RegisterHeard(), (Heard{"DC1", "ACK", "DC1", "[0;]"}));
    EXPECT_EQ(greeting_.IdentitiesSent(), 1u);
}

// A register still answering the poll gives its identity again where the
// command frame's ACK belongs: that is no acknowledgement. The command goes
// again, and the register takes it once.
TEST_F(HelloLine, AnIdentityWhereTheCommandsAckBelongsSendsTheCommandAgain) {
    greeting_.SetHelloType(1);
    gCassaConf.gnHelloType = 1;
    int commandsTaken = 0;
    // Counts the commands the register accepts, as opposed to the frames that reach it: the line
    // shows kCmdFrame twice, yet this must end at 1.
    Begin(FastOptions(), [&commandsTaken](const regsim::Received& r) {
        if (r.kind == regsim::EventKind::kFrame && r.frame.body == "0;" + kCmd) ++commandsTaken;
        return regsim::Reaction{};
    });
    gaCasse[0].bGreeted = true;
    sim_->QueueFaults({regsim::Fault::PollAnswerForAck()});

    EXPECT_EQ(GestHelloReq(), 0);
    EXPECT_EQ(RegisterHeard(), (Heard{"DC1", kCmdFrame, kCmdFrame}));
    EXPECT_EQ(greeting_.IdentitiesSent(), 2u) << "the poll's, and the one in place of the ACK";
    EXPECT_EQ(commandsTaken, 1);
    EXPECT_TRUE(gLink.bCmdTaken);
    EXPECT_TRUE(LoggedCodes().empty());
}

// Lets the test put bytes on the line while window events run, as a repaint
// that takes a while does on a slow line.
class ArrivingHost : public HeadlessHost {
public:
    std::function<void()> onEvents;
    void ProcessEvents() override {
        HeadlessHost::ProcessEvents();
        if (onEvents) onEvents();
    }
};

TEST_F(HelloLine, IdentityArrivingAsTheRs485PollGoesOutIsTaken) {
    ArrivingHost host;
    SetUi(&host);
    greeting_.SetSilent(true);
    greeting_.SetHelloType(1);
    gCassaConf.gnHelloType = 1;
    regsim::Options o = FastOptions();
    o.rs485 = true;
    ASSERT_NO_FATAL_FAILURE(Begin(o));
    gLink.sngTmoAns = 0.5;
    // The identity comes in just after the wait has looked at the line and
    // decided to poll the register: while the poll is on its way out.
    bool sent = false;
    // Does nothing until the register has received the first poll, then acts once. The flag is set
    // before the frame is queued, so later events can't send a second identity.
    host.onEvents = [&] {
        if (sent || sim_->ReceivedLog().empty()) return;
        sent = true;
        regsim::Identity id;
        // This line is RS-485, so the frame is built with the address byte 160, that of register
        // index 0.
        sim_->QueueRaw(regsim::EncodeFrame(regsim::IdentityBody(id), 1, 0, 160));
        // Holds the event handler until the bytes have really reached the PC's port; otherwise
        // they could come in after the poll and the test would miss the overlap it is about. A
        // failure here leaves just the lambda, not the test.
        ASSERT_TRUE(LinkPort().WaitReadable(2000));
    };

    EXPECT_TRUE(DoHello());
    // Shows that the overlap took place, so that the test can't pass on another path.
    EXPECT_TRUE(sent);
    EXPECT_EQ(gstrIdentBody, regsim::IdentityBody(regsim::Identity{}));
    EXPECT_TRUE(host.errors.empty());
    Heard heard;
    for (const std::string& h : RegisterHeard()) {
        if (h != "ENQ") heard.push_back(h);
    }
    EXPECT_EQ(heard, (Heard{"DC1", "[0;]"})) << "one poll, one identity";
    SetUi(&ui_);
}

TEST_F(HelloLine, IdentityWithABadChecksumIsRefusedAndPolledAgain) {
    ASSERT_NO_FATAL_FAILURE(BeginGreeting(1));
    // The fault is used up by the first identity. That one is answered with NAK and polled for
    // again, and the second arrives intact, which makes two identities sent.
    sim_->QueueFaults({regsim::Fault::BadChecksum()});

    EXPECT_TRUE(DoHello());
    EXPECT_EQ(RegisterHeard(), (Heard{"DC1", "NAK", "DC1", "[0;]"}));
    EXPECT_EQ(greeting_.IdentitiesSent(), 2u);
    EXPECT_TRUE(gaCasse[0].bGreeted);
    const std::vector<std::string> lines = SerLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Err (01-01-000)-> Bad checksum"), lines.end());
    EXPECT_TRUE(ui_.errors.empty());
}

// The identity answer taken apart, without a line.
TEST(IdentAnswerTest, TakesTheFieldsApart) {
    // "A01:003:000:000:" is 16 characters long, so a ":" at position 17 means an empty text 1.
    // Numbers may be in exponent form and must fit a signed 16-bit word: 5e4 is 50000, above
    // 32767, and counts as 0, while 1e4 is kept as 10000. Rows that must be rejected leave the
    // expected fields at their defaults.
    const struct {
        const char* name;
        std::string body;
        bool ok;
        int level = 0, err = 0, status = 0, num4 = 0;
        std::string text1 = "", text2 = "", text3 = "", text4 = "";
    } cases[] = {
        {"with the further number", "A01:003:064:128:012: CASSA : TRIVALDEJ : R022002 : SN 1 ", true, 3, 64, 128, 12,
         " CASSA ", "TRIVALDEJ", "R022002", "SN 1"},
        {"without it", "A01:011:000:002:CASSA:TRIVALDEJ:R022002:SN1", true, 11, 0, 2, 0, "CASSA", "TRIVALDEJ",
         "R022002", "SN1"},
        {"first \":\" at 17: empty text 1", "A01:003:000:000::T2:R3:T4", true, 3, 0, 0, 0, "", "T2", "R3", "T4"},
        {"text 4 may hold \":\"", "A01:003:000:000:T1:T2:R3:a:b", true, 3, 0, 0, 0, "T1", "T2", "R3", "a:b"},
        {"numbers too large for a word count as 0", "A01:9e9:5e4:1e4:T1:T2:R3:T4", true, 0, 0, 10000, 0, "T1", "T2",
         "R3", "T4"},
        {"no \":\" after text 3", "A01:003:000:000:T1:T2:R3", false},
        {"no \":\" after the status", "A01:003:000:000", false},
        {"not an identity", "D00:003:000:000:T1:T2:R3:T4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<IdentAnswer> id = ParseIdentAnswer(c.body);
        ASSERT_EQ(id.has_value(), c.ok);
        // A rejected body has no fields to compare.
        if (!id) continue;
        EXPECT_EQ(id->level, c.level);
        EXPECT_EQ(id->err, c.err);
        EXPECT_EQ(id->status, c.status);
        EXPECT_EQ(id->num4, c.num4);
        EXPECT_EQ(id->text1, c.text1);
        EXPECT_EQ(id->text2, c.text2);
        EXPECT_EQ(id->text3, c.text3);
        EXPECT_EQ(id->text4, c.text4);
    }
}

// Needs no simulated register: ChkFrame works on the frame the test places in gLink.strRxFrame.
class ChkFrameTest : public test::LinkTest {};

TEST_F(ChkFrameTest, ChecksTheFrameAndKeepsAWholeIdentityOnly) {
    const std::string good = "A01:011:000:002:CASSA:TRIVALDEJ:R022002:SN1";
    std::string badCheck = regsim::EncodeFrame(good, 1, 0, std::nullopt);
    // Flips the lowest bit of the last byte but one, which breaks the check while the body stays
    // as it was.
    badCheck[badCheck.size() - 2] = static_cast<char>(badCheck[badCheck.size() - 2] ^ 1);
    // The three outcomes to tell apart are a whole identity (everything replaced), a sound frame
    // that is no whole identity (gstrIdentBody replaced, the fields left alone, result -1) and a
    // frame that fails the check (nothing touched).
    const struct {
        const char* name;
        bool rs485;
        std::string frame;
        int result;
        std::string body;   // gstrIdentBody afterwards
        std::string ident3; // gstrIdent3 afterwards
        int commShows;
    } cases[] = {
        {"identity", false, regsim::EncodeFrame(good, 1, 0, std::nullopt), 0, good, "R022002", 1},
        {"identity on RS-485", true, regsim::EncodeFrame(good, 1, 0, 160), 0, good, "R022002", 1},
        {"another frame: its body is kept", false, regsim::EncodeFrame("D00", 1, 0, std::nullopt), -1, "D00", "old",
         1},
        {"a field missing: nothing kept", false, regsim::EncodeFrame("A01:011:000:002:C:T", 1, 0, std::nullopt), -1,
         "A01:011:000:002:C:T", "old", 0},
        {"bad checksum", false, badCheck, -1, "before", "old", 0},
        {"too short", false, test::Bytes({4, 3}), -1, "before", "old", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIdentity();
        // Marker values, set after ResetIdentity so that it doesn't wipe them. "before" or "old"
        // still standing afterwards proves that ChkFrame left that variable alone.
        gstrIdentBody = "before";
        gstrIdent3 = "old";
        gstrFormKey = "K_FRMCOMM";
        ui_.commDataShows = 0;
        gLink.bRS485 = c.rs485;
        gLink.strRxFrame = c.frame;
        EXPECT_EQ(ChkFrame(), c.result);
        EXPECT_EQ(gstrIdentBody, c.body);
        EXPECT_EQ(gstrIdent3, c.ident3);
        EXPECT_EQ(ui_.commDataShows, c.commShows);
    }
    // Read once after all cases: the wrong check is logged, while the frame that is too short is
    // refused without a line of its own.
    EXPECT_EQ(SerLogLines(), std::vector<std::string>{" Err (01-01-000)-> Bad checksum"});
}

}  // namespace
}  // namespace corvadet

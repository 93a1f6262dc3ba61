// The link engine on the fake clock against a fake register: command time-out,
// run time-out, the user's abort, failed and refused greetings, the replay of a
// builder's snapshot for each register of a run, the end of a batch run, the
// close request, and the main timer's ticks.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/langtext.h"
#include "core/status.h"
#include "link/cassaload.h"
#include "link/engine_fixture.h"
#include "link/nextcassa.h"
#include "link/timermain.h"
#include "platform/profile.h"

namespace corvadet {
namespace {

using States = std::vector<int>;

const std::string kDeptFrame = "[0;*2;+4;*F;*3;]";

// What the department answer handler saw, once per register.
struct Seen {
    std::vector<int> registers;
    std::vector<CmdRunState> runStates;
};
Seen gSeen;

// The register asks for the departments; the handler moves the send cursor on
// and ends the table at once.
std::string AnswerDepartments() {
    gSeen.registers.push_back(gLink.nCassa);
    gSeen.runStates.push_back(gRunState);
    gRunState.gnTxRepCur = 99;
    DecAnsPending();
    return "*";
}
const HandlerRow kRows[] = {{'B', "80", AnswerDepartments, nullptr}};

// The register's request meets a failure with its own line (a file its
// answer comes from cannot be read): the handler writes the line and ends the
// register's work.
std::string FailAndEndWork() {
    gSeen.registers.push_back(gLink.nCassa);
    ReportFailure(kErrCommandOrRunError, "", "register 1: Reparti.txt: could not be read");
    EndRegisterWork();
    return "*";
}
const HandlerRow kEndingRows[] = {{'B', "80", FailAndEndWork, nullptr}};

class Engine : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gSeen = Seen{};
        SetHandlerRows(kRows);
    }

    // After the command, the register asks for the department records.
    void AskForDepartments() {
        port_.afterFrame = [](const std::string& body) {
            return body == "0;*2;+4;*F;*3;" ? std::vector<std::string>{"B80"} : std::vector<std::string>{};
        };
    }

    long Count(const std::string& heard) { return std::count(port_.heard.begin(), port_.heard.end(), heard); }
};

TEST_F(Engine, AnswersThatNeverComeEndTheCommandAfterItsTimeOutSinceTheLastActivity) {
    test::Enable(0);
    ASSERT_TRUE(test::SendDepartments());
    // The register says it is busy two seconds after the command: its time-out
    // starts again from there.
    constexpr double kBusyAt = 2.0;
    port_.afterFrame = [this](const std::string& body) {
        if (body == "0;*2;+4;*F;*3;") port_.SendRawLater(std::string(1, regsim::kSyn), clock_.Now() + kBusyAt);
        return std::vector<std::string>{};
    };

    double commandSent = 0.0;
    double ended = 0.0;
    for (int i = 0; i < 1000 && gLink.nState != 2; ++i) {
        test::Tick();
        if (commandSent == 0.0 && gLink.strLastCmd == "*2;+4;*F;*3;") commandSent = gLink.sngLastTime;
        ended = LinkNow();
    }
    ASSERT_EQ(gLink.nState, 2);
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[011]"});
    EXPECT_GT(ended, commandSent + kBusyAt + 2.5) << "counted from the busy answer, not from the command";
    EXPECT_LT(ended, commandSent + kBusyAt + 2.5 + 1.0);
    EXPECT_EQ(gLink.nAnsPending, 0);

    EXPECT_EQ(test::RunUntilIdle(), (States{3, 0}));
    EXPECT_EQ(port_.heard.back(), "[0;+3;]") << "the level follows a command whose body went out";
}

// A batch register whose work a failure ended, and which still answers, gets
// its protocol level once: its command's "*2;" must not leave it locked. Its
// failure keeps its one line (no 011), and its next command is skipped.
TEST_F(Engine, AFailureThatEndsABatchRegistersWorkHandsItsLevelBackOnce) {
    SetHandlerRows(kEndingRows);
    test::Enable(0);
    AskForDepartments();
    ASSERT_TRUE(test::SendDepartments());
    std::string again = "*2;+4;*F;*3;";
    ASSERT_TRUE(AddCmd(again, 1, 2.5, ""));
    gbInteractive = false;

    for (int i = 0; i < 2000 && gLink.nState != kLinkHelloFailed; ++i) test::Tick();
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[004]"});
    EXPECT_EQ(Count(kDeptFrame), 1) << "the second command is skipped";
    EXPECT_EQ(Count("[0;+3;]"), 1);
    ASSERT_GE(port_.heard.size(), 2u);
    EXPECT_EQ(port_.heard[port_.heard.size() - 2], "DC1") << "one poll, then the level";
    EXPECT_EQ(port_.heard.back(), "[0;+3;]");
}

TEST_F(Engine, ARunLongerThanItsTimeOutIsAbortedWithError7) {
    test::Enable(0);
    test::Enable(1);
    gsngCmdTimeout = 5.0;
    AskForDepartments();
    ASSERT_TRUE(test::SendDepartments());
    EXPECT_EQ(test::Tick(), 1);
    clock_.Advance(6000);

    EXPECT_EQ(test::RunUntilIdle(), (States{1, 2, 3, 0}));
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[007]"});
    EXPECT_EQ(gSeen.registers, std::vector<int>{0}) << "register 1 is not served";
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].text, "Run stopped no more registers");
    EXPECT_TRUE(gaCasse[0].bDone && gaCasse[1].bDone);
    EXPECT_FALSE(gLink.bAbort);
    EXPECT_EQ(gnCmdCount, 0);
}

TEST_F(Engine, TheUsersAbortLogsError6OnceAndEndsTheRun) {
    test::Enable(0);
    test::Enable(1);
    AskForDepartments();
    ASSERT_TRUE(test::SendDepartments());
    std::string again = "*2;+4;*F;*3;";
    ASSERT_TRUE(AddCmd(again, 1, 2.5, ""));
    SaveCmdQueue();
    EXPECT_EQ(test::Tick(), 1);
    EXPECT_EQ(test::Tick(), 1);  // greeted, the command went out
    AbortOper();
    AbortOper();
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[006]"});

    EXPECT_EQ(test::RunUntilIdle(), (States{2, 3, 0}));
    EXPECT_EQ(gSeen.registers, std::vector<int>{0}) << "neither the second command nor register 1";
    EXPECT_EQ(Count(kDeptFrame), 1);
    EXPECT_EQ(std::count_if(port_.heard.begin(), port_.heard.end(), [](const std::string& h) { return h.starts_with("[0;+"); }), 0)
        << "the level frame's greeting ends on the abort";
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].text, "Run stopped no more registers");

    AbortOper();
    EXPECT_EQ(test::LoggedCodes(), (std::vector<std::string>{"[006]", "[006]"})) << "a new abort is logged again";
}

TEST_F(Engine, AnAbortDuringTheGreetingSendsNoCommandAndNoLevelFrame) {
    test::Enable(0);
    ASSERT_TRUE(test::SendDepartments());
    // The register greets once in full, then stays silent; the user gives up.
    port_.silentWhen = [this] { return Count("DC1") > 1; };
    ui_.onProcessEvents = [this] {
        if (clock_.Now() > 5.0) AbortOper();
    };

    EXPECT_EQ(test::RunUntilIdle(), (States{1, 5, 0}));
    EXPECT_EQ(Count(kDeptFrame), 0);
    EXPECT_EQ(port_.heard.front(), "DC1");
    EXPECT_EQ(port_.heard[1], "[0;]") << "the first greeting of hello type 1";
    for (std::size_t i = 2; i < port_.heard.size(); ++i) EXPECT_EQ(port_.heard[i], "DC1");
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[006]"});
    EXPECT_EQ(gLink.nAnsPending, 0);
}

TEST_F(Engine, AFailedGreetingSkipsTheRegisterAndTheRunGoesOn) {
    test::Enable(2);
    test::Enable(5);
    gLink.bHelloRetry = false;
    port_.silentWhen = [] { return gLink.nCassa == 2; };
    AskForDepartments();
    ASSERT_TRUE(test::SendDepartments());

    EXPECT_EQ(test::RunUntilIdle(), (States{1, 5, 1, 2, 3, 0}));
    EXPECT_EQ(gSeen.registers, std::vector<int>{5});
    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_EQ(ui_.errors[0].text, "No greeting timed out");
    EXPECT_TRUE(gaCasse[2].bDone && gaCasse[5].bDone);
}

TEST_F(Engine, AnInteractiveRunReplaysTheSameSnapshotForEachRegister) {
    test::Enable(0, false, 1, false);  // the selected register takes no part
    test::Enable(2);
    test::Enable(5);
    AskForDepartments();
    ASSERT_TRUE(test::SendDepartments());
    EXPECT_EQ(gnCassaAttiva, 2);
    const CmdRunState armed = gRunState;
    EXPECT_EQ(armed.gnTxRepCur, 1);

    EXPECT_EQ(test::RunUntilIdle(), (States{1, 2, 3, 1, 2, 3, 0}));
    EXPECT_EQ(gSeen.registers, (std::vector<int>{2, 5}));
    ASSERT_EQ(gSeen.runStates.size(), 2u);
    EXPECT_TRUE(gSeen.runStates[0] == armed);
    EXPECT_TRUE(gSeen.runStates[1] == armed) << "the cursors start again for register 5";
    EXPECT_EQ(Count(kDeptFrame), 2);
    EXPECT_EQ(gnCassaAttiva, 0) << "the selected register is current again";
    EXPECT_EQ(gLink.nCassa, 0);
    EXPECT_EQ(ui_.waitHides, 1);
    EXPECT_FALSE(ui_.waitActive);
}

TEST_F(Engine, ARegisterThatRefusesTheCommandGetsItOnceMoreAtTheEndOfTheRun) {
    test::Enable(1);
    test::Enable(3);
    port_.identity.level = 9;  // refused interactively: 9 AND 24 = 8, 9 AND 3 = 1

    ASSERT_TRUE(test::SendDepartments());
    test::RunUntilIdle();
    EXPECT_EQ(gLink.nState, 0) << "the run ends";
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>(4, "[002]")) << "two registers, each twice";
    EXPECT_EQ(Count("[0;]"), 4 + 2) << "the empty frame in place of each command, after two first greetings";
    EXPECT_EQ(Count(kDeptFrame), 0);
    EXPECT_EQ(std::count_if(port_.heard.begin(), port_.heard.end(), [](const std::string& h) { return h.starts_with("[0;+"); }), 0)
        << "no level frame after a command that did not go out";
}

TEST_F(Engine, IdentityStatusAsksAboutTheCurrencyDecimals) {
    const struct {
        int statusBits;
        const char* decimals;
        bool told;
    } cases[] = {{64, "3", true}, {64, "2", false}, {192, "3", false}, {0, "3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusBits);
        ui_.messages.clear();
        test::Enable(0);
        port_.identity.statusBits = c.statusBits;
        profile::WriteString(BaseConfigIni(), "Locale", "CurrencyDecimals", c.decimals);
        ASSERT_TRUE(test::SendDepartments());
        test::RunUntilIdle();
        EXPECT_EQ(!ui_.messages.empty() && ui_.messages[0].text == "Currency decimals", c.told);
    }
}

TEST_F(Engine, ABatchRunEndsThroughTheShutdownPathWithTheSemaphoreFileLast) {
    test::Enable(0);
    gbInteractive = false;
    gbLoadStorico = true;
    gstrHistTarget = (dir_ / "history.txt").string();
    gstrReqFile = "request.txt";
    // A command already queued still runs, and times out: the run's error is
    // logged before the semaphore file appears.
    ASSERT_TRUE(test::SendDepartments());
    test::WriteFile(gCassaDir / "Storico.txt", "0001:01:history\r\n");

    int ticks = 0;
    bool ended = false;
    while (!ended && ticks < 2000) {
        ended = MainTimerTick();
        ++ticks;
        const bool semaphore = std::filesystem::exists(gSemFile);
        ASSERT_EQ(semaphore, ended) << "tick " << ticks;
        if (!ended) {
            ASSERT_EQ(ui_.formsClosed, 0);
        }
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[011]"});
    EXPECT_EQ(ui_.formsClosed, 1);
    EXPECT_FALSE(gbLoadStorico) << "the history copy came first";
    EXPECT_EQ(test::ReadFile(gstrHistTarget), "0001:01:history\r\n");
    EXPECT_EQ(gstrReqFile, "request.txt");
    EXPECT_TRUE(gbMainLoopEnd);
    EXPECT_FALSE(gbCloseReq);
}

TEST_F(Engine, WhateverEndsABatchRunTheHistoryCopyAndTheSemaphoreFileComeLast) {
    const struct {
        const char* name;
        int state;          // the engine's state when the run ends
        double runAge;      // seconds the run has lasted
        const char* codes;  // logged before the semaphore file
    } cases[] = {
        {"the request list is done", 0, 0.0, ""},
        {"the last register's greeting failed", 5, 0.0, ""},
        {"the run timed out after a command", 3, 100.0, "[007]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(gSemFile);
        std::filesystem::remove(gLogErrFile);
        test::ResetEngine(ui_, dir_.path());
        ui_.formsClosed = 0;
        test::Enable(0);
        gbInteractive = false;
        gbLoadStorico = true;
        ASSERT_TRUE(MakeCassaCurrent(0));
        gaCasse[0].bDone = c.state != 0;
        gsngRunStart = clock_.Now();
        clock_.Advance(static_cast<int>(c.runAge * 1000) + 1000);  // the settle time is over too
        gLink.nState = static_cast<std::int16_t>(c.state);

        // The close request, the stop on the next tick, then the shutdown.
        bool ended = false;
        int ticks = 0;
        while (!ended && ticks < 5) {
            const bool historyWaits = gbLoadStorico;
            ended = MainTimerTick();
            ++ticks;
            EXPECT_EQ(std::filesystem::exists(gSemFile), ended) << "tick " << ticks;
            EXPECT_FALSE(ended && historyWaits) << "the history copy came on an earlier tick";
        }
        EXPECT_TRUE(ended);
        EXPECT_FALSE(gbLoadStorico);
        EXPECT_EQ(ui_.formsClosed, 1);
        const std::vector<std::string> codes = test::LoggedCodes();
        EXPECT_EQ(codes.empty() ? std::string() : codes[0], c.codes);
    }
}

TEST_F(Engine, AnInteractiveCloseRequestStopsOnlyOnceTheEngineIsIdle) {
    test::Enable(0);
    AskForDepartments();
    ASSERT_TRUE(test::SendDepartments());
    EXPECT_EQ(test::Tick(), 1);
    RequestMainClose();
    RequestMainClose();

    bool ended = false;
    std::vector<int> states;
    while (!ended && states.size() < 2000) {
        ended = MainTimerTick();
        states.push_back(gLink.nState);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(gSeen.registers, std::vector<int>{0}) << "the command ran to its end";
    EXPECT_EQ(states.back(), 0);
    EXPECT_EQ(states[states.size() - 2], 0) << "the stop came on an idle tick";
    EXPECT_EQ(ui_.formsClosed, 1);
    EXPECT_FALSE(std::filesystem::exists(gSemFile)) << "no semaphore file in an interactive run";
}

TEST_F(Engine, TicksComeDueEveryTenMillisecondsAndNeverNest) {
    int nested = 0;
    ui_.onProcessEvents = [&] { nested += RunDueTick() ? 1 : 0; };
    EXPECT_TRUE(RunDueTick()) << "the first tick is due at once";
    EXPECT_EQ(ui_.timeShows, 1);
    clock_.Advance(5);
    EXPECT_FALSE(RunDueTick());
    clock_.Advance(5);
    EXPECT_TRUE(RunDueTick());

    // Inside a tick the link's waits let events run: no tick runs there.
    test::Enable(0);
    AskForDepartments();
    ASSERT_TRUE(test::SendDepartments());
    test::RunUntilIdle();
    EXPECT_GT(ui_.eventPumps, 0);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(gSeen.registers, std::vector<int>{0});

    // The status message goes after the ticks its caller gave.
    ShowStatusText2("Saved", "", 2);
    test::Tick();
    EXPECT_EQ(ui_.StatusText(), "Saved");
    test::Tick();
    EXPECT_EQ(ui_.StatusText(), "");
}

TEST(LevelCommand, IsTheLevelByteAnd7) {
    const struct {
        int level;
        const char* cmd;
    } cases[] = {{3, "+3;"}, {9, "+1;"}, {11, "+3;"}, {255, "+7;"}, {0, "+0;"}};
    for (const auto& c : cases) {
        gnIdentLevel = static_cast<std::int16_t>(c.level);
        EXPECT_EQ(GetLevelCmd(), c.cmd);
    }
    ResetIdentity();
}

}  // namespace
}  // namespace corvadet

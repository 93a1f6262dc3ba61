/*
 * Drives the program's start path twice over: in-process through RunProgram with a scripted host
 * and a fake clock, and as the built binary through a shell. Fixture tests make a temporary folder
 * the working directory, since the ini and log paths they check are derived from it. They then
 * judge a run by its exit status, the captured stderr, what the host recorded and the globals left
 * behind. Those globals belong to the process, so TearDown restores the start values for the next
 * test. The binary tests can see only the exit status, stderr and the folder's contents.
 */
#include "app/startup.h"

#include "core/cassalist.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/seriallog.h"
#include "core/switches.h"
#include "core/uihost.h"
#include "link/batchconf.h"
#include "link/cmdqueue.h"
#include "core/linkrec.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace corvadet {
namespace {

// What follows the line that refuses a command line.
const std::string kSwitches =
    "  a batch run takes: /r=** /f=<batch configuration> /t=<register model> [/a=<first register, 1 to 16>]\n"
    "  [/e=<0 or 1 for each register from the first>] [/c=1 direct line, /c=2 or /c=3 RS-485]\n";

// A host whose start dialog, main window and event loop a test scripts.
class ScriptedHost : public HeadlessHost {
public:
    // The count goes up before the script runs, so a callback sees itself counted. With no script
    // the answer is false, which the program takes as a cancelled dialog.
    bool ShowStartDialog() override {
        ++startDialogs;
        return onStartDialog ? onStartDialog() : false;
    }
    // The base class records the call first, then the script runs. A callback can therefore
    // inspect the disk and the globals at the very moment the window is shown.
    void ShowMainWindow() override {
        HeadlessHost::ShowMainWindow();
        if (onShowMain) onShowMain();
    }
    // Without a script this returns at once with loopStatus, a member of the base class, so no
    // test waits for events.
    int RunEventLoop() override { return onLoop ? onLoop() : loopStatus; }

    std::function<bool()> onStartDialog;
    std::function<void()> onShowMain;
    std::function<int()> onLoop;
};

class StartupTest : public ::testing::Test {
protected:
    // The old working directory has to be read before it is changed, or TearDown would have
    // nowhere to go back to. Clock and host are installed as raw pointers to fixture members.
    void SetUp() override {
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        platform::SetClock(&clock);
        SetUi(&host);
    }
    // Host and clock are unhooked first because the globals would otherwise point at members that
    // are destroyed right after this. The working directory also leaves the temporary folder
    // before dir is destroyed.
    void TearDown() override {
        SetUi(nullptr);
        platform::SetClock(nullptr);
        std::filesystem::current_path(previousDir);
        ResetStartValues();
    }
    // Puts the program name in front, as RunProgram expects a full argv, so Run({}) arrives as a
    // count of 1 and means an interactive run.
    int Run(std::vector<const char*> args) {
        args.insert(args.begin(), "corvadet");
        return RunProgram(static_cast<int>(args.size()), args.data());
    }

    test::TempDir dir;
    std::filesystem::path previousDir;
    platform::FakeClock clock;
    ScriptedHost host;
};

TEST_F(StartupTest, ResetGivesTheStartValuesOfTheRun) {
    // Fields are moved off their start values first, so one that the reset forgets shows up below.
    // A field already holding its start value would prove nothing.
    gLink.nSeq2 = 9;
    gLink.bCmdPending = gLink.bHelloReq = gLink.bIcoSendReq = gLink.bConnTest = gLink.bAbort = true;
    gLink.nAnsPending = 4;
    gLink.bHelloRetry = false;
    gLink.nState = 3;
    gLink.nRetries = 0;
    gbFirstUnload = false;
    gbSortPLU = false;
    gsngCmdTimeout = 5.0;
    gbKeyLock = true;
    gnWindowState = 2;
    gbMsgLogNew = false;
    gbLoadStorico = true;
    gbHelloShown = true;
    gsngConnTestTime = 1.0;
    gRunState.gbRxCardOpe = gRunState.gbCmdStoricoReq = true;
    gRunState.gnFileTxPLU = -1;
    gRunState.gnFunMulSlot = 4;
    for (auto& c : gaCasse) c.bDone = c.bHelloFailed = c.bGreeted = true;
    // The fake clock counts milliseconds and the run start is kept in seconds, so 1500 must come
    // back as 1.5 in gsngRunStart.
    clock.Advance(1500);

    ResetStartValues();

    EXPECT_EQ(gLink.nSeq2, 0);
    EXPECT_FALSE(gLink.bCmdPending);
    EXPECT_FALSE(gLink.bHelloReq);
    EXPECT_FALSE(gLink.bIcoSendReq);
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_TRUE(gLink.bHelloRetry);
    EXPECT_EQ(gLink.nState, 0);
    EXPECT_EQ(gLink.nRetries, 3);
    EXPECT_FALSE(gLink.bConnTest);
    EXPECT_TRUE(gbFirstUnload);
    EXPECT_TRUE(gbSortPLU);
    EXPECT_EQ(gsngCmdTimeout, 60.0);
    EXPECT_FALSE(gbKeyLock);
    EXPECT_EQ(gnWindowState, 0);
    EXPECT_TRUE(gbMsgLogNew);
    EXPECT_FALSE(gLink.bAbort);
    EXPECT_FALSE(gbLoadStorico);
    EXPECT_FALSE(gbHelloShown);
    EXPECT_EQ(gsngConnTestTime, 70.0);
    EXPECT_TRUE(gRunState == CmdRunState{});  // every read flag false, every file word -2
    EXPECT_EQ(gRunState.gnFileTxPLU, -2);
    EXPECT_EQ(gRunState.gnFunMulSlot, -2);
    // Stops at kMaxCasse although the loop above also dirtied the spare entry behind it; the reset
    // is only held to the registers proper.
    for (int i = 0; i < kMaxCasse; ++i) EXPECT_FALSE(gaCasse[i].bDone || gaCasse[i].bHelloFailed || gaCasse[i].bGreeted);
    EXPECT_EQ(gsngRunStart, 1.5);
}

TEST_F(StartupTest, ArgumentsAreJoinedBySingleBlanks) {
    const char* argv[] = {"corvadet", "/r=**", "/f=b.ini"};
    EXPECT_EQ(JoinArguments(3, argv), "/r=** /f=b.ini");
    // The count decides how much is joined, not the array: with 1 only the program name is there,
    // and that is left out.
    EXPECT_EQ(JoinArguments(1, argv), "");
}

TEST_F(StartupTest, NoCommandLineIsAnInteractiveRunThatEndsWhenTheStartDialogIsCancelled) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({}), kExitOk);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(gbInteractive);
    EXPECT_EQ(gSetupIni, dir.path() / "setup.ini");
    EXPECT_EQ(gModemIni, dir.path() / "modem.ini");
    EXPECT_EQ(gPhoneBookIni, dir.path() / "PhoneBook.ini");
    EXPECT_EQ(host.startDialogs, 1);
    // The main window is created before the start dialog opens but shown only after it is
    // confirmed, so a cancelled start leaves it created and hidden.
    EXPECT_TRUE(host.mainWindowCreated);
    EXPECT_FALSE(host.mainWindowShown);
    EXPECT_FALSE(gbSplashOk);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no config.ini written
}

TEST_F(StartupTest, ConfirmedStartWritesTheLanguageFileBeforeTheMainWindowShows) {
    const std::filesystem::path data = dir / "VEK_NEXA" / "Shop";
    std::filesystem::create_directories(data);
    // Stands in for the user's choices: the dialog reports them by setting the globals and
    // returning true.
    host.onStartDialog = [&] {
        EXPECT_TRUE(host.mainWindowCreated);
        gCassaDir = data;
        gLangFile = dir / "Testi.eng";
        return true;
    };
    std::string seenLangFile;
    // The file is read while the window is being shown. Reading it after Run returned could not
    // tell a write before the window from one after it.
    host.onShowMain = [&] {
        seenLangFile = profile::GetString(data / "config.ini", "Generiche", "langfile", "", 1024);
    };
    host.onLoop = [] { return 0; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({}), kExitOk);
    // The text is not checked, but the capture has to be closed: googletest allows one stderr
    // capture at a time.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gbSplashOk);
    EXPECT_TRUE(host.mainWindowShown);
    EXPECT_EQ(seenLangFile, (dir / "Testi.eng").string());
}

TEST_F(StartupTest, InvalidCommandLineEndsWithAMessageAndNoWindow) {
    testing::internal::CaptureStderr();
    // The refusal comes before any window is created, so neither the dialog nor the main window
    // may have been touched.
    EXPECT_EQ(Run({"/x:1"}), kExitBadCommandLine);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "corvadet: invalid command line: /x:1\n" + kSwitches);
    EXPECT_FALSE(host.mainWindowCreated);
    EXPECT_EQ(host.startDialogs, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no log name yet: nothing written
}

TEST_F(StartupTest, ABatchFilePathHoldingABlankIsRefused) {
    testing::internal::CaptureStderr();
    // The shell would deliver this path as one argument, but arguments are joined by blanks before
    // they are parsed. The blank inside "Nuova cartella" then looks like the gap between two
    // switches, leaving "cartella/batch.ini" as a word that is no switch.
    EXPECT_EQ(Run({"/f=/srv/cassa/Nuova cartella/batch.ini", "/r=**"}), kExitBadCommandLine);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "corvadet: invalid command line: /f=/srv/cassa/Nuova cartella/batch.ini /r=**\n" + kSwitches);
    EXPECT_FALSE(host.mainWindowCreated);
}

TEST_F(StartupTest, OnlyARequestListRunOpensTheMainWindow) {
    // Anything but a request list would end as a success that did nothing.
    testing::internal::CaptureStderr();
    // b.ini does not exist yet, so the message about "#H" also shows that the request switch is
    // judged before the configuration is opened. The switches have been stored by then, which the
    // checks on gCassaDir and gstrReqFile rely on.
    EXPECT_EQ(Run({"/r=#H", "/f=b.ini", "/t=107"}), kExitBadCommandLine);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "corvadet: nothing to run: the request switch must begin with \"**\": #H\n");
    EXPECT_FALSE(gbInteractive);
    EXPECT_EQ(gCassaDir, dir.path());
    EXPECT_EQ(gstrReqFile, "b.ini");
    EXPECT_FALSE(host.mainWindowCreated);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // A configuration that is not there runs nothing: not a success either.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"/r=**", "/f=b.ini", "/t=107"}), kExitBadCommandLine);
    // A relative name is told with the folder it was looked for in.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "corvadet: the batch configuration cannot be read: b.ini (in " + dir.path().string() + ")\n");
    EXPECT_FALSE(host.mainWindowCreated);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // Nor does a request list with nothing in it.
    test::WriteFile(dir / "config.ini", "[Casse]\r\nC0=0||||1|0|0|0|1\r\n");
    test::WriteFile(dir / "b.ini", "[Richieste]\r\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"/r=**", "/f=b.ini", "/t=107"}), kExitBadCommandLine);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "corvadet: nothing to run: b.ini (in " + dir.path().string() + ") holds no request 1R in [Richieste]\n");
    EXPECT_FALSE(host.mainWindowCreated);

    // A list with a request is run by the main window's timer.
    test::WriteFile(dir / "b.ini", "[Richieste]\r\n1R=*2\r\n");
    testing::internal::CaptureStderr();
    // This is the fourth run on the same host, and the first to create a window; the earlier
    // stages had to leave the flags false for this to mean anything. The loop returns at once, so
    // what is proved is the way to the main window and not the request's outcome.
    EXPECT_EQ(Run({"/r=**", "/f=b.ini", "/t=107"}), kExitOk);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(host.mainWindowCreated);
    EXPECT_TRUE(host.mainWindowShown);
    EXPECT_EQ(host.startDialogs, 0);
    // What the main window's load does without a window was done.
    EXPECT_EQ(gSerLogFile, dir.path() / "serial.log");
    EXPECT_TRUE(gbFirstTick);
}

TEST_F(StartupTest, ABatchRunThatRaisedAnErrorFails) {
    // The loop itself reports 0. The failing exit status must therefore come from the error raised
    // during the run, which counts even when there is no log to hold it.
    host.onLoop = [] {
        WriteLogErr(kErrAnswerTimeout);  // no log named: nothing written, still an error
        return 0;
    };
    test::WriteFile(dir / "config.ini", "[Casse]\r\nC0=0||||1|0|0|0|1\r\n");
    test::WriteFile(dir / "b.ini", "[Richieste]\r\n1R=*2\r\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"/r=**", "/f=b.ini", "/t=107"}), kExitBatchError);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "corvadet: the batch run ended with errors\n");
}

// The built program itself, run in an empty folder.
int RunBinary(const std::filesystem::path& folder, const std::string& args, std::string& err,
              const std::string& env = "") {
    const std::string program = std::string(CORVADET_BINARY_DIR) + "/src/app/corvadet";
    const std::string errFile = (folder / "stderr.txt").string();
    // The paths are quoted against blanks, while args stays bare so that the shell splits it into
    // separate arguments. A "**" in it reaches the program unchanged as long as no path matches
    // the pattern. env is placed before the program as a command prefix.
    std::string cmd = "cd '" + folder.string() + "' && " + env + " '" + program + "' " + args + " 2>'" + errFile + "'";
    int raw = std::system(cmd.c_str());
    // The error text is fetched and its file removed before returning, because callers count what
    // is left in the folder and the helper's own file would spoil that.
    err = test::ReadFile(errFile);
    std::filesystem::remove(errFile);
    // std::system gives a wait status, not an exit code. -1 marks a run that did not exit normally
    // and cannot be confused with an exit code, which lies between 0 and 255.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ProgramTest, WithoutArgumentsOrADisplayItSaysSoAndFails) {
    test::TempDir dir;
    std::string err;
    // The env command drops the three variables for the child alone; the test process keeps its
    // own environment.
    EXPECT_EQ(RunBinary(dir.path(), "", err, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"), kExitNoDisplay);
    EXPECT_EQ(err,
              "corvadet: no display for the windows (run it where DISPLAY or WAYLAND_DISPLAY names one, or "
              "give a command line for a batch run)\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Display, AnyOfTheThreeVariablesNamesOne) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // The value is copied into a string before unsetenv, since the pointer getenv returned may
        // not outlive the change. Variables that were not set are not noted and so stay unset at
        // the end.
        if (value != nullptr) saved.emplace_back(name, value);
        unsetenv(name);
    }
    EXPECT_FALSE(HasDisplay());
    // One variable is set at a time with the other two absent, so each has to be enough by itself.
    // An empty value counts as no display.
    for (const char* name : names) {
        setenv(name, "", 1);
        EXPECT_FALSE(HasDisplay()) << name << " empty";
        setenv(name, ":0", 1);
        EXPECT_TRUE(HasDisplay()) << name;
        unsetenv(name);
    }
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

// A model the program does not know is a command line that cannot run: it
// ends the run before anything is read or written, saying where the models
// are listed.
TEST(ProgramTest, ARunWithoutAKnownModelFailsWithoutWritingAnything) {
    // The four cases are no switch at all, a switch without a value, a number that is no model,
    // and text that is no number.
    for (const char* model : {"", "/t=", "/t=999", "/t=abc"}) {
        test::TempDir dir;
        // The configuration names an error log and a semaphore file inside the folder, so a run
        // that got far enough to write either would leave a trace.
        test::WriteFile(dir / "batch.ini", "[Casse]\r\nlogerr=" + (dir / "err.log").string() + "\r\nsem=" +
                                               (dir / "done.sem").string() + "\r\n[Richieste]\r\n1R=*2\r\n");
        std::string err;
        EXPECT_EQ(RunBinary(dir.path(), std::string("/r=** /f=batch.ini ") + model, err), 2) << model;
        EXPECT_EQ(err.substr(0, err.find('\n')), "corvadet: Registratore di Cassa NON SUPPORTATO!") << model;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << model;
        EXPECT_NE(err.find("/t takes the number after \"|\" of a register model in setup.ini [Casse]"),
                  std::string::npos)
            << model;
        // Counts the folder's entries: the 1 is batch.ini itself.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << model;
    }
}

TEST(ProgramTest, AnUnknownSwitchFailsWithAMessage) {
    test::TempDir dir;
    std::string err;
    EXPECT_NE(RunBinary(dir.path(), "/x:1", err), 0);
    EXPECT_EQ(err, "corvadet: invalid command line: /x:1\n" + kSwitches);
}

}  // namespace
}  // namespace corvadet

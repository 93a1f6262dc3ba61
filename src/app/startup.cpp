#include "app/startup.h"

#include "app/batch_checks.h"

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/datafolder_lock.h"
#include "core/failure.h"
#include "core/filenums.h"
#include "core/globals.h"
#include "core/identity.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/seriallog.h"
#include "core/status.h"
#include "core/switches.h"
#include "core/tablesizes.h"
#include "core/uihost.h"
#include "core/vekcassaconfig.h"
#include "exchange/exchange.h"
#include "link/batchconf.h"
#include "link/batchrun.h"
#include "link/cmdline.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/dispatch.h"
#include "link/mainload.h"
#include "link/maintimer.h"
#include "link/modem.h"
#include "link/port.h"
#include "link/timermain.h"
#include "platform/profile.h"
#include "store/advertise.h"
#include "store/dirplu_backup.h"
#include "store/keyconf.h"
#include "store/keytables.h"
#include "store/pluoffer.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace corvadet {

namespace {

// After the line that refuses a command line: the switches a batch run takes.
constexpr const char* kBatchSwitches =
    "  a batch run takes: /r=** /f=<batch configuration> /t=<register model> [/a=<first register, 1 to 16>]\n"
    "  [/e=<0 or 1 for each register from the first>] [/c=1 direct line, /c=2 or /c=3 RS-485]\n";

std::filesystem::path CurrentDir() {
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

std::vector<std::string> gStartNotice;
// The semaphore file of an earlier run could not be removed when this one began.
bool gbSemFileStale = false;

// The main window's timer works through the request list.
bool RunsRequestList() { return gstrSwR.compare(0, 2, "**") == 0; }

// The end of a batch run that got to run: one line on standard error when it
// raised batch errors, so that a scheduled job sees the failure even when no
// error log is named (unless `said` a line has told why already).
int BatchRunStatus(bool said = false) {
    // A caller that waits for the semaphore file would wait for ever.
    if (gbSemFileUnwritten) {
        const std::string line = "the semaphore file cannot be created: " + gSemFile.string();
        WriteMsgLog(line);
        std::cerr << "corvadet: " << line << '\n';
    }
    if (!gbBatchErrRaised) return gbSemFileUnwritten || gbSemFileStale ? kExitBatchError : kExitOk;
    if (gbLogErrUnwritten) {
        std::cerr << "corvadet: the batch run ended with errors (the error log cannot be written: "
                  << gLogErrFile.string() << ")\n";
    } else if (!said) {
        std::cerr << "corvadet: the batch run ended with errors";
        if (!gLogErrFile.empty()) std::cerr << " (see " << gLogErrFile.string() << ")";
        std::cerr << '\n';
    }
    return kExitBatchError;
}

// Ends a run that cannot start with `lines` on standard error; nothing has been written.
int RunsNothing(const std::string& lines) {
    std::cerr << lines;
    return kExitBadCommandLine;
}

int BatchRun() {
    gCassaDir = CurrentDir();
    if (!ParseCommandLine()) {
        // No error log is named yet, so this writes nothing; the message says why the run ended.
        WriteLogErr(kErrCommandOrRunError);
        std::cerr << "corvadet: invalid command line: " << gCommandLine << '\n' << kBatchSwitches;
        return kExitBadCommandLine;
    }
    gbInteractive = false;
    // Only a request list is run: anything else would end as a success that did nothing.
    if (!RunsRequestList())
        return RunsNothing("corvadet: nothing to run: the request switch must begin with \"**\": " + gstrSwR + "\n");
    // A model the program does not know is a command line that cannot run.
    if (const std::string problem = ModelProblem(); !problem.empty()) return RunsNothing(problem);
    // A configuration that is not there (a mistyped name) would run nothing and
    // end as a success; so would a data folder without its register list.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(gstrReqFile, ec))
        return RunsNothing("corvadet: the batch configuration cannot be read: " + WithItsFolder(gstrReqFile) + "\n");
    if (const std::string problem = DataFolderProblem(); !problem.empty()) return RunsNothing(problem);
    // One job at a time on a data folder: a second one ends before it writes anything.
    if (const std::string problem = DataFolderLockProblem(); !problem.empty()) return RunsNothing(problem);
    LoadBatchSetup();
    // A model the program does not know has ended the run already (its own line
    // on standard error); this return serves a test that watches the end.
    if (ConfigLevel::Instance().CashType().empty()) return kUnsupportedCashExitStatus;
    if (!LoadBatchConf()) return RunsNothing(RequestListProblem());
    // The run starts here: last night's semaphore file must not tell a waiting
    // caller that this one is done. One that stays fails the run.
    if (const std::string why = RemoveSemFile(); !why.empty()) {
        gbSemFileStale = true;
        const std::string line =
            "the semaphore file of an earlier run cannot be removed: " + gSemFile.string() + ": " + why;
        WriteMsgLog(line);
        std::cerr << "corvadet: " << line << '\n';
    }
    if (!AnyRegisterTakesPart()) {
        // The error log is named by now: the run fails as a run whose requests were refused.
        ReportFailure(kErrRequestRefused, "", NoRegisterLine());
        CreateSemFile();
        return BatchRunStatus(true);
    }
    LoadMainWindowState();
    Ui().CreateMainWindow();
    Ui().ShowMainWindow();
    Ui().RunEventLoop();
    // No window unloads here to hang the modem up and close the port.
    ClosePortAtEnd();
    return BatchRunStatus();
}

int InteractiveRun() {
    gbInteractive = true;
    const std::filesystem::path here = CurrentDir();
    gSetupIni = here / "setup.ini";
    gModemIni = here / "modem.ini";
    gPhoneBookIni = here / "PhoneBook.ini";

    Ui().CreateMainWindow();
    gbSplashOk = Ui().ShowStartDialog();
    if (!gbSplashOk) return kExitOk;

    profile::WriteString(gCassaDir / "config.ini", "Generiche", "langfile", gLangFile.string());
    Ui().ShowMainWindow();
    for (const std::string& line : gStartNotice) WriteMsgLog(line);
    const int status = Ui().RunEventLoop();
    // The start dialog's OK took the data folder for the windows; closed, they
    // have written back all they keep, and a job may run on it.
    ReleaseDataFolderLock();
    return status;
}

}  // namespace

void ResetStartValues() {
    // A run starts working on no data folder.
    ReleaseDataFolderLock();
    ResetCoreGlobals();
    ResetRunMode();
    ResetLinkRec();
    ResetIdentity();
    ResetAnsFrame();
    ResetSwitches();
    ResetCmdQueue();
    ResetBatchRun();
    ResetBatchRunner();
    ResetIdentTarget();
    ResetTimerMain();
    ResetMainTimer();
    ResetLogs();
    ResetSerialLog();
    ResetLangText();
    ResetStatus();
    ResetCassaList();
    ResetRunState();
    CloseAllFileNums();
    ResetPortSettings();
    ResetModem();
    ResetConfigLevel();
    ResetVEKCassaConfig();
    ResetCassaConf();
    ResetTableSizes();
    ResetKeyTableState();
    ResetKeyConfState();
    ResetAdvertise();
    ResetPLUOfferState();
    ResetDirPLUBackup();
    ResetNavigatorState();

    ResetCassaTimers();
    ClearRxFlags();
    ClearGreetedFlags();
}

void SetStartNotice(std::vector<std::string> lines) { gStartNotice = std::move(lines); }

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

std::string JoinArguments(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

int RunProgram(int argc, const char* const* argv) {
    ResetStartValues();
    InstallExchangeHandlers();
    gCommandLine = JoinArguments(argc, argv);
    return gCommandLine.empty() ? InteractiveRun() : BatchRun();
}

}  // namespace corvadet

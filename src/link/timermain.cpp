#include "link/timermain.h"

#include <array>

#include "core/cassalist.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/identity.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/money.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/switches.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/batchconf.h"
#include "link/batchrun.h"
#include "link/bulksend.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/frames.h"
#include "link/hello.h"
#include "link/line_trouble.h"
#include "link/modem.h"
#include "link/nextcassa.h"
#include "link/port.h"
#include "link/receive.h"
#include "link/reqpending.h"
#include "link/waitdisplay.h"
#include "store/dirplu_backup.h"

namespace corvadet {

namespace {

// The line settles this long after a command before the next one starts.
constexpr double kSettleTime = 0.5;

// Status bits of the identity: a register that works with a currency of its
// own decimals (64 set, 128 clear) is worth a word when the PC's are not 2.
constexpr int kStatusOwnCurrency = 64;
constexpr int kStatusOwnCurrencyOff = 128;
constexpr int kPlainCurrencyDecimals = 2;

double gsngSettleTime = 0.0;

// EndRegisterWork was asked during the current command.
bool gbEndWorkAsked = false;

void SetState(int state) { gLink.nState = static_cast<std::int16_t>(state); }

// The register's commands are over: a direct-key send that did not reach its
// second pass gives the PC's table back first.
void MarkCurrentDone() {
    EndDirPLUSend();
    if (gnCassaAttiva >= 0 && gnCassaAttiva < kMaxCasse) gaCasse[static_cast<std::size_t>(gnCassaAttiva)].bDone = true;
}

// The end of a batch run: the history of a "#H" request goes to its target,
// then the main window is asked to close, which the engine turns into the stop
// and the shutdown (semaphore file) on the next ticks.
void EndBatchRun() {
    if (gbLoadStorico) {
        gbLoadStorico = false;
        CopyHistoryToTarget();
    }
    RequestMainClose();
}

// A bulk stream goes from the register whose command queued it on to every
// later register of the run. Which stream runs is kept: a register whose port
// cannot be opened clears the request words, and the registers after it still
// get the stream.
struct BulkStart {
    bool running = false;
    bool plu = false;
    bool icons = false;
    // A batch request queued it: when it is over, that register goes on with
    // the requests after it, and the registers after it are still to be
    // served; what was done before the stream began is what is done.
    bool fromRequest = false;
    std::array<bool, kMaxCasse> done{};
};
BulkStart gBulkStart;

void NoteBulkStart() {
    if (gBulkStart.running) return;
    gBulkStart.running = true;
    gBulkStart.plu = gLink.bPLUSendReq;
    gBulkStart.icons = gLink.bIcoSendReq;
}

// The batch request just taken begins a bulk stream on the current register.
void NoteBulkRequest() {
    gBulkStart = BulkStart{};
    NoteBulkStart();
    gBulkStart.fromRequest = true;
    for (int i = 0; i < kMaxCasse; ++i)
        gBulkStart.done[static_cast<std::size_t>(i)] = gaCasse[static_cast<std::size_t>(i)].bDone;
    if (gLink.bPLUSendReq) NoteFastPLUStreamBegun();
}

// After a batch request's stream: true when the register that began it is
// current again, settling before its next request.
bool ResumeAfterBulk() {
    const BulkStart start = gBulkStart;
    gBulkStart = BulkStart{};
    if (!start.fromRequest) return false;
    for (int i = 0; i < kMaxCasse; ++i)
        gaCasse[static_cast<std::size_t>(i)].bDone = start.done[static_cast<std::size_t>(i)];
    if (gbCloseReq || !GestNextCassa(false)) return false;
    SetState(kLinkSettle);
    gsngSettleTime = LinkNow();
    return true;
}

// The commands of a batch request just taken start. A request for a bulk send
// (the fast PLU file) goes to the bulk state wherever it stands in the list,
// as it does from the idle state.
void RunRequestCommands() {
    RunCmdQueue();
    if (gLink.bPLUSendReq || gLink.bIcoSendReq) {
        NoteBulkRequest();
        SetState(kLinkBulkSend);
    }
}

// A further register of a batch run gets the whole request list again. A
// request that queued nothing for it leaves the engine settling, which takes
// the next request, as after any finished command.
void StartRequestsOfNextRegister() {
    gnReqIndex = -1;
    if (NextRequest()) {
        SetState(kLinkSettle);
        gsngSettleTime = LinkNow();
        RunRequestCommands();
    } else {
        SetState(kLinkIdle);
    }
}

// The next register of the run (interactive, or a batch run being closed) gets
// the builder's snapshot again; with none left the run is over.
void ReplayOnNextRegister() {
    if (GestNextCassa(false)) {
        RestoreCmdQueue();
        RunCmdQueue();
    } else {
        Ui().ClearShowWait(true);
        SetState(kLinkIdle);
    }
}

// The modem's line went down while the register's work went on: nothing more
// reaches the register, so its work ends now instead of when its time-outs
// have passed. The answers it still owed count as timed out, the modem is
// hung up as at the end of a run, and the run goes on as after a failed
// greeting, with the next register.
void EndWorkOnLostLine() {
    CloseAllFiles();
    gLink.nAnsPending = 0;
    gLink.bCmdPending = false;
    gLink.bHelloReq = false;
    gLink.bPLUSendReq = false;
    gLink.bIcoSendReq = false;
    gbCmdQueueRunning = false;
    ReportFailure(kErrAnswerTimeout, GetLangText("Msg", "69") + ": " + LinkFailure(),
                  LinkRegisterLabel() + ": " + LinkFailure() + "; its remaining requests are skipped");
    ClosePortAtEnd();
    Ui().ClearShowWait(true);
    SetState(kLinkHelloFailed);
}

bool WorksWithOwnCurrency() {
    return (gnIdentStatus & kStatusOwnCurrency) != 0 && (gnIdentStatus & kStatusOwnCurrencyOff) == 0;
}

// Returns true when this tick turned a close request into the stop.
bool StateIdle() {
    const bool requestTaken = !gbInteractive && GestNextCassa(true) && NextRequest();
    if (!gbInteractive && !requestTaken) EndBatchRun();
    RunCmdQueue();
    bool turnedStop = false;
    if (gLink.nState == kLinkIdle && gbCloseReq) {
        gbCloseReq = false;
        gbStopReq = true;
        turnedStop = true;
    }
    if (gLink.bPLUSendReq || gLink.bIcoSendReq) {
        if (requestTaken) NoteBulkRequest();
        SetState(kLinkBulkSend);
    }
    return turnedStop;
}

// Every command opens with "*2;" (the register locked for programming) and
// closes with "*3;", and the protocol level after it hands the register back.
// A command cut short by a failure got neither: a register that still answers
// one poll gets its protocol level once, so that it does not open the shop's
// morning locked. One that does not answer costs that one wait and no line:
// the failure that ended its work has its line already. Nothing is asked when
// no command body went out, or when the level itself was the last one.
void HandBackLevel() {
    if (gLink.strLastCmd.empty() || gLink.strLastCmd == GetLevelCmd()) return;
    if (!AnswersOnePoll()) return;
    gLink.strCmd = GetLevelCmd();
    gLink.bCmdPending = true;
    static_cast<void>(SendCmdFrame());
    gLink.bCmdPending = false;
    // Nothing the register says from here belongs to a command of the run.
    gLink.bCmdTaken = false;
    DrainLine();
}

// A batch register whose command failed (it stopped answering, or a failure
// with its own line asked for it through EndRegisterWork) is given up at once,
// as after a failed greeting: its protocol level is handed back if it still
// answers, no request polls it again, and the next register is served. The
// failure's line is the one line it gets.
void EndWorkNow() {
    gbEndWorkAsked = false;
    gLink.nAnsPending = 0;
    gLink.bCmdPending = false;
    gbCmdQueueRunning = false;
    HandBackLevel();
    SetState(kLinkHelloFailed);
}

// The one line of a command that timed out says what the register did: it
// refused the program's frames, its own arrived garbled, or it said nothing.
void EndWorkAfterTimeout() {
    ReportFailure(kErrAnswerTimeout, "",
                  LinkRegisterLabel() + ": request " + gstrSwR + ": " + DescribeNoAnswer(gLink.sngCmdTimeout) +
                      " on " + DescribePort() + "; its remaining requests are skipped");
    EndWorkNow();
}

// A failure with its own line asked for the register's work to end while the
// command was over already (a frame handled while the line drained): true
// when it has ended.
bool EndWorkIfAsked() {
    if (!gbEndWorkAsked) return false;
    CloseAllFiles();
    gLink.bCmdTaken = false;
    EndWorkNow();
    return true;
}

void EndCommand() {
    SettleDirPLUSend();
    DecAnsPending();
    SetState(kLinkCommandEnded);
    gbCmdQueueRunning = false;
}

// The register's greeting just failed for the run's time-out alone, with no
// line of its own: the register step names it with the others left.
bool gbCutByRunTimeout = false;

int GreetForRun() {
    const int before = BatchErrorsRaised();
    const int r = GestHelloReq();
    gbCutByRunTimeout = r != 0 && !gbInteractive && RunTimedOut() && BatchErrorsRaised() == before;
    return r;
}

void StateCommand() {
    if (gLink.bHelloReq) {
        const int r = GreetForRun();
        gLink.bHelloReq = false;
        if (r == 0) {
            if (WorksWithOwnCurrency() && GetCurrencyDec() != kPlainCurrencyDecimals)
                Ui().AddMessage(GetLangText("Msg", "tolvanix"), true);
            return;
        }
        // No greeting (or the user stopped it): nothing of the command went out.
        DecAnsPending();
        SetState(kLinkHelloFailed);
        gbCmdQueueRunning = false;
        CloseAllFiles();
        return;
    }
    DrainLine();
    if (gbEndWorkAsked) {
        // The failure has its line: the register's time-out must not add one.
        ShowSendResult();
        EndWorkIfAsked();
        return;
    }
    if (gLink.nAnsPending != 0) {
        ShowWait();
        // The time-out counts from the last link activity, not from the start.
        if (LinkNow() <= gLink.sngLastTime + gLink.sngCmdTimeout) return;
        ShowSendResult();
        CloseAllFiles();
        // What the register still says of this command comes too late to count.
        gLink.bCmdTaken = false;
        if (!gbInteractive) {
            EndWorkAfterTimeout();
            return;
        }
        WriteLogErr(kErrAnswerTimeout);
    }
    EndCommand();
}

void StateCommandEnded() {
    DrainLine();
    if (EndWorkIfAsked()) return;
    // StartCmd cleared strLastCmd: it holds a body only when this command's went out.
    if (!gLink.strSavedCmd.empty() && !gLink.strLastCmd.empty()) {
        gLink.strCmd = GetLevelCmd();
        gLink.bCmdPending = true;
        const int greeted = GreetForRun();
        DrainLine();
        // A batch register that stopped answering here has been reported: its
        // remaining requests would each wait for it in vain.
        if (greeted != 0 && !gbInteractive) {
            gbCmdQueueRunning = false;
            SetState(kLinkHelloFailed);
            return;
        }
    }
    Ui().ClearShowWait(false);
    SetState(kLinkSettle);
    gsngSettleTime = LinkNow();
    gbCmdQueueRunning = false;
}

void StateSettle() {
    DrainLine();
    if (EndWorkIfAsked()) return;
    if (LinkNow() <= gsngSettleTime + kSettleTime) return;
    if (CheckReqPending()) {
        RunCmdQueue();
        return;
    }
    if (!gbInteractive && !gbCloseReq) {
        if (NextRequest()) {
            RunRequestCommands();
            return;
        }
        MarkCurrentDone();
        if (GestNextCassa(false)) {
            StartRequestsOfNextRegister();
        } else {
            SetState(kLinkIdle);
        }
        return;
    }
    MarkCurrentDone();
    ReplayOnNextRegister();
}

void StateBulkSend() {
    NoteBulkStart();
    gLink.bHelloReq = false;
    if (gLink.bIcoSendReq || gLink.bPLUSendReq) {
        const int before = BatchErrorsRaised();
        const bool taken = gLink.bIcoSendReq ? GestSendIco() : GestSendPLU();
        // A register that did not take the file has been reported by the send;
        // a send that ended short for no register's fault is reported here.
        if (!taken && !gbInteractive && BatchErrorsRaised() == before)
            ReportFailure(kErrAnswerTimeout, GetLangText("Msg", "90"));
    }
    DecAnsPending();
    gbCmdQueueRunning = false;
    // The register has had its file: the next one of the run gets it again.
    MarkCurrentDone();
    if (GestNextCassa(false)) {
        RestoreCmdQueue();
        if (CheckReqPending()) {
            gLink.bPLUSendReq = gBulkStart.plu;
            gLink.bIcoSendReq = gBulkStart.icons;
            RunCmdQueue();
            SetState(kLinkBulkSend);
            return;
        }
    }
    gLink.bIcoSendReq = false;
    gLink.bPLUSendReq = false;
    Ui().ClearShowWait(true);
    SetState(kLinkIdle);
    ClearCmdQueue();
    ResumeAfterBulk();
}

void StateHelloFailed() {
    // The register's work ends here, whatever asked for it.
    gbEndWorkAsked = false;
    ClearCmdQueue();
    EndRunTransfers();
    // A register cut short by the run's time-out stays unserved, so that the
    // register step names it with the others left.
    if (gbCutByRunTimeout) {
        EndDirPLUSend();
    } else {
        MarkCurrentDone();
    }
    gbCutByRunTimeout = false;
    if (!gbInteractive && !gbCloseReq) {
        if (GestNextCassa(false)) {
            StartRequestsOfNextRegister();
        } else {
            EndBatchRun();
            SetState(kLinkIdle);
        }
        return;
    }
    ReplayOnNextRegister();
}

}  // namespace

void EndRegisterWork() {
    if (!gbInteractive) gbEndWorkAsked = true;
}

void ResetTimerMain() {
    gsngSettleTime = 0.0;
    gbEndWorkAsked = false;
    gbCutByRunTimeout = false;
    gBulkStart = BulkStart{};
}

std::string GetLevelCmd() { return "+" + Format(gnIdentLevel & 7, "0") + ";"; }

void GestTimerMain() {
    if (gbFirstTick) {
        gbFirstTick = false;
        gbMainLoopEnd = false;
    }
    Ui().ShowTime();
    if (gLink.bAbort) TakeAbortStep();
    if (gLink.nState != kLinkIdle && LineLost()) EndWorkOnLostLine();

    bool turnedStop = false;
    switch (gLink.nState) {
        case kLinkIdle:
            turnedStop = StateIdle();
            break;
        case kLinkCommand:
            StateCommand();
            break;
        case kLinkCommandEnded:
            StateCommandEnded();
            break;
        case kLinkSettle:
            StateSettle();
            break;
        case kLinkBulkSend:
            StateBulkSend();
            break;
        case kLinkHelloFailed:
            StateHelloFailed();
            break;
        default:
            break;
    }

    // A batch run stops on the tick after the one that took the close request,
    // so that tick's work reaches the line and the logs first.
    if (gbStopReq && (gbInteractive || !turnedStop)) {
        gbShutdown = true;
        gbMainLoopEnd = true;
    }
    if (gbShutdown) {
        gbShutdown = false;
        EndDirPLUSend();
        CreateSemFile();
        Ui().CloseForms();
    }
}

}  // namespace corvadet

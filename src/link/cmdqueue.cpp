#include "link/cmdqueue.h"

#include <algorithm>

#include "core/failure.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/globals.h"
#include "core/uihost.h"
#include "link/cassaload.h"
#include "link/dispatch.h"
#include "link/helloerr.h"
#include "link/line_trouble.h"
#include "link/port.h"
#include "link/runswitch.h"
#include "store/dirplu_backup.h"

namespace corvadet {

namespace {

// The register's keyboard unlock, closing a template.
constexpr std::string_view kUnlock = "*3;";

void FreeEntries() {
    for (CmdQueueEntry& entry : gCmdQueue) entry.nState = kCmdFree;
}

// The queue is emptied before its commands ran: among them may be the passes
// of a direct-key send, whose backup of the PC's table goes back first.
void DropEntries() {
    EndDirPLUSend();
    FreeEntries();
}

}  // namespace

void ResetCmdQueue() {
    gCmdQueue.fill(CmdQueueEntry{});
    gCmdQueueBackup.fill(CmdQueueEntry{});
    gRunStateBackup = CmdRunState{};
    gnPLUReadPendingBackup = 0;
    gnCmdCur = gnCmdCount = gnCmdCountLast = 0;
    gbPLUParPending = gbCmdQueueRunning = gbCmdQueueClear = false;
    gsngCmdQueueTime = 0.0;
    gbKeyLock = false;
}

bool AddCmd(std::string& templ, std::int16_t answers, double timeout, const std::string& descr) {
    if (gbKeyLock && templ.ends_with(kUnlock)) templ.resize(templ.size() - kUnlock.size());
    for (int i = 1; i <= kCmdQueueSize; ++i) {
        CmdQueueEntry& entry = gCmdQueue[static_cast<std::size_t>(i)];
        if (entry.nState != kCmdFree) continue;
        Ui().SetShowWait(timeout);
        entry.strCmd = templ;
        entry.nAnsCount = answers;
        entry.sngTimeout = timeout;
        entry.strDescr = descr;
        entry.nState = kCmdQueued;
        ++gnCmdCount;
        FollowRun();  // the first command queued starts the run
        return true;
    }
    // Every caller gives up at the first refusal; the user (or the batch log)
    // learns which command did not go.
    ReportFailure(kErrCommandOrRunError, GetLangText("Errori", "queuefull") + " " + (descr.empty() ? templ : descr));
    return false;
}

void RunCmdQueue() {
    if (gbCmdQueueClear) {
        gbCmdQueueClear = false;
        gbCmdQueueRunning = false;
        DropEntries();
        return;
    }
    if (gbCmdQueueRunning) {
        gsngCmdQueueTime = LinkNow();
        return;
    }
    for (int i = 1; i <= kCmdQueueSize; ++i) {
        CmdQueueEntry& entry = gCmdQueue[static_cast<std::size_t>(i)];
        if (entry.nState != kCmdQueued) continue;
        entry.nState = kCmdFree;
        if (StartCmd(entry.strCmd, entry.nAnsCount, entry.sngTimeout)) {
            gnCmdCur = static_cast<std::int16_t>(i);
            gbCmdQueueRunning = true;
        } else {
            gnCmdCount = 0;
            Ui().ClearShowWait(true);
            // An unattended run cannot wait for someone to plug the line in:
            // the register's greeting has failed (already reported), and the
            // engine skips its other commands and bulk sends as it does after
            // any failed greeting, then goes on with the next register.
            if (!gbInteractive) {
                gLink.bPLUSendReq = false;
                gLink.bIcoSendReq = false;
                gLink.nState = kLinkHelloFailed;
            } else if (std::ranges::none_of(gCmdQueue, [](const CmdQueueEntry& e) { return e.nState == kCmdQueued; })) {
                // The run ends here without reaching its register, and nothing
                // else would make the selected register current again.
                SetCassaAttiva();
            }
        }
        return;
    }
}

bool StartCmd(const std::string& body, std::int16_t answers, double timeout) {
    if (!ShowHelloErr()) return false;
    Ui().SetShowWait(timeout);
    gbCmdQueueClear = false;
    gLink.sngCmdTimeout = timeout;
    gLink.strCmd.clear();
    // Nothing of this command has gone out yet: the engine sends the protocol
    // level after a command only when its body went out.
    gLink.strLastCmd.clear();
    gLink.nState = 1;
    gLink.bHelloReq = true;
    // Whatever the register says from here until it has taken this command
    // belongs to an earlier one.
    gLink.bCmdTaken = false;
    gLink.bCmdFrameOut = false;
    ForgetLineTrouble();
    // A table this command reads is a failure of its own, however the last one went.
    ClearFailureLatches();
    EndDeliveryRefusal();
    if (body.empty()) {
        gLink.bCmdPending = false;
        return true;
    }
    gLink.strCmd = body;
    gLink.bCmdPending = true;
    gLink.nAnsPending = static_cast<std::int16_t>(gLink.nAnsPending + answers);
    return true;
}

void ClearCmdQueue() {
    gbCmdQueueClear = false;
    gbCmdQueueRunning = false;
    DropEntries();
    gnCmdCount = 0;
}

void PrepareCmdQueue(bool freeEntries) {
    gbPLUParPending = true;
    gbCmdQueueRunning = false;
    gbCmdQueueClear = false;
    gsngCmdQueueTime = LinkNow();
    if (freeEntries) DropEntries();
}

void DecAnsPending() {
    if (gLink.nAnsPending != 0) --gLink.nAnsPending;
}

void SaveCmdQueue() {
    gCmdQueueBackup = gCmdQueue;
    gRunStateBackup = gRunState;
    gnPLUReadPendingBackup = gnPLUReadPending;
}

void RestoreCmdQueue() {
    gCmdQueue = gCmdQueueBackup;
    gbCmdQueueClear = false;
    gnCmdCount = gnCmdCountLast;
    gRunState = gRunStateBackup;
    gnPLUReadPending = gnPLUReadPendingBackup;
}

}  // namespace corvadet

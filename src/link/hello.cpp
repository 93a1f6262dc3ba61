#include "link/hello.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/identanswer.h"
#include "core/identity.h"
#include "link/identtarget.h"
#include "link/line_trouble.h"
#include "link/nextcassa.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "link/receive.h"

namespace corvadet {

namespace {

// Hello types: 1 polls with DC1 and makes no status request; 0 asks for the
// status before every command; any other value only at the first greeting.
constexpr int kHelloTypeDc1 = 1;
constexpr int kHelloTypeStatusEachCommand = 0;

// The first greeting over a modem polls several times in a row: the far end
// may miss a poll just after the connection is made.
constexpr int kModemHelloPolls = 3;

// Protocol-level bits that make a register refuse commands, unless its low
// two bits say otherwise.
constexpr int kLevelMaskInteractive = 24;
constexpr int kLevelMaskBatch = 56;
constexpr int kLevelLowBits = 3;
constexpr int kLevelLowAccepting = 3;

int HelloType() { return gCassaConf.gnHelloType; }

// The current register's entry of the register list; nullptr outside it.
CassaEntry* CurrentEntry() {
    if (gnCassaAttiva < 0 || gnCassaAttiva >= kMaxCasse) return nullptr;
    return &gaCasse[gnCassaAttiva];
}

// No identity came: the progress window's errors and the batch error `code`;
// a batch run also says which device it greeted and the setup.ini that named
// it (a folder whose setup.ini names no port greets a default device in vain).
void ReportNoIdentity(BatchErrCode code) {
    const std::string text = GetLangText("Msg", "60") + " " + GetLangText("Msg1", "12");
    if (gbInteractive) {
        Ui().AddError(text, true);
        // The first greeting writes its code whatever the run (only a batch run names a log).
        if (code == kErrNoIdentity) WriteLogErr(code);
        return;
    }
    ReportFailure(code, text, LinkRegisterLabel() + ": no answer to the greeting on " + DescribePort());
}

bool RefusesCommands(int level) {
    const int mask = gbInteractive ? kLevelMaskInteractive : kLevelMaskBatch;
    return (level & mask) != 0 && (level & kLevelLowBits) < kLevelLowAccepting;
}

// Sends the greeting's frame (the status request, or "0;" for hello type 1)
// and drains the line after it: always with `drainAnyway`, else only once the
// register acknowledged it. The status request is a command of the
// greeting's own: what the register says once it took it (the history start
// request and lines) answers it; before, and after the line has drained, the
// running command's own mark holds. The frame's result.
int SendGreetingFrame(bool drainAnyway) {
    const bool taken = gLink.bCmdTaken;
    const bool statusRequest = gLink.bStatusReq;
    const int r = SendCmdFrame();
    if (r == 0 && statusRequest) gLink.bCmdTaken = true;
    if (r == 0 || drainAnyway) DrainLine();
    gLink.bCmdTaken = taken;
    return r;
}

// Sends the status request "0;#P;#H;" and handles what the register answers.
void RequestStatus(bool keptPending) {
    gLink.bCmdPending = false;
    gLink.bStatusReq = true;
    static_cast<void>(SendGreetingFrame(true));
    gLink.bCmdPending = keptPending;
}

// What the passes of GestHelloReq ended with.
enum class PassEnd { kIdentity, kNoIdentity, kSilent, kRunTimedOut, kAborted, kLineLost };

// A batch run gives up a register that has sent no byte at all (a SYN of a
// busy register counts) for this long while it was polled: switched off, or
// behind a network port that never drops its line. Nobody is there to press
// Abort, and every later register would lose its night to it.
constexpr double kSilentRegisterLimit = 60.0;

// Seconds the register has been silent while polled since `pollStart`.
double SilentFor(double pollStart) { return LinkNow() - std::max(pollStart, LastHeardAt()); }

// Polls until the register has answered with its identity (with the status
// request of hello type 0 in between), or the polling must stop.
PassEnd RunHelloPasses(bool keptPending) {
    const double pollStart = LinkNow();
    while (true) {
        SendHelloPoll();
        bool again = false;
        if (WaitIdent() != 0) {
            // A modem line that went down brings no identity however long one polls.
            if (LineLost()) return PassEnd::kLineLost;
            if (!gLink.bHelloRetry) return PassEnd::kNoIdentity;
            // Nobody stops an unattended run by hand: its polling ends when the
            // register has gone quiet, or with the run's time-out, which the
            // register step then reports for every register left.
            if (!gbInteractive && SilentFor(pollStart) >= kSilentRegisterLimit) return PassEnd::kSilent;
            if (!gbInteractive && RunTimedOut()) return PassEnd::kRunTimedOut;
            ShowStatusMsg("86", "2");
            again = true;
        } else if (!gLink.bStatusReq && HelloType() == kHelloTypeStatusEachCommand) {
            RequestStatus(keptPending);
            again = true;
        }
        if (gLink.bAbort) return PassEnd::kAborted;
        if (!again) return PassEnd::kIdentity;
    }
}

// The command is not sent: the register is marked, the queue empties itself at
// its next run and no answer is awaited.
void DropCommand() {
    if (CassaEntry* entry = CurrentEntry()) entry->bHelloFailed = true;
    gbCmdQueueClear = true;
    gLink.nAnsPending = 0;
}

// The register's work ends here: nothing more is asked of it.
void GiveUpRegister() {
    gLink.nAnsPending = 0;
    ClearCmdQueue();
    SetPGBValue(-1);
    DrainLine();
}

// The register greeted but did not take the command frame: refused every send
// (`sent` -2: a NAK or a wrong byte where the ACK belongs) or left each one
// unanswered (-1). Its greeting, which carries the command, failed. A line that
// went down or a user's stop are reported by the engine.
void ReportFrameNotTaken(std::string_view frame, int sent) {
    if (LineLost() || gLink.bAbort) return;
    const std::string why = (sent == -2 ? "refused " : "did not acknowledge ") + std::string(frame);
    ReportFailure(kErrHelloFailed, GetLangText("Msg", "60"),
                  LinkRegisterLabel() + ": " + why + " on " + DescribePort() + "; its remaining requests are skipped");
}

}  // namespace

int WaitIdent() {
    double start = LinkNow();
    bool identified = false;
    while (true) {
        bool gotFrame = false;
        if (InputPending() && RxFrame() == 0) {
            gotFrame = true;
            if (ChkFrame() == 0) {
                identified = true;
                NoteAnsweredWell();
            } else {
                // Whatever else the register had to say is handled as usual;
                // then it is asked again.
                ParseFrame();
                SendHelloPoll();
                start = LinkNow();
            }
        }
        if (!gotFrame) {
            if (gLink.bRS485) {
                // The identity that answers the poll is read on the next turn.
                SendEnqAddr();
            } else {
                WaitLineInput(start + gLink.sngTmoAns);
            }
        }
        Ui().ProcessEvents();
        if (identified || gLink.bAbort || LineLost() || LinkNow() >= start + gLink.sngTmoAns) break;
    }
    if (!identified) TraceLinkErr("4");
    return identified ? 0 : -1;
}

bool AnswersOnePoll() {
    if (!LinkPort().IsOpen() || LineLost()) return false;
    SendHelloPoll();
    const double deadline = LinkNow() + gLink.sngTmoAns;
    while (LinkNow() < deadline && !LineLost() && !gLink.bAbort) {
        if (InputPending()) {
            if (RxFrame() == 0) {
                if (ChkFrame() == 0) {
                    NoteAnsweredWell();
                    return true;
                }
                ParseFrame();
            }
        } else if (gLink.bRS485) {
            SendEnqAddr();
        } else {
            WaitLineInput(deadline);
        }
        Ui().ProcessEvents();
    }
    TraceLinkErr("4");
    return false;
}

bool DoHello() {
    const bool keptPending = gLink.bCmdPending;
    CassaEntry* entry = CurrentEntry();
    bool greeted = entry != nullptr && entry->bGreeted;
    bool identified = false;
    int frameSent = 0;
    if (!greeted) {
        const int polls = ModemLink() ? kModemHelloPolls : 1;
        for (int i = 0; i < polls; ++i) SendHelloPoll();
        identified = WaitIdent() == 0;
        if (identified) {
            gLink.bCmdPending = false;
            if (HelloType() != kHelloTypeDc1) gLink.bStatusReq = true;
            // A register that does not take the greeting's own frame has not
            // been greeted: its command would only be sent in vain after it.
            frameSent = SendGreetingFrame(false);
            greeted = frameSent == 0;
            gLink.bStatusReq = false;
        }
    }
    gLink.bCmdPending = keptPending;

    if (greeted) {
        if (entry != nullptr) entry->bGreeted = true;
        return true;
    }
    // A lost line is reported by the engine, which ends the register's work.
    if (identified) {
        ReportFrameNotTaken("the greeting's frame", frameSent);
    } else if (!LineLost()) {
        ReportNoIdentity(kErrNoIdentity);
    }
    SetPGBValue(-1);
    return false;
}

int GestHelloReq() {
    if (!DoHello()) return -1;
    const bool keptPending = gLink.bCmdPending;

    int r = -1;
    switch (RunHelloPasses(keptPending)) {
        case PassEnd::kAborted:
            // The user stopped the run: the command does not go out after all,
            // and a status request of this greeting must not ride on a later frame.
            gLink.bStatusReq = false;
            break;
        case PassEnd::kNoIdentity:
            GiveUpRegister();
            ReportNoIdentity(kErrHelloFailed);
            break;
        case PassEnd::kSilent:
            GiveUpRegister();
            ReportFailure(kErrNoIdentity, GetLangText("Msg", "60") + " " + GetLangText("Msg1", "12"),
                          LinkRegisterLabel() + ": sent nothing for " +
                              Format(static_cast<std::int64_t>(kSilentRegisterLimit), "0") + " s on " +
                              DescribePort() + "; its remaining requests are skipped");
            break;
        case PassEnd::kRunTimedOut:
            // The register step names this register with the others left.
            GiveUpRegister();
            break;
        case PassEnd::kLineLost:
            // The engine reports it and ends the register's work.
            gLink.nAnsPending = 0;
            gLink.bStatusReq = false;
            break;
        case PassEnd::kIdentity:
            gLink.bStatusReq = false;
            if (!gbInteractive) WriteIdentToTarget();
            if (gLink.strCmd.empty() || !RefusesCommands(gnIdentLevel)) {
                if (gLink.bConnTest) {
                    gLink.bCmdPending = false;
                    DropCommand();
                }
            } else {
                ShowStatusMsg("17", "71");
                gLink.bCmdPending = false;
                WriteLogErr(kErrProtoLevel);
                DropCommand();
            }
            r = 0;
            break;
    }

    // The command (or, once dropped, the empty frame "0;").
    if (r == 0) {
        // The frame layer marks the command taken once this frame is acknowledged.
        r = SendCmdFrame();
        if (r != 0) ReportFrameNotTaken("the command frame", r);
    }
    gLink.bCmdPending = keptPending;
    return r;
}

}  // namespace corvadet

#include "link/nextcassa.h"

#include "core/cassalist.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cassaload.h"
#include "link/cmdqueue.h"
#include "link/port.h"
#include "platform/numparse.h"

namespace corvadet {

namespace {

CassaEntry& Entry(int i) { return gaCasse[static_cast<std::size_t>(i)]; }

bool TakesPart(const CassaEntry& e) { return e.bConfigured && e.bEnabled; }

void EndAbortedRun() {
    for (int i = 0; i < kMaxCasse; ++i) {
        Entry(i).bDone = true;
        Entry(i).bHelloFailed = false;
    }
    gLink.bAbort = false;
    Ui().AddError(GetLangText("Msg", "87") + " " + GetLangText("Msg1", "23"), true);
    ClearCmdQueue();
    SetCassaAttiva();
    Ui().ClearShowWait(true);
}

// Makes the first register of the run not yet done current. A register whose
// entry cannot be made current (its number lies outside the network) cannot be
// served: it counts as done.
bool TakeNextRegister() {
    for (int i = 0; i < kMaxCasse; ++i) {
        CassaEntry& e = Entry(i);
        if (!TakesPart(e) || e.bDone) continue;
        if (MakeCassaCurrent(i)) return true;
        e.bDone = true;
    }
    return false;
}

// The registers that refused the command get it once more. Re-arming them on
// every pass would serve a register that always refuses until the run times
// out; the connection test alone greets again until its own time is up.
bool RearmRefused() {
    bool any = false;
    for (int i = 0; i < kMaxCasse; ++i) {
        CassaEntry& e = Entry(i);
        if (!TakesPart(e) || !e.bHelloFailed) continue;
        if (e.bRetried && !gLink.bConnTest) continue;
        e.bDone = false;
        e.bHelloFailed = false;
        e.bRetried = true;
        any = true;
    }
    return any;
}

// The run's time-out passed. A batch run names each register it has not
// served (the one cut short included) with its own line and columns, so that
// no register's lost night goes unnoticed; the windows show the stop itself.
void NameUnservedRegisters() {
    if (gbInteractive) {
        WriteLogErr(kErrRunTimeout);
        return;
    }
    bool named = false;
    for (int i = 0; i < kMaxCasse; ++i) {
        const CassaEntry& e = Entry(i);
        if (!TakesPart(e) || e.bDone) continue;
        named = true;
        const int number = ValInt(e.strNumero, 0, kMaxCasse - 1, i) + 1;
        ReportFailureOf(i, kErrRunTimeout, "",
                        "register " + Format(number, "0") + ": not served, the run's time-out of " +
                            Format(static_cast<std::int64_t>(gsngCmdTimeout), "0") + " s passed");
    }
    // Every register was served, but not within the run's time: still a failure of the run.
    if (!named) WriteLogErr(kErrRunTimeout);
}

// The run's time-out has been logged: every later step of the same run (each
// request still in the list asks for one) ends it again without a line more.
bool gbRunTimeoutLogged = false;

}  // namespace

bool RunTimedOut() { return gsngRunStart + gsngCmdTimeout < LinkNow(); }

bool GestNextCassa(bool first) {
    if (first) {
        ResetCassaTimers();
        gbRunTimeoutLogged = false;
    } else {
        if (RunTimedOut()) {
            gLink.bAbort = true;
            if (!gbRunTimeoutLogged) NameUnservedRegisters();
            gbRunTimeoutLogged = true;
        }
        if (gLink.bAbort) {
            EndAbortedRun();
            return false;
        }
    }
    gLink.bAbort = false;
    do {
        if (TakeNextRegister()) return true;
    } while (RearmRefused());
    SetCassaAttiva();
    return false;
}

void TakeAbortStep() {
    for (int i = gnCmdCur + 1; i <= kCmdQueueSize; ++i) gCmdQueue[static_cast<std::size_t>(i)].nState = kCmdFree;
    if (gLink.nState == 0) GestNextCassa(false);
}

void AbortOper() {
    if (gLink.bAbort) return;
    gLink.bAbort = true;
    WriteLogErr(kErrUserStop);
}

}  // namespace corvadet

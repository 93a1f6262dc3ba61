#include "link/maintimer.h"

#include <algorithm>
#include <cmath>

#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/status.h"
#include "core/uihost.h"
#include "link/handhello.h"
#include "link/port.h"
#include "link/runswitch.h"
#include "link/timermain.h"
#include "platform/clock.h"

namespace corvadet {

namespace {

constexpr double kInterval = kMainTimerMs / 1000.0;

bool gbInTick = false;
bool gbTicked = false;        // a tick has run since the loop was prepared
double gsngLastTick = 0.0;    // start of the last tick

// The status message stays for the ticks its caller gave.
void CountStatusDown() {
    if (gnStatusCount == 0) return;
    if (--gnStatusCount == 0) Ui().SetStatusText("");
}

}  // namespace

void ResetMainTimer() {
    ResetRunSwitch();
    gbInTick = false;
    gbTicked = false;
    gsngLastTick = 0.0;
}

void PrepareMainLoop() {
    gLink.bIcoSendReq = false;
    gLink.bPLUSendReq = false;
    gLink.nState = 0;
    gbStopReq = false;
    gbCloseReq = false;
    gbFirstTick = true;
    gbShutdown = false;
    gbTicked = false;
}

bool MainTimerTick() {
    // A greeting by hand owns the line while it waits: a step of the engine
    // would start a queued command the greeting then forces back to idle.
    if (gbInTick || HandGreetingRuns()) return false;
    struct InTick {
        InTick() { gbInTick = true; }
        ~InTick() { gbInTick = false; }
    } inTick;
    gbTicked = true;
    gsngLastTick = LinkNow();
    CountStatusDown();
    GestTimerMain();
    FollowRun();  // whichever step ended the run, the windows learn it here
    return gbMainLoopEnd;
}

bool TickRunning() { return gbInTick; }

double NextTickDue() { return gbTicked ? gsngLastTick + kInterval : LinkNow(); }

bool RunDueTick() {
    if (gbInTick || LinkNow() < NextTickDue()) return false;
    MainTimerTick();
    return true;
}

void LetEventsRun() {
    const double wait = std::min(NextTickDue() - LinkNow(), kInterval);
    if (wait > 0.0) platform::GetClock().SleepMs(static_cast<int>(std::ceil(wait * 1000.0)));
    Ui().ProcessEvents();
}

}  // namespace corvadet

/*
 * Derives from the link state, the queue and the bulk requests whether a run lasts, and tells the
 * window host only when that changes.
 */
#include "link/runswitch.h"

#include <algorithm>

#include "core/cassalist.h"
#include "core/linkrec.h"
#include "core/runstate.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"

namespace corvadet {

namespace {

bool gbRunTold = false;
int gnRunsStarted = 0;

}  // namespace

int QueuedCommands() {
    return static_cast<int>(
        std::ranges::count_if(gCmdQueue, [](const CmdQueueEntry& e) { return e.nState == kCmdQueued; }));
}

bool RunLasts() {
    return gLink.nState != kLinkIdle || gbCmdQueueRunning || QueuedCommands() > 0 || gLink.bPLUSendReq || gLink.bIcoSendReq;
}

void FollowRun() {
    const bool lasts = RunLasts();
    if (lasts == gbRunTold) return;
    // Stored before the host is called, so a nested FollowRun sees no change.
    gbRunTold = lasts;
    if (lasts) {
        ++gnRunsStarted;
        Ui().RunStarted();
    } else {
        Ui().RunEnded();
    }
}

void LeaveOutOfRunTime(double seconds) {
    if (seconds <= 0.0) return;
    // A 30-second question moves both reference times 30 later, so elapsed time leaves it out.
    gLink.sngLastTime += seconds;
    gsngRunStart += seconds;
}

int RunsStarted() { return gnRunsStarted; }

// gnRunsStarted is kept, so a later run does not reuse an earlier number.
void ResetRunSwitch() { gbRunTold = false; }

}  // namespace corvadet

#include "link/cmdqueue.h"

#include "core/linkrec.h"

namespace corvadet {

void ClearCmdQueue() {
    gbCmdQueueClear = false;
    gbCmdQueueRunning = false;
    for (CmdQueueEntry& entry : gCmdQueue) entry.nState = kCmdFree;
    gnCmdCount = 0;
}

void DecAnsPending() {
    if (gLink.nAnsPending != 0) --gLink.nAnsPending;
}

}  // namespace corvadet

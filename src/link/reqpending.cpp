#include "link/reqpending.h"

#include "core/runstate.h"
#include "link/cmdqueue.h"

namespace corvadet {

bool CheckReqPending() {
    for (int i = 1; i <= kCmdQueueSize; ++i) {
        if (gCmdQueue[i].nState == kCmdQueued) {
            IncPGBDone();
            return true;
        }
    }
    SetPGBDone(0);
    gnCmdCountLast = gnCmdCount;
    gnCmdCur = 0;
    gnCmdCount = 0;
    return false;
}

}  // namespace corvadet

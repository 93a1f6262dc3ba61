#include "link/reqpending.h"

#include "core/runstate.h"
#include "link/cmdqueue.h"

namespace corvadet {

void EndRunTransfers() {
    // Read flags off, PLU reads none, files closed and their words -2.
    ClearRxFlags();
    // The send cursors too: a range left half sent must not answer a request
    // that comes later (a slow register's late "next record") with its next record.
    gRunState = CmdRunState{};
}

bool CheckReqPending() {
    for (int i = 1; i <= kCmdQueueSize; ++i) {
        if (gCmdQueue[i].nState == kCmdQueued) {
            IncPGBDone();
            return true;
        }
    }
    SetPGBDone(0);
    EndRunTransfers();
    gnCmdCountLast = gnCmdCount;
    gnCmdCur = 0;
    gnCmdCount = 0;
    return false;
}

}  // namespace corvadet

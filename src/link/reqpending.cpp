#include "link/reqpending.h"

#include <string>

#include "core/cassaconf.h"
#include "core/failure.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "link/cmdqueue.h"
#include "link/history_position.h"
#include "link/port.h"
#include "store/tablefile.h"

namespace corvadet {

void EndRunTransfers() {
    // A history read, whole or cut short (the register fell silent, a line
    // could not be stored, the run was stopped), leaves its position in
    // Cassa.txt, so that it stays true once the shop moves Storico.txt away.
    if (!FinishHistoryRead()) {
        const std::string settings = CassaTxtPath().string();
        ReportFailure(kErrCommandOrRunError, GetLangText("Errori", "filewrite") + " " + settings,
                      LinkRegisterLabel() + ": " + settings +
                          ": the history's read position could not be saved; the next start saves it from " +
                          TableFilePath(kFileStorico).string());
    }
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

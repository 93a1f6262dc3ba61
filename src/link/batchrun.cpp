#include "link/batchrun.h"

namespace corvadet {

void ResetBatchRunner() {
    gnReqIndex = -1;
    gstrHistTarget.clear();
}

bool NextRequest() { return false; }

}  // namespace corvadet

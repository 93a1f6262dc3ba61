#include "link/batchconf.h"

#include "core/logs.h"

#include <iostream>

namespace corvadet {

bool LoadBatchSetup() { return true; }

bool LoadBatchConf() {
    // No request is read or run yet: the run must not end as the success a
    // scheduled job would record.
    std::cerr << "corvadet: batch requests are not run by this build\n";
    gbBatchErrRaised = true;
    return false;
}

}  // namespace corvadet

#include "link/batchconf.h"

namespace corvadet {

bool LoadBatchSetup() { return true; }

bool LoadBatchConf() { return false; }

}  // namespace corvadet

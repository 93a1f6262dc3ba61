#include "link/cmdgeneral.h"

#include "link/builder.h"

namespace corvadet {

bool CmdKeyLock(bool lock, bool first) {
    return QueueCommands({.clearStatus = true,
                          .step = first ? RegisterStep::kStartRun : RegisterStep::kNextRegister,
                          .templates = {lock ? CmdTemplate{"*2;", 0, 2.5, "*2"} : CmdTemplate{"*3;", 0, 2.5, "*3"}}});
}

}  // namespace corvadet

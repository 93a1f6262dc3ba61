/*
 * Turns lock, unlock, raw and card-clear requests into queued commands; a held lock is also kept
 * in gbKeyLock, which must be set before the command is built and turned back when queueing fails.
 */
#include "link/cmdgeneral.h"

#include <string>

#include "core/cassalist.h"
#include "link/builder.h"
#include "link/cmdqueue.h"
#include "link/cmdreport.h"

namespace corvadet {

bool CmdKeyLock(bool lock, bool first) {
    return QueueCommands({.clearStatus = true,
                          .step = StepOf(first),
                          .templates = {lock ? CmdTemplate{"*2;", 0, 2.5, "*2"} : CmdTemplate{"*3;", 0, 2.5, "*3"}}});
}

bool CmdHoldKeyLock(bool lock) {
    // Set first: while the lock is held every template loses its "*3;", and the
    // unlock would lose itself.
    gbKeyLock = lock;
    if (CmdKeyLock(lock, true)) return true;
    gbKeyLock = !lock;
    return false;
}

bool CmdSendRaw(std::string_view command) {
    // A command "X" is queued as "+4;X;" with "X" as its token; no "*2;" or "*3;" is put around it
    // here, so the register's lock is left to the command itself.
    return QueueCommands({.clearStatus = true,
                          .step = RegisterStep::kNextRegister,
                          .templates = {{.text = "+4;" + std::string(command) + ";",
                                         .answers = 0,
                                         .token = command,
                                         .raw = true}}});
}

bool CmdCardCli() { return false; }

bool CmdClearCard() { return CmdClearDel("#F", RegisterStep::kStartRun); }

}  // namespace corvadet

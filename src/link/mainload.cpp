/*
 * Runs the set-up steps in a fixed order, ending with PrepareMainLoop so that the engine's flags
 * are reset last.
 */
#include "link/mainload.h"

#include "core/globals.h"
#include "core/money.h"
#include "core/seriallog.h"
#include "link/maintimer.h"
#include "link/port.h"

namespace corvadet {

void LoadMainWindowState() {
    SetSerLogName();
    InitDecSep();
    if (gbInteractive) gstrBaseDir = gCassaDir;
    InitCurrencyDec();
    LoadCommSettings();
    PrepareMainLoop();
}

}  // namespace corvadet

/*
 * Restores the run-state words to their start values and turns the first close request into a stop
 * request.
 */
#include "core/runmode.h"

namespace corvadet {

void ResetRunMode() {
    gCommandLine.clear();
    gModemIni.clear();
    gPhoneBookIni.clear();
    gbSplashOk = false;
    gstrCassaFolderTitle.clear();
    gbFirstUnload = true;
    gbAllowExit = false;
    gbHelloShown = false;
    gnWindowState = 0;
    gbSortPLU = true;
    gbFirstTick = false;
    gbCloseReq = false;
    gbStopReq = false;
    gbShutdown = false;
    gbMainLoopEnd = false;
}

void RequestMainClose() {
    // Works once per run: the flag stays false until ResetRunMode sets it again.
    if (!gbFirstUnload) return;
    gbFirstUnload = false;
    gbCloseReq = true;
}

}  // namespace corvadet

#include "core/runmode.h"

namespace corvadet {

void ResetRunMode() {
    gCommandLine.clear();
    gModemIni.clear();
    gPhoneBookIni.clear();
    gbSplashOk = false;
    gbFirstUnload = true;
    gbHelloShown = false;
    gnWindowState = 0;
    gbSortPLU = true;
    gbStopReq = false;
}

}  // namespace corvadet

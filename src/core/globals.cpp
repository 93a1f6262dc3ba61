#include "core/globals.h"

namespace corvadet {

void ResetCoreGlobals() {
    gbInteractive = false;
    gCassaDir.clear();
    gstrBaseDir.clear();
    gSetupIni.clear();
    gbFillSample = false;
    gbGlobPLU = false;
    gstrGlobPLUDir.clear();
}

std::filesystem::path BaseConfigIni() { return gstrBaseDir / "config.ini"; }

}  // namespace corvadet

/*
 * Puts the core run state, money included, back to its start values and derives the config.ini
 * path from the base folder at each call, so a later change of folder counts.
 */
#include "core/globals.h"

#include "core/money.h"

namespace corvadet {

void ResetCoreGlobals() {
    gbInteractive = false;
    gCassaDir.clear();
    gstrBaseDir.clear();
    gstrFastPLUFile.clear();
    gbPLUAckRequired = false;
    gstrIconBmpFile.clear();
    gnIconIndex = 0;
    gstrLogoBinFile.clear();
    gSetupIni.clear();
    gbFillSample = false;
    gbGlobPLU = false;
    gstrGlobPLUDir.clear();
    glHstLimit = 0;
    ResetMoney();
}

std::filesystem::path BaseConfigIni() { return gstrBaseDir / "config.ini"; }

}  // namespace corvadet

#include "core/tablesizes.h"

#include <limits>

#include "core/configlevel.h"
#include "core/vekcassaconfig.h"

namespace corvadet {

void ResetTableSizes() {
    gnNumFMult = 250;
    gnNumGrpRep = 12;
    gnNumGrpSta = 19;
    gnNumClienti = 100;
    gnNumClientGroups = 255;
    gnNumCamerieri = 20;
    gnNumOperatori = 20;
    gnNumBollini = 4;
    gnNumValute = 4;
    gnNumRResto = 8;
    gnNumScoMag = 20;
    gnNumModPag = 40;
    gnNumTagliTicket = 15;
    gnNumDirPLU = 250;
    gnNumReparti = 250;
    glNumPLU = 32000;
    gnNumRigheInt = 6;
    gnNumRigheFin = 2;
}

namespace {

struct VEKSize {
    std::int16_t* size;
    NumRange VEKCassaConfig::* range;
};

// The sizes the VEK family takes from the capability record.
const VEKSize kVEKSizes[] = {
    {&gnNumFMult, &VEKCassaConfig::objNumMacro},
    {&gnNumClienti, &VEKCassaConfig::objNumClienti},
    {&gnNumCamerieri, &VEKCassaConfig::objNumCamerieri},
    {&gnNumOperatori, &VEKCassaConfig::objNumOperatori},
    {&gnNumModPag, &VEKCassaConfig::objNumCausaliPag},
    {&gnNumTagliTicket, &VEKCassaConfig::objNumTagliTicket},
    {&gnNumDirPLU, &VEKCassaConfig::objNumPluDiretti},
    {&gnNumReparti, &VEKCassaConfig::objNumReparti},
};

// The largest PLU count a register has room for: the capability record's own maximum
// when it gives one, never above kMaxPLUCount.
std::int32_t MaxPLUCount() {
    const std::int32_t max = gVEKCassaConfig.objNumPlu.lngMaxVal;
    return max > 0 && max < kMaxPLUCount ? max : kMaxPLUCount;
}

}  // namespace

bool FitsTableCount(std::int32_t size) { return size >= 0 && size <= std::numeric_limits<std::int16_t>::max(); }

bool FitsPLUCount(std::int32_t size) { return size >= 0 && size <= MaxPLUCount(); }

void TakeVEKTableSizes() {
    for (const VEKSize& s : kVEKSizes) {
        std::int32_t v = (gVEKCassaConfig.*s.range).lngCurVal;
        if (FitsTableCount(v)) *s.size = static_cast<std::int16_t>(v);
    }
    gnNumScoMag = ConfigLevel::Instance().GetNumScoMag();
    // A count below 0 or above the record's own maximum is no count: the default stays,
    // as for the 16-bit sizes. A damaged file must not make the PLU table fill the disk.
    const std::int32_t plu = gVEKCassaConfig.objNumPlu.lngCurVal;
    if (FitsPLUCount(plu)) glNumPLU = plu;
    gnNumRigheInt = 9;
}

}  // namespace corvadet

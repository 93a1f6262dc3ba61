// Defaults of a new VEKCassa.txt, per model code. Each key has a list of
// cases tried in order (the model codes a case names, and its value), then the
// value for every other code. kLateSet in a case stands for the late VEK set of
// the model table. The codes are checked against the model table when this file
// is compiled, so a code no VEK model has cannot slip in unnoticed.

#include <array>
#include <iterator>
#include <limits>

#include "core/configlevel_models.h"
#include "core/tablesizes.h"
#include "core/vekcassaconfig.h"

namespace corvadet {

namespace {

// Stands, in a case's codes, for every code of the late VEK set.
constexpr std::int16_t kLateSet = -1;

struct DefaultCase {
    std::array<std::int16_t, 6> codes{};  // the model codes the case names; 0 for none
    std::int32_t value = 0;
};

struct KeyDefault {
    std::string_view key;
    std::int32_t otherwise;
    DefaultCase cases[6];
};

// Stands for "the model code itself" as a default.
constexpr std::int32_t kModelCode = std::numeric_limits<std::int32_t>::min();

constexpr KeyDefault kDefaults[] = {
    {"lngModello", kModelCode, {}},
    {"bytPiattHw", 4, {}},
    {"bytPaese", 1, {}},
    {"bytCliente", 4,
     {{{100}, 7}, {{105, 106, 107, 108, 113, 119}, 5}, {{109, 110, 111, 122}, 11}, {{120, 121}, 12},
      {{123}, 14}, {{124}, 13}}},
    {"bytEmula2215", 0, {}},
    {"bytNotaCredito", 1, {}},
    {"bytCliche", 0, {{{kLateSet}, 1}}},
    {"bytIntSconl", 36, {}},
    {"bytFinSconl", 36, {}},
    {"bytPluDescl", 30, {}},
    {"bytRepDescl", 30, {}},
    {"bytIcoDescl", 14, {{{101, 105, 107, 109, 112, kLateSet}, 11}}},
    {"bytScoDescl", 28, {}},
    {"bytDescLen", 30, {}},
    {"bytFiscale", 1, {}},
    {"bytChipMaster", 0, {}},
    {"bytExtPeriph", 1, {}},
    {"bytGioElett", 1, {}},
    {"bytMfDimHash", 6, {}},
    {"bytTipoRiserva", 0, {}},
    {"bytEjPswProg", 12, {}},
    {"bytAllVoidFisc", 0, {}},
    {"bytLearnMode", 1, {}},
    {"bytPrintBarCode", 1, {}},
    {"bytDisplayCli", 0, {}},
    {"bytArchiviMmcsd", 0, {}},
    {"bytMmcFormat", 0, {}},
    {"bytRistoranti", 1, {{{101, 109, kLateSet}, 0}}},
    {"bytClienti", 1, {}},
    {"bytCamerieri", 1, {{{101, 109, kLateSet}, 0}}},
    {"bytSlipPrinter", 1, {{{kLateSet}, 0}}},
    {"bytFCautag", 5, {{{kLateSet}, 0}}},
    {"bytLCautag", 9, {{{kLateSet}, 0}}},
    {"bytNumPagRam", 0, {}},
    {"bytNumPagCli", 0, {}},
    {"bytNumPagRis", 0, {}},
    {"bytNumPagDif", 0, {}},
    {"bytPrinPresent", 0, {}},
    {"bytPriPwrSupInt", 0, {}},
    {"bytOpeDisplay5", 0, {{{113}, 1}}},
    {"bytCustDisplayNum", 12, {}},
    {"bytCompresso", 0, {}},
    {"bytSizeRigaGen", 36, {}},
    {"bytSizeRigaComp", 36, {}},
    {"bytSizeRigaVid", 35, {}},
    {"bytNumMaxCom", 1, {}},
    {"bytMngScale", 0, {}},
    {"bytTipoTastiera", 0,
     {{{107, 112}, 2}, {{108, 113}, 3}, {{114, 119, 122}, 4}, {{116, 120, 121, 123, 124}, 5}}},
    {"bytRigheBico", 200, {}},
    {"intDimRigheBico", 10816, {}},
    {"bytLenFill", 0, {}},
    {"bytLenTxtSico", 24, {}},
    {"bytRigheIcoDsp", 29, {}},
    {"intDimIcoDsp", 509, {}},
    {"bytNumIva", 6, {}},
    {"bytNumTiva", 0, {}},
    {"bytDecQty", 3, {}},
    {"bytDecVal", 0, {}},
    {"bytDecSco", 2, {}},
    {"bytRisto", 1, {{{kLateSet}, 0}}},
    {"bytTVent", 0, {}},
    {"bytLogo", 1, {}},
    {"bytKeyb1", 1, {}},
    {"bytKeyb2", 0, {}},
    {"bytRemoto1", 0, {}},
    {"bytRemoto2", 0, {}},
    {"bytFlgEuro", 0, {}},
    {"intConferma", 0, {}},
    {"bytLenMat", 8, {}},
    {"bytTestina", 0, {}},
    {"bytDecIva", 0, {}},
    {"bytPrnType", 0, {}},
    {"intFirstClose", 0, {}},
    {"bytFlagKeyboard", 0, {}},
    {"bytNumSconti", 20, {{{kLateSet}, 4}}},
    {"bytNumTastiSconti", 8, {{{kLateSet}, 4}}},

    // Ranges: minimum, current, maximum.
    {"objNumOutsideComments.lngMinVal", 0, {}},
    {"objNumOutsideComments.lngCurVal", 0, {{{100}, 200}}},
    {"objNumOutsideComments.lngMaxVal", 200, {}},
    {"objNumIcone.lngMinVal", 0, {}},
    {"objNumIcone.lngCurVal", 1, {{{100}, 15}}},
    {"objNumIcone.lngMaxVal", 25, {}},
    {"objNumIconeDisplay.lngMinVal", 0, {}},
    {"objNumIconeDisplay.lngCurVal", 1, {{{100}, 2}, {{kLateSet}, 0}}},
    {"objNumIconeDisplay.lngMaxVal", 25, {}},
    {"objNumMacro.lngMinVal", 0, {}},
    {"objNumMacro.lngCurVal", 4, {}},
    {"objNumMacro.lngMaxVal", 250, {}},
    {"objNumCausaliPag.lngMinVal", 6, {}},
    {"objNumCausaliPag.lngCurVal", 10, {{{kLateSet}, 6}}},
    {"objNumCausaliPag.lngMaxVal", 40, {}},
    {"objNumTagliTicket.lngMinVal", 0, {}},
    {"objNumTagliTicket.lngCurVal", 5, {{{kLateSet}, 0}}},
    {"objNumTagliTicket.lngMaxVal", 15, {}},
    {"objNumOperatori.lngMinVal", 2, {}},
    {"objNumOperatori.lngCurVal", 4, {{{100}, 2}, {{kLateSet}, 5}}},
    {"objNumOperatori.lngMaxVal", 20, {}},
    {"objNumReparti.lngMinVal", 4, {}},
    {"objNumReparti.lngCurVal", 30, {{{100}, 250}, {{kLateSet}, 12}}},
    {"objNumReparti.lngMaxVal", 250, {}},
    {"objNumPluDiretti.lngMinVal", 0, {}},
    {"objNumPluDiretti.lngCurVal", 30, {{{kLateSet}, 0}}},
    {"objNumPluDiretti.lngMaxVal", 250, {}},
    {"objNumCamerieri.lngMinVal", 0, {}},
    {"objNumCamerieri.lngCurVal", 4, {{{100, 101, 109, kLateSet}, 0}}},
    {"objNumCamerieri.lngMaxVal", 20, {}},
    {"objNumTavoli.lngMinVal", 0, {}},
    {"objNumTavoli.lngCurVal", 50, {{{100, 101, 109, kLateSet}, 0}}},
    {"objNumTavoli.lngMaxVal", 200, {}},
    {"objNumPortate.lngMinVal", 0, {}},
    {"objNumPortate.lngCurVal", 15, {{{100, 101, 109, kLateSet}, 0}}},
    {"objNumPortate.lngMaxVal", 9999, {}},
    {"objNumClienti.lngMinVal", 0, {}},
    {"objNumClienti.lngCurVal", 100, {{{100, 101, 109}, 0}, {{kLateSet}, 300}}},
    {"objNumClienti.lngMaxVal", 10000, {}},
    {"objNumRigheDiff.lngMinVal", 0, {}},
    {"objNumRigheDiff.lngCurVal", 30, {{{100, 101, 109, kLateSet}, 0}}},
    {"objNumRigheDiff.lngMaxVal", 3000, {}},
    {"objNumRigheStorico.lngMinVal", 300, {}},
    {"objNumRigheStorico.lngCurVal", 300, {}},
    {"objNumRigheStorico.lngMaxVal", 3000, {}},
    {"objNumPlu.lngMinVal", 0, {}},
    {"objNumPlu.lngCurVal", 3000, {{{100}, 0}}},
    {"objNumPlu.lngMaxVal", kMaxPLUCount, {}},
};

static_assert(std::size(kDefaults) == kVEKCassaKeyCount);

// True when a case names `code`.
constexpr bool CaseNames(const DefaultCase& c, int code) {
    for (std::int16_t listed : c.codes) {
        if (listed == kLateSet ? IsLateVekCode(code) : listed != 0 && listed == code) return true;
    }
    return false;
}

// Every code a case names is the code of a VEK model (or the late set).
constexpr bool NamesOnlyVekModels() {
    for (const KeyDefault& entry : kDefaults)
        for (const DefaultCase& c : entry.cases)
            for (std::int16_t listed : c.codes)
                if (listed != 0 && listed != kLateSet && !IsVekModelCode(listed)) return false;
    return true;
}

static_assert(NamesOnlyVekModels(), "a default case names a code that is no VEK model");

}  // namespace

std::int32_t VEKCassaDefault(std::string_view key, int cashModelCode) {
    for (const KeyDefault& entry : kDefaults) {
        if (entry.key != key) continue;
        if (entry.otherwise == kModelCode) return cashModelCode;
        for (const DefaultCase& c : entry.cases) {
            if (CaseNames(c, cashModelCode)) return c.value;
        }
        return entry.otherwise;
    }
    return 0;
}

}  // namespace corvadet

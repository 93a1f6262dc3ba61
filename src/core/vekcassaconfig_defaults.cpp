// Defaults of a new VEKCassa.txt, per model code. Each key has a list of
// cases tried in order ("codes: value"), then the value for every other code.
// "Late" in a case stands for the late VEK set of the model table.

#include <charconv>
#include <iterator>
#include <limits>

#include "core/configlevel_models.h"
#include "core/vekcassaconfig.h"

namespace corvadet {

namespace {

struct DefaultCase {
    std::string_view codes;  // "100, 101, 109, Late"
    std::int32_t value;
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
     {{"100", 7}, {"105, 106, 107, 108, 113, 119", 5}, {"109, 110, 111, 122", 11}, {"120, 121", 12},
      {"123", 14}, {"124", 13}}},
    {"bytEmula2215", 0, {}},
    {"bytNotaCredito", 1, {}},
    {"bytCliche", 0, {{"Late", 1}}},
    {"bytIntSconl", 36, {}},
    {"bytFinSconl", 36, {}},
    {"bytPluDescl", 30, {}},
    {"bytRepDescl", 30, {}},
    {"bytIcoDescl", 14, {{"101, 105, 107, 109, 112, Late", 11}}},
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
    {"bytRistoranti", 1, {{"101, 109, Late", 0}}},
    {"bytClienti", 1, {}},
    {"bytCamerieri", 1, {{"101, 109, Late", 0}}},
    {"bytSlipPrinter", 1, {{"Late", 0}}},
    {"bytFCautag", 5, {{"Late", 0}}},
    {"bytLCautag", 9, {{"Late", 0}}},
    {"bytNumPagRam", 0, {}},
    {"bytNumPagCli", 0, {}},
    {"bytNumPagRis", 0, {}},
    {"bytNumPagDif", 0, {}},
    {"bytPrinPresent", 0, {}},
    {"bytPriPwrSupInt", 0, {}},
    {"bytOpeDisplay5", 0, {{"113", 1}}},
    {"bytCustDisplayNum", 12, {}},
    {"bytCompresso", 0, {}},
    {"bytSizeRigaGen", 36, {}},
    {"bytSizeRigaComp", 36, {}},
    {"bytSizeRigaVid", 35, {}},
    {"bytNumMaxCom", 1, {}},
    {"bytMngScale", 0, {}},
    {"bytTipoTastiera", 0,
     {{"107, 112", 2}, {"108, 113", 3}, {"114, 119, 122", 4}, {"116, 120, 121, 123, 124", 5}}},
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
    {"bytRisto", 1, {{"Late", 0}}},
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
    {"bytNumSconti", 20, {{"Late", 4}}},
    {"bytNumTastiSconti", 8, {{"Late", 4}}},

    // Ranges: minimum, current, maximum.
    {"objNumOutsideComments.lngMinVal", 0, {}},
    {"objNumOutsideComments.lngCurVal", 0, {{"100", 200}}},
    {"objNumOutsideComments.lngMaxVal", 200, {}},
    {"objNumIcone.lngMinVal", 0, {}},
    {"objNumIcone.lngCurVal", 1, {{"100", 15}}},
    {"objNumIcone.lngMaxVal", 25, {}},
    {"objNumIconeDisplay.lngMinVal", 0, {}},
    {"objNumIconeDisplay.lngCurVal", 1, {{"100", 2}, {"Late", 0}}},
    {"objNumIconeDisplay.lngMaxVal", 25, {}},
    {"objNumMacro.lngMinVal", 0, {}},
    {"objNumMacro.lngCurVal", 4, {}},
    {"objNumMacro.lngMaxVal", 250, {}},
    {"objNumCausaliPag.lngMinVal", 6, {}},
    {"objNumCausaliPag.lngCurVal", 10, {{"Late", 6}}},
    {"objNumCausaliPag.lngMaxVal", 40, {}},
    {"objNumTagliTicket.lngMinVal", 0, {}},
    {"objNumTagliTicket.lngCurVal", 5, {{"Late", 0}}},
    {"objNumTagliTicket.lngMaxVal", 15, {}},
    {"objNumOperatori.lngMinVal", 2, {}},
    {"objNumOperatori.lngCurVal", 4, {{"100", 2}, {"Late", 5}}},
    {"objNumOperatori.lngMaxVal", 20, {}},
    {"objNumReparti.lngMinVal", 4, {}},
    {"objNumReparti.lngCurVal", 30, {{"100", 250}, {"Late", 12}}},
    {"objNumReparti.lngMaxVal", 250, {}},
    {"objNumPluDiretti.lngMinVal", 0, {}},
    {"objNumPluDiretti.lngCurVal", 30, {{"Late", 0}}},
    {"objNumPluDiretti.lngMaxVal", 250, {}},
    {"objNumCamerieri.lngMinVal", 0, {}},
    {"objNumCamerieri.lngCurVal", 4, {{"100, 101, 109, Late", 0}}},
    {"objNumCamerieri.lngMaxVal", 20, {}},
    {"objNumTavoli.lngMinVal", 0, {}},
    {"objNumTavoli.lngCurVal", 50, {{"100, 101, 109, Late", 0}}},
    {"objNumTavoli.lngMaxVal", 200, {}},
    {"objNumPortate.lngMinVal", 0, {}},
    {"objNumPortate.lngCurVal", 15, {{"100, 101, 109, Late", 0}}},
    {"objNumPortate.lngMaxVal", 9999, {}},
    {"objNumClienti.lngMinVal", 0, {}},
    {"objNumClienti.lngCurVal", 100, {{"100, 101, 109", 0}, {"Late", 300}}},
    {"objNumClienti.lngMaxVal", 10000, {}},
    {"objNumRigheDiff.lngMinVal", 0, {}},
    {"objNumRigheDiff.lngCurVal", 30, {{"100, 101, 109, Late", 0}}},
    {"objNumRigheDiff.lngMaxVal", 3000, {}},
    {"objNumRigheStorico.lngMinVal", 300, {}},
    {"objNumRigheStorico.lngCurVal", 300, {}},
    {"objNumRigheStorico.lngMaxVal", 3000, {}},
    {"objNumPlu.lngMinVal", 0, {}},
    {"objNumPlu.lngCurVal", 3000, {{"100", 0}}},
    {"objNumPlu.lngMaxVal", 65520, {}},
};

static_assert(std::size(kDefaults) == kVEKCassaKeyCount);

// True when `code` is named in a case's list ("100, 101, Late").
bool CaseNames(std::string_view codes, int code) {
    while (!codes.empty()) {
        const auto comma = codes.find(',');
        std::string_view token = codes.substr(0, comma);
        codes = comma == std::string_view::npos ? std::string_view{} : codes.substr(comma + 1);
        while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
        if (token == "Late") {
            if (IsLateVekCode(code)) return true;
            continue;
        }
        int listed = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), listed);
        if (ec == std::errc{} && end == token.data() + token.size() && listed == code) return true;
    }
    return false;
}

}  // namespace

std::int32_t VEKCassaDefault(std::string_view key, int cashModelCode) {
    for (const KeyDefault& entry : kDefaults) {
        if (entry.key != key) continue;
        if (entry.otherwise == kModelCode) return cashModelCode;
        for (const DefaultCase& c : entry.cases) {
            if (!c.codes.empty() && CaseNames(c.codes, cashModelCode)) return c.value;
        }
        return entry.otherwise;
    }
    return 0;
}

}  // namespace corvadet

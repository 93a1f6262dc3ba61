#include "core/vekcassaconfig.h"

#include <array>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/profile.h"

namespace corvadet {

namespace {

constexpr std::string_view kSection = "Config";

// A key is its member's name; a range value's key is "range.member".
#define VEK_BYTE(name) VEKCassaField{#name, VEKFieldType::kByte, &VEKCassaConfig::name}
#define VEK_INT(name) VEKCassaField{#name, VEKFieldType::kInt, nullptr, &VEKCassaConfig::name}
#define VEK_LONG(name) \
    VEKCassaField{#name, VEKFieldType::kLong, nullptr, nullptr, &VEKCassaConfig::name}
#define VEK_RANGE_VALUE(range, value)                                                   \
    VEKCassaField{#range "." #value, VEKFieldType::kLong, nullptr, nullptr, nullptr, \
                  &VEKCassaConfig::range, &NumRange::value}
#define VEK_RANGE(range) \
    VEK_RANGE_VALUE(range, lngMinVal), VEK_RANGE_VALUE(range, lngCurVal), VEK_RANGE_VALUE(range, lngMaxVal)

// File order: the memory order with the ranges moved to the end.
const std::array<VEKCassaField, kVEKCassaKeyCount> kFields{{
    VEK_LONG(lngModello),
    // the thirty bytes
    VEK_BYTE(bytPiattHw), VEK_BYTE(bytPaese), VEK_BYTE(bytCliente), VEK_BYTE(bytEmula2215),
    VEK_BYTE(bytNotaCredito), VEK_BYTE(bytCliche), VEK_BYTE(bytIntSconl), VEK_BYTE(bytFinSconl),
    VEK_BYTE(bytPluDescl), VEK_BYTE(bytRepDescl), VEK_BYTE(bytIcoDescl), VEK_BYTE(bytScoDescl),
    VEK_BYTE(bytDescLen), VEK_BYTE(bytFiscale), VEK_BYTE(bytChipMaster), VEK_BYTE(bytExtPeriph),
    VEK_BYTE(bytGioElett), VEK_BYTE(bytMfDimHash), VEK_BYTE(bytTipoRiserva), VEK_BYTE(bytEjPswProg),
    VEK_BYTE(bytAllVoidFisc), VEK_BYTE(bytLearnMode), VEK_BYTE(bytPrintBarCode),
    VEK_BYTE(bytDisplayCli), VEK_BYTE(bytArchiviMmcsd), VEK_BYTE(bytMmcFormat),
    VEK_BYTE(bytRistoranti), VEK_BYTE(bytClienti), VEK_BYTE(bytCamerieri), VEK_BYTE(bytSlipPrinter),
    // the forty-five further members
    VEK_BYTE(bytFCautag), VEK_BYTE(bytLCautag), VEK_BYTE(bytNumPagRam), VEK_BYTE(bytNumPagCli),
    VEK_BYTE(bytNumPagRis), VEK_BYTE(bytNumPagDif), VEK_BYTE(bytPrinPresent),
    VEK_BYTE(bytPriPwrSupInt), VEK_BYTE(bytOpeDisplay5), VEK_BYTE(bytCustDisplayNum),
    VEK_BYTE(bytCompresso), VEK_BYTE(bytSizeRigaGen), VEK_BYTE(bytSizeRigaComp),
    VEK_BYTE(bytSizeRigaVid), VEK_BYTE(bytNumMaxCom), VEK_BYTE(bytMngScale),
    VEK_BYTE(bytTipoTastiera), VEK_BYTE(bytRigheBico), VEK_INT(intDimRigheBico),
    VEK_BYTE(bytLenFill), VEK_BYTE(bytLenTxtSico), VEK_BYTE(bytRigheIcoDsp), VEK_INT(intDimIcoDsp),
    VEK_BYTE(bytNumIva), VEK_BYTE(bytNumTiva), VEK_BYTE(bytDecQty), VEK_BYTE(bytDecVal),
    VEK_BYTE(bytDecSco), VEK_BYTE(bytRisto), VEK_BYTE(bytTVent), VEK_BYTE(bytLogo),
    VEK_BYTE(bytKeyb1), VEK_BYTE(bytKeyb2), VEK_BYTE(bytRemoto1), VEK_BYTE(bytRemoto2),
    VEK_BYTE(bytFlgEuro), VEK_INT(intConferma), VEK_BYTE(bytLenMat), VEK_BYTE(bytTestina),
    VEK_BYTE(bytDecIva), VEK_BYTE(bytPrnType), VEK_INT(intFirstClose), VEK_BYTE(bytFlagKeyboard),
    VEK_BYTE(bytNumSconti), VEK_BYTE(bytNumTastiSconti),
    // the sixteen ranges
    VEK_RANGE(objNumOutsideComments), VEK_RANGE(objNumIcone), VEK_RANGE(objNumIconeDisplay),
    VEK_RANGE(objNumMacro), VEK_RANGE(objNumCausaliPag), VEK_RANGE(objNumTagliTicket),
    VEK_RANGE(objNumOperatori), VEK_RANGE(objNumReparti), VEK_RANGE(objNumPluDiretti),
    VEK_RANGE(objNumCamerieri), VEK_RANGE(objNumTavoli), VEK_RANGE(objNumPortate),
    VEK_RANGE(objNumClienti), VEK_RANGE(objNumRigheDiff), VEK_RANGE(objNumRigheStorico),
    VEK_RANGE(objNumPlu),
}};

#undef VEK_RANGE
#undef VEK_RANGE_VALUE
#undef VEK_LONG
#undef VEK_INT
#undef VEK_BYTE

// Writes the given keys into section "Config" as single key writes would (a key
// already there keeps its place, a new key goes to the end of the section,
// comments and foreign keys stay), with one atomic replacement of the file.
bool WriteConfigSection(const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<profile::KeyWrite> writes;
    writes.reserve(values.size());
    for (const auto& [key, value] : values) writes.push_back({std::string(kSection), key, value});
    return profile::WriteStrings(VEKCassaFile(), writes);
}

}  // namespace

std::span<const VEKCassaField> VEKCassaFields() { return kFields; }

std::int32_t GetVEKField(const VEKCassaConfig& config, const VEKCassaField& field) {
    switch (field.type) {
        case VEKFieldType::kByte:
            return config.*field.byteMember;
        case VEKFieldType::kInt:
            return config.*field.intMember;
        case VEKFieldType::kLong:
            if (field.range != nullptr) return (config.*field.range).*field.rangeValue;
            return config.*field.longMember;
    }
    return 0;
}

bool SetVEKField(VEKCassaConfig& config, const VEKCassaField& field, std::int64_t value) {
    switch (field.type) {
        case VEKFieldType::kByte:
            if (value < 0 || value > std::numeric_limits<std::uint8_t>::max()) return false;
            config.*field.byteMember = static_cast<std::uint8_t>(value);
            return true;
        case VEKFieldType::kInt:
            if (value < std::numeric_limits<std::int16_t>::min() ||
                value > std::numeric_limits<std::int16_t>::max())
                return false;
            config.*field.intMember = static_cast<std::int16_t>(value);
            return true;
        case VEKFieldType::kLong:
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max())
                return false;
            if (field.range != nullptr) {
                (config.*field.range).*field.rangeValue = static_cast<std::int32_t>(value);
            } else {
                config.*field.longMember = static_cast<std::int32_t>(value);
            }
            return true;
    }
    return false;
}

void ResetVEKCassaConfig() { gVEKCassaConfig = VEKCassaConfig{}; }

std::filesystem::path VEKCassaFile() { return gCassaDir / "VEKCassa.txt"; }

bool CreateCassaIni() {
    const int code = ConfigLevel::Instance().CashTypen();
    gVEKCassaConfig.lngModello = code;
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(kFields.size());
    for (const VEKCassaField& field : kFields) {
        values.emplace_back(std::string(field.key), std::to_string(VEKCassaDefault(field.key, code)));
    }
    return WriteConfigSection(values);
}

void ReadCassaIni() {
    // Nothing of the previous register may survive in a member this file does
    // not set: start from zeros, then read every key on its own.
    gVEKCassaConfig = VEKCassaConfig{};
    // One read of the file, so every member comes from the same version of it.
    const std::map<std::string, std::string> values = profile::GetSectionValues(VEKCassaFile(), kSection);
    for (const VEKCassaField& field : kFields) {
        const auto it = values.find(ToUpperAscii(field.key));
        if (it == values.end()) continue;
        // A value that does not fit its member is skipped: the member stays 0. The
        // value saturates rather than wraps, so one too large for any member is seen as such.
        SetVEKField(gVEKCassaConfig, field, LeadingIntSaturated(it->second));
    }
}

bool WriteCassaIni() {
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(kFields.size());
    for (const VEKCassaField& field : kFields) {
        values.emplace_back(std::string(field.key), std::to_string(GetVEKField(gVEKCassaConfig, field)));
    }
    return WriteConfigSection(values);
}

}  // namespace corvadet

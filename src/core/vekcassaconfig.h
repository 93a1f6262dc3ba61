// The capability record of a VEK register: hardware, fiscal features,
// description lengths and memory partition. One copy per register folder in
// VEKCassa.txt (section "Config", 124 keys), one in memory for the working
// register (gVEKCassaConfig).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace corvadet {

// A table size as the register reports it: smallest, current and largest count.
struct NumRange {
    std::int32_t lngMinVal = 0;
    std::int32_t lngCurVal = 0;
    std::int32_t lngMaxVal = 0;

    friend bool operator==(const NumRange&, const NumRange&) = default;
};

// Members in the register's order; byt = unsigned 8-bit, int = signed 16-bit,
// lng = signed 32-bit.
struct VEKCassaConfig {
    std::int32_t lngModello = 0;

    std::uint8_t bytPiattHw = 0;
    std::uint8_t bytPaese = 0;
    std::uint8_t bytCliente = 0;
    std::uint8_t bytEmula2215 = 0;
    std::uint8_t bytNotaCredito = 0;
    std::uint8_t bytCliche = 0;
    std::uint8_t bytIntSconl = 0;
    std::uint8_t bytFinSconl = 0;
    std::uint8_t bytPluDescl = 0;
    std::uint8_t bytRepDescl = 0;
    std::uint8_t bytIcoDescl = 0;
    std::uint8_t bytScoDescl = 0;
    std::uint8_t bytDescLen = 0;
    std::uint8_t bytFiscale = 0;
    std::uint8_t bytChipMaster = 0;
    std::uint8_t bytExtPeriph = 0;
    std::uint8_t bytGioElett = 0;
    std::uint8_t bytMfDimHash = 0;
    std::uint8_t bytTipoRiserva = 0;
    std::uint8_t bytEjPswProg = 0;
    std::uint8_t bytAllVoidFisc = 0;
    std::uint8_t bytLearnMode = 0;
    std::uint8_t bytPrintBarCode = 0;
    std::uint8_t bytDisplayCli = 0;
    std::uint8_t bytArchiviMmcsd = 0;
    std::uint8_t bytMmcFormat = 0;
    std::uint8_t bytRistoranti = 0;
    std::uint8_t bytClienti = 0;
    std::uint8_t bytCamerieri = 0;
    std::uint8_t bytSlipPrinter = 0;

    NumRange objNumOutsideComments;
    NumRange objNumIcone;
    NumRange objNumIconeDisplay;
    NumRange objNumMacro;
    NumRange objNumCausaliPag;
    NumRange objNumTagliTicket;
    NumRange objNumOperatori;
    NumRange objNumReparti;
    NumRange objNumPluDiretti;
    NumRange objNumCamerieri;
    NumRange objNumTavoli;
    NumRange objNumPortate;
    NumRange objNumClienti;
    NumRange objNumRigheDiff;
    NumRange objNumRigheStorico;
    NumRange objNumPlu;

    std::uint8_t bytFCautag = 0;
    std::uint8_t bytLCautag = 0;
    std::uint8_t bytNumPagRam = 0;
    std::uint8_t bytNumPagCli = 0;
    std::uint8_t bytNumPagRis = 0;
    std::uint8_t bytNumPagDif = 0;
    std::uint8_t bytPrinPresent = 0;
    std::uint8_t bytPriPwrSupInt = 0;
    std::uint8_t bytOpeDisplay5 = 0;
    std::uint8_t bytCustDisplayNum = 0;
    std::uint8_t bytCompresso = 0;
    std::uint8_t bytSizeRigaGen = 0;
    std::uint8_t bytSizeRigaComp = 0;
    std::uint8_t bytSizeRigaVid = 0;
    std::uint8_t bytNumMaxCom = 0;
    std::uint8_t bytMngScale = 0;
    std::uint8_t bytTipoTastiera = 0;
    std::uint8_t bytRigheBico = 0;
    std::int16_t intDimRigheBico = 0;
    std::uint8_t bytLenFill = 0;
    std::uint8_t bytLenTxtSico = 0;
    std::uint8_t bytRigheIcoDsp = 0;
    std::int16_t intDimIcoDsp = 0;
    std::uint8_t bytNumIva = 0;
    std::uint8_t bytNumTiva = 0;
    std::uint8_t bytDecQty = 0;
    std::uint8_t bytDecVal = 0;
    std::uint8_t bytDecSco = 0;
    std::uint8_t bytRisto = 0;
    std::uint8_t bytTVent = 0;
    std::uint8_t bytLogo = 0;
    std::uint8_t bytKeyb1 = 0;
    std::uint8_t bytKeyb2 = 0;
    std::uint8_t bytRemoto1 = 0;
    std::uint8_t bytRemoto2 = 0;
    std::uint8_t bytFlgEuro = 0;
    std::int16_t intConferma = 0;
    std::uint8_t bytLenMat = 0;
    std::uint8_t bytTestina = 0;
    std::uint8_t bytDecIva = 0;
    std::uint8_t bytPrnType = 0;
    std::int16_t intFirstClose = 0;
    std::uint8_t bytFlagKeyboard = 0;
    std::uint8_t bytNumSconti = 0;
    std::uint8_t bytNumTastiSconti = 0;

    friend bool operator==(const VEKCassaConfig&, const VEKCassaConfig&) = default;
};

// The capability record of the working register.
inline VEKCassaConfig gVEKCassaConfig;

// Clears gVEKCassaConfig (every member 0), as at the start of the run.
void ResetVEKCassaConfig();

// VEKCassa.txt of the working register folder (gCassaDir).
std::filesystem::path VEKCassaFile();

// Writes a new VEKCassa.txt with the defaults of the selected model
// (ConfigLevel::CashTypen); stores the model code in gVEKCassaConfig.lngModello.
// False when the file cannot be written.
bool CreateCassaIni();

// Loads VEKCassa.txt into gVEKCassaConfig. Every member is cleared first, so a
// missing key, or a value that does not fit its member, leaves 0 there; the
// other keys are read all the same.
void ReadCassaIni();

// Saves gVEKCassaConfig to VEKCassa.txt. Keys of the record already in the file
// keep their place; missing ones are added in file order; other keys stay.
// False when the file cannot be written (the old file is left as it was).
bool WriteCassaIni();

// --- The key list, shared by the reader, the writer and the defaults. ---

enum class VEKFieldType { kByte, kInt, kLong };

// One key of section "Config": a plain member, or one value of a range.
struct VEKCassaField {
    std::string_view key;
    VEKFieldType type;
    std::uint8_t VEKCassaConfig::* byteMember = nullptr;
    std::int16_t VEKCassaConfig::* intMember = nullptr;
    std::int32_t VEKCassaConfig::* longMember = nullptr;
    NumRange VEKCassaConfig::* range = nullptr;
    std::int32_t NumRange::* rangeValue = nullptr;
};

inline constexpr std::size_t kVEKCassaKeyCount = 124;

// The 124 keys in file order: lngModello, the thirty bytes, the forty-five
// further members, then the sixteen ranges as lngMinVal, lngCurVal, lngMaxVal.
std::span<const VEKCassaField> VEKCassaFields();

// A field's value as a 32-bit integer.
std::int32_t GetVEKField(const VEKCassaConfig& config, const VEKCassaField& field);
// Stores `value` when it fits the member; false (member unchanged) otherwise.
bool SetVEKField(VEKCassaConfig& config, const VEKCassaField& field, std::int64_t value);

// The default of `key` in a new VEKCassa.txt for a model code; 0 for a key
// outside the record.
std::int32_t VEKCassaDefault(std::string_view key, int cashModelCode);

}  // namespace corvadet

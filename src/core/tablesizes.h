// Table sizes of the working register: how many records each table file holds.
//
// Every table creator, window and transfer reads these. They take their
// defaults when a register is selected (ResetTableSizes) and, for the VEK
// family, the current counts of the register's capability record on top
// (TakeVEKTableSizes). All counts but glNumPLU are 16-bit.
#pragma once

#include <cstdint>

namespace corvadet {

inline std::int16_t gnNumFMult = 250;
inline std::int16_t gnNumGrpRep = 12;
inline std::int16_t gnNumGrpSta = 19;
inline std::int16_t gnNumClienti = 100;
inline std::int16_t gnNumClientGroups = 255;
inline std::int16_t gnNumCamerieri = 20;
inline std::int16_t gnNumOperatori = 20;
inline std::int16_t gnNumBollini = 4;
inline std::int16_t gnNumValute = 4;
inline std::int16_t gnNumRResto = 8;
inline std::int16_t gnNumScoMag = 20;
inline std::int16_t gnNumModPag = 40;
inline std::int16_t gnNumTagliTicket = 15;
inline std::int16_t gnNumDirPLU = 250;
inline std::int16_t gnNumReparti = 250;
inline std::int32_t glNumPLU = 32000;
// The most PLU items any register model holds (the capability record's largest maximum).
inline constexpr std::int32_t kMaxPLUCount = 65520;
inline std::int16_t gnNumRigheInt = 6;
inline std::int16_t gnNumRigheFin = 2;

// Every size back to its default (the start values, and the first step of
// selecting a register).
void ResetTableSizes();

// Whether a capability record's size can be taken as a table's count: a 16-bit
// count from 0 to 32767; the PLU count from 0 to the record's own maximum
// (objNumPlu.lngMaxVal when it gives one), never above kMaxPLUCount.
bool FitsTableCount(std::int32_t size);
bool FitsPLUCount(std::int32_t size);

// The VEK family's sizes: the current counts of gVEKCassaConfig, the discount
// count of the model, nine receipt header lines. A count that does not fit its
// 16-bit size, or is below 0, or a PLU count above the record's maximum (at most
// kMaxPLUCount) - a damaged capability record - leaves that size at its default.
void TakeVEKTableSizes();

}  // namespace corvadet

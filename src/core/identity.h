// What the register said about itself in its last identity answer ("A01"):
// kept for the status window, the register list and the batch error log.
// The greeting fills it when it parses an identity answer.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet {

inline std::string gstrIdentBody;        // the whole identity body
inline std::int16_t gnIdentLevel = 0;    // word 0: protocol level byte (bits 2 to 0 the operating state)
inline std::int16_t gnIdentErr = 0;      // word 1: error bits
inline std::int16_t gnIdentStatus = 0;   // word 2: status bits
inline std::int16_t gnIdentNum4 = 0;     // word 3, 0 when the answer has none
inline std::string gstrIdent1;           // text 1, untrimmed
inline std::string gstrIdent2;           // text 2, trimmed
inline std::string gstrIdent3;           // text 3, trimmed: the firmware release
inline std::string gstrIdent4;           // text 4, trimmed

inline void ResetIdentity() {
    gstrIdentBody.clear();
    gnIdentLevel = gnIdentErr = gnIdentStatus = gnIdentNum4 = 0;
    gstrIdent1.clear();
    gstrIdent2.clear();
    gstrIdent3.clear();
    gstrIdent4.clear();
}

}  // namespace corvadet

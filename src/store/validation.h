// Validation of PLU and offer records against the register's settings and table
// sizes, and the blanking of the characters that separate fields (":") and
// commands (";") in the register's command language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/records.h"

namespace corvadet {

// Validation codes: 0 valid, else the first check that failed.
enum PLUCheckCode : std::int16_t {
    kCheckOk = 0,
    kCheckLineEnd = 1,     // the line end is not CR LF
    kCheckCodeLength = 2,  // the code is longer than P211
    kCheckCode = 4,        // separator in the code, not numeric, or not an offer code
    kCheckPrice = 5,       // A
    kCheckDept = 6,        // B
    kCheckD = 7,
    kCheckE = 8,  // E, Ea or Eb
    kCheckG = 9,
    kCheckF = 10,
    kCheckH = 11,
};

// Checks a PLU item; never changes it.
std::int16_t CheckPLU(const PLURec& rec);
// The code steps of CheckPLU alone (kCheckCodeLength, kCheckCode): not longer
// than P211, no separator, alphanumeric only where P210 allows it.
std::int16_t CheckPLUCode(std::string_view code);
// The code step of CheckOffer alone: "99999999" and up to four more digits.
std::int16_t CheckOfferCode(std::string_view code);
// Checks an offer. Its only change: G becomes "9" (a fixed VAT index for offers).
std::int16_t CheckOffer(PLURec& rec);

// Replaces every ":" and ";" of `text` by a blank; true when there was any.
bool ClearSeparators(std::string& text);
// A copy of `text` with every ":" and ";" replaced by a blank.
std::string StripSeparators(std::string_view text);
// A copy of `text` with every CR and LF replaced by a blank: a text kept in an
// INI file must stay on its line.
std::string BlankLineBreaks(std::string_view text);

}  // namespace corvadet

// The register's keys: the multiple-function keys, the direct PLU keys and the
// keyboard layout. None of them maps one record to one frame:
//  - a multiple-function key goes as its head ("1:") and one line per used step
//    ("2:"), and arrives the same way, assembled across frames;
//  - the direct PLU keys are sent in two passes over DirPLU.txt, the first
//    clearing every code the register holds, the second assigning the PC's;
//  - the keyboard walks the two key tables, and arrives key by key into them.
#pragma once

#include <string>

namespace corvadet {

// Request "56": the multiple-function keys of the send range, a record without
// a used step not at all; the range put back at the end for the next register.
std::string AnsFunMul();
// Request "71": one pass over DirPLU.txt per send command, the clearing pass
// ("code:") first, the assigning pass ("code:key") after it.
std::string AnsDirPLU();
// Request "79": the defined keys of level 0, then those of level 1.
std::string AnsTastiera();

// Data "20": one key of the keyboard layout into the key tables; at the end the
// keys not delivered get their default function and the key file is rewritten.
int SetDataTastiera();
// Data "56": a key head or one of its steps; a key is written to FunMul.txt when
// the next head or the end of the read arrives.
int SetDataFunMul();

}  // namespace corvadet

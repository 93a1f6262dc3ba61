// The records of the fast PLU stream as a register reads them: binary fields
// of fixed width, a number's bytes least significant first.
//
//   code         12 or 13 characters: a number's digits with leading "0"s, or a
//                code of letters followed by NULs
//   price A      4 bytes
//   department B 1 byte
//   description  30 characters, NULs after the text
//   G            1 byte
//   D            1 byte
//   E            2 bytes
//   Ea, Eb       2 bytes each, only on a register whose PLU record has them
//   F            4 bytes
//   H            1 byte
//
// The PC chooses the code's length and whether Ea and Eb come by what it
// knows of the register's release; the four lengths a record can have (56,
// 57, 60 and 61 bytes) tell the register which it chose.
#pragma once

#include <optional>
#include <string_view>

#include "regsim/memory.h"

namespace corvadet::regsim {

// The item of one record, with the fields the PLU archive delivers (code, A
// to H, and Ea and Eb when the record has them); nullopt when the record has
// none of the four lengths.
std::optional<Record> FastPluItem(std::string_view bytes);

}  // namespace corvadet::regsim

// What each capability of a register model stands for, in the words a shop
// uses for the register's tables and functions: a refusal for a missing
// capability says what the register lacks, never the flag's number.
#pragma once

#include <string>

#include "link/builder.h"

namespace corvadet {

// The words of capability `index` ("stamps", "loyalty" ...); "this function"
// for an index the models do not have.
std::string CapabilityWords(int index);

// The words of a gate: one capability, or both of its two ("operators or
// waiters").
std::string GateWords(const Gate& gate);

}  // namespace corvadet

// Preparing the key tables around a keyboard read from the register.
#pragma once

namespace corvadet {

// Entries 0 to 255 of both levels that the read did not deliver get function
// code 110 and that function's index in the function table (entry 256 untouched).
void InitKeyTables();

// Received flag of entries 0 to 255 of both levels := false, before a keyboard read.
void ClearKeyTables();

}  // namespace corvadet

// Import of register parameter values from an external file, saved to the
// register's Cassa.txt (through SaveCassaConf, which also writes the capability
// record and the register's list entry; hence these live beside it in link).
//
// Both are all or nothing: the settings record takes the values only when every
// one is valid and the save succeeds; otherwise it keeps its old values, so a
// later save of the settings cannot write half an import.
#pragma once

#include <cstdint>
#include <filesystem>

namespace corvadet {

// P4111: records of 6 bytes, an index (2, 1 to 6) and a value (2, 0 to 20), then
// CR LF (not tested). `count` receives the whole records (0 when the file is
// missing); with none the import is done at once (true, nothing changed). False
// for a missing file, an index or value out of range, or a failed save.
[[nodiscard]] bool ImportP4111(const std::filesystem::path& file, std::int32_t& count);

// P4101: the first record of 12 bytes, an amount (8, 0 to 99999999, stored as plain
// digits) and a value (2, 0 to 20), then CR LF (not tested). False for a missing
// file or one without a whole record, a value out of range, or a failed save.
[[nodiscard]] bool ImportP4101(const std::filesystem::path& file);

}  // namespace corvadet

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

// P4111: lines of 6 bytes, an index (2, 1 to 6) and a value (2, 0 to 20), then
// CR LF. `count` receives the whole records (0 when refused). False for a
// missing file, one with no whole line or a line that is not 4 characters and
// CR LF (import_lines.h), an index or value out of range, or a failed save.
[[nodiscard]] bool ImportP4111(const std::filesystem::path& file, std::int32_t& count);

// P4101: the first line of 12 bytes, an amount (8, 0 to 99999999, stored as plain
// digits) and a value (2, 0 to 20), then CR LF. False for a missing file, one
// without a whole line or with a line that is not 10 characters and CR LF, a
// value out of range, or a failed save.
[[nodiscard]] bool ImportP4101(const std::filesystem::path& file);

}  // namespace corvadet

// Measuring a table file's record length from its first line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace corvadet {

// Length of the first line including its CR LF (the position of the first CR plus 1):
// 89 for a current PLU file, 78 for an old one. 0 when the file is missing or empty;
// -1 when no CR comes within 32767 bytes or the file cannot be read.
std::int16_t GetFileRecLen(const std::filesystem::path& file);

// True when `bytes` are whole records of `length` bytes, each ending in CR LF. A
// file of the current length passes even when a byte 13 inside a field of record 1
// makes its first line look like an older, shorter record: such a file must never
// be taken for an old one and "upgraded" into scrambled records.
bool HoldsWholeRecords(std::string_view bytes, std::size_t length);

}  // namespace corvadet

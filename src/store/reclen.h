// Measuring a table file's record length from its first line.
#pragma once

#include <cstdint>
#include <filesystem>

namespace corvadet {

// Length of the first line including its CR LF (the position of the first CR plus 1):
// 89 for a current PLU file, 78 for an old one. 0 when the file is missing or empty;
// -1 when no CR comes within 32767 bytes or the file cannot be read.
std::int16_t GetFileRecLen(const std::filesystem::path& file);

}  // namespace corvadet

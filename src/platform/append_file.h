// Appending to a growing text file (the register's history) without ever
// leaving part of an append behind: a write that fails (a full disk) is cut
// back, so the file keeps its old length and every line in it is whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace corvadet::platform {

// Appends `bytes` to `file`, creating it when missing. False, and the file as
// it was, when it cannot be opened or written.
bool AppendWhole(const std::filesystem::path& file, std::string_view bytes);

// As AppendWhole for a file of lines, `line` ending in LF: a last line without
// its LF and no longer than `longestLine` bytes is what an append cut short
// left behind (a kill in the middle of a write), and is cut off first, so the
// new line starts a line of its own. A longer last line is text of another
// kind and stays.
bool AppendLine(const std::filesystem::path& file, std::string_view line, std::size_t longestLine);

}  // namespace corvadet::platform

// Appending to a growing text file (the register's history) without ever
// leaving part of an append behind: a write that fails (a full disk) is cut
// back, so the file keeps its old length and every line in it is whole.
#pragma once

#include <filesystem>
#include <string_view>

namespace corvadet::platform {

// Appends `bytes` to `file`, creating it when missing. False, and the file as
// it was, when it cannot be opened or written.
bool AppendWhole(const std::filesystem::path& file, std::string_view bytes);

}  // namespace corvadet::platform

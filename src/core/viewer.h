// Text files shown to the user: the message log, the serial trace, report
// files and the import error lists go to the desktop's viewer.
#pragma once

#include <filesystem>

namespace corvadet {

// Opens `file` in the desktop's viewer. A viewer that cannot be started is
// told in the status bar, with the file's path, so the user can open it by
// hand; false then.
bool ShowTextFile(const std::filesystem::path& file);

}  // namespace corvadet

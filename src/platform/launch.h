// "Open this text file for the user": logs, error lists and reports.
//
// Uses $VISUAL when set, else xdg-open; a test installs its own launcher and
// records what would have been opened.
#pragma once

#include <filesystem>
#include <functional>

namespace corvadet::platform {

using Launcher = std::function<bool(const std::filesystem::path&)>;

// Starts the viewer without waiting for it. False when it could not be started.
[[nodiscard]] bool OpenTextFile(const std::filesystem::path& file);

// Installs a launcher (an empty one restores the default).
void SetLauncher(Launcher launcher);

}  // namespace corvadet::platform

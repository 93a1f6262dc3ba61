/*
 * Hands a text file to the platform's opener and reports failure as status text.
 */
#include "core/viewer.h"

#include <string>

#include "core/status.h"
#include "platform/launch.h"

namespace corvadet {

bool ShowTextFile(const std::filesystem::path& file) {
    // Returning here keeps the failure message off successful launches.
    if (platform::OpenTextFile(file)) return true;
    ShowStatusText("No viewer could be started for " + file.string(), "");
    return false;
}

}  // namespace corvadet

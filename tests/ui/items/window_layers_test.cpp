// The windows' folders point one way: the core of the windows includes no
// folder of windows, the main window includes no editor folder, and an editor
// folder reaches the main window only through the registry and hooks of the
// core, never by including it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace corvadet {
namespace {

// The "#include" lines of the files of `folder` that name a file under `banned`.
std::vector<std::string> IncludesOf(const std::string& folder, const std::string& banned) {
    const std::filesystem::path root = std::filesystem::path(CORVADET_SOURCE_DIR) / "src" / folder;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include \"" + banned + "/", 0) == 0) found.push_back(entry.path().filename().string() + ": " + line);
        }
    }
    return found;
}

TEST(WindowLayers, NoFolderIncludesOneItMustNotKnow) {
    const std::vector<std::pair<std::string, std::string>> rules = {
        {"ui/core", "ui/main"}, {"ui/core", "ui/items"}, {"ui/main", "ui/items"}, {"ui/items", "ui/main"}};
    for (const auto& [folder, banned] : rules) {
        EXPECT_EQ(IncludesOf(folder, banned), std::vector<std::string>{}) << folder << " includes " << banned;
    }
}

}  // namespace
}  // namespace corvadet

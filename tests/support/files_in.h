// The names of the files in a folder, to see what a run left behind.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace corvadet::test {

inline std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace corvadet::test

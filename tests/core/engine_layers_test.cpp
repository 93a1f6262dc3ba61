// The engine builds and tests without a display: no file of its layers may pull in
// a Qt header. Only the windows (src/ui) and the program (src/app) know Qt.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvadet {
namespace {

TEST(EngineLayersTest, NoQtHeaderBelowTheWindows) {
    const std::filesystem::path src = std::filesystem::path(CORVADET_SOURCE_DIR) / "src";
    int checked = 0;
    for (const char* layer : {"platform", "core", "store", "link", "exchange"}) {
        if (!std::filesystem::exists(src / layer)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / layer)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                auto hash = line.find_first_not_of(" \t");
                if (hash == std::string::npos || line[hash] != '#') continue;
                if (line.find("include") == std::string::npos) continue;
                EXPECT_EQ(line.find("<Q"), std::string::npos) << entry.path() << ": " << line;
                EXPECT_EQ(line.find("\"Q"), std::string::npos) << entry.path() << ": " << line;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// The layers point one way: a file includes its own layer and those below it,
// never one above (the link reaches the exchange handlers only through the
// registry they install).
TEST(EngineLayersTest, NoLayerIncludesOneAboveIt) {
    const std::filesystem::path src = std::filesystem::path(CORVADET_SOURCE_DIR) / "src";
    const std::vector<std::string> layers = {"platform", "core", "store", "link", "exchange"};
    for (std::size_t own = 0; own < layers.size(); ++own) {
        if (!std::filesystem::exists(src / layers[own])) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / layers[own])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (line.rfind("#include \"", 0) != 0) continue;
                for (std::size_t above = own + 1; above < layers.size(); ++above) {
                    EXPECT_EQ(line.find("\"" + layers[above] + "/"), std::string::npos) << entry.path() << ": " << line;
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvadet

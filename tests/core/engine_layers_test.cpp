// The arrows of the house, read from the sources: the engine builds and tests
// without a display (no file of its layers pulls in a Qt header; only the
// windows, src/ui, and the program, src/app, know Qt), and no folder includes
// one above it. A failure names the file and line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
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

// The layers point one way: a file includes its own folder and those below it,
// never one above (the link reaches the exchange handlers only through the
// registry they install). Among the windows, ui/core is the floor: a window
// folder (items, people, options) includes neither ui/main nor another window
// folder, and ui/main reaches them only through the rows src/app installs. The
// register simulator shares no code with the program, so that a fault in the
// engine cannot be mirrored by it. A folder without a row here fails, so a new
// folder gets its arrows when it is made.
struct Folder {
    std::string path;                     // below the source tree
    std::vector<std::string> mayInclude;  // include prefixes ("link", "ui/core"), its own among them
};

const std::vector<std::string> kEngine = {"platform", "core", "store", "link", "exchange"};

std::vector<std::string> EngineAnd(std::vector<std::string> more) {
    std::vector<std::string> all = kEngine;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

const std::vector<Folder> kFolders = {
    {"src/platform", {"platform"}},
    {"src/core", {"platform", "core"}},
    {"src/store", {"platform", "core", "store"}},
    {"src/link", {"platform", "core", "store", "link"}},
    {"src/exchange", kEngine},
    {"src/ui/core", EngineAnd({"ui/core"})},
    {"src/ui/items", EngineAnd({"ui/core", "ui/items"})},
    {"src/ui/people", EngineAnd({"ui/core", "ui/people"})},
    {"src/ui/options", EngineAnd({"ui/core", "ui/options"})},
    {"src/ui/main", EngineAnd({"ui/core", "ui/main"})},
    {"src/app", EngineAnd({"ui/core", "ui/items", "ui/people", "ui/options", "ui/main", "app"})},
    {"tools/regsim", {"regsim"}},
};

// Every include prefix of the project's own folders.
const std::vector<std::string> kPrefixes = EngineAnd({"ui/core", "ui/items", "ui/people", "ui/options", "ui/main",
                                                      "ui", "app", "regsim"});

// The folder an include line names ("ui/core" for "ui/core/named.h"), or empty
// when it names a file of no project folder.
std::string IncludedFolder(const std::string& line) {
    const std::string opening = "#include \"";
    const std::size_t at = line.find(opening);
    if (at == std::string::npos || line.find_first_not_of(" \t") != at) return {};
    const std::string path = line.substr(at + opening.size());
    std::string best;
    for (const std::string& prefix : kPrefixes) {
        if (path.rfind(prefix + "/", 0) == 0 && prefix.size() > best.size()) best = prefix;
    }
    return best;
}

TEST(EngineLayersTest, NoLayerIncludesOneAboveIt) {
    const std::filesystem::path root(CORVADET_SOURCE_DIR);
    int checked = 0;
    for (const Folder& folder : kFolders) {
        ASSERT_TRUE(std::filesystem::is_directory(root / folder.path)) << folder.path;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder.path)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string included = IncludedFolder(line);
                if (included.empty()) continue;
                const bool allowed = std::ranges::find(folder.mayInclude, included) != folder.mayInclude.end();
                EXPECT_TRUE(allowed) << entry.path().string() << ":" << number << ": " << folder.path
                                     << " includes " << included << ": " << line;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Every folder of the sources has its row above.
TEST(EngineLayersTest, EveryFolderHasItsArrows) {
    const std::filesystem::path root(CORVADET_SOURCE_DIR);
    std::vector<std::string> known;
    for (const Folder& folder : kFolders) known.push_back(folder.path);
    for (const std::string parent : {"src", "src/ui", "tools"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / parent)) {
            if (!entry.is_directory()) continue;
            const std::string path = parent + "/" + entry.path().filename().string();
            if (path == "src/ui") continue;  // its folders have the rows
            EXPECT_NE(std::ranges::find(known, path), known.end()) << path << " has no row in kFolders";
        }
    }
}

// Every register command of a window goes through a named builder of the link,
// which holds its text and queues it; a window only decides (asks, checks,
// tells) and reads the link's state. So no file of the windows queues a
// command, starts or steps a run over the registers, holds a command's text in quotes ("#L", "&M1:", "*2;+4;") or sets a
// member of the link's or the run's state.
struct WindowRule {
    const char* what;
    std::regex pattern;
};

const std::vector<WindowRule>& WindowRules() {
    static const std::vector<WindowRule> rules = {
        {"queues a command", std::regex(R"(\b(AddCmd|SaveCmdQueue)\b)")},
        // A run is started and stepped by the link (link/runstart.h): a window
        // that stepped the registers itself would make another register's
        // folder current behind the switch that holds the windows still.
        {"starts or steps a run", std::regex(R"(\b(ResetCassaTimers|GestNextCassa|SetCassaAttiva)\b)")},
        // A command token: a marker and one letter, then no letter ("&System"
        // is a caption with its access key); or a template's mode statement.
        {"holds command text", std::regex(R"re("[&#*^][A-Za-z]([^A-Za-z]|$)|"[*+][0-9];)re")},
        {"sets link or run state",
         std::regex(R"((\+\+|--)\s*(gLink|gRunState)\.|\b(gLink|gRunState)\.\w+(\[[^\]]*\])?\s*([-+*/|&^]?=[^=]|\+\+|--))")},
    };
    return rules;
}

// The line without its comment ("//" outside a string or character literal).
std::string CodeOf(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
            continue;
        }
        if (!quoted && line[i] == '\'') {  // a character literal such as '"'
            i += line[i + 1] == '\\' ? 3 : 2;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        if (!quoted && line[i] == '/' && line[i + 1] == '/') return line.substr(0, i);
    }
    return line;
}

TEST(EngineLayersTest, WindowsQueueCommandsOnlyThroughTheLinkBuilders) {
    const std::filesystem::path ui = std::filesystem::path(CORVADET_SOURCE_DIR) / "src" / "ui";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string code = CodeOf(line);
            for (const WindowRule& rule : WindowRules()) {
                EXPECT_FALSE(std::regex_search(code, rule.pattern))
                    << entry.path().string() << ":" << number << ": " << rule.what << ": " << line;
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace corvadet

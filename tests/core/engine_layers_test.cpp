// The arrows of the house, read from the sources: the engine builds and tests
// without a display (no file of its layers pulls in a Qt header; only the
// windows, src/ui, and the program, src/app, know Qt), and no folder includes
// one above it. A failure names the file and line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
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

// What the windows see of the engine: everything but the exchange handlers,
// which only the link calls (through the registry src/app fills); a window
// reading or writing the register's data itself would pass by the link's run.
std::vector<std::string> LinkAnd(std::vector<std::string> more) {
    std::vector<std::string> all = {"platform", "core", "store", "link"};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

const std::vector<Folder> kFolders = {
    {"src/platform", {"platform"}},
    {"src/core", {"platform", "core"}},
    {"src/store", {"platform", "core", "store"}},
    {"src/link", {"platform", "core", "store", "link"}},
    {"src/exchange", kEngine},
    {"src/ui/core", LinkAnd({"ui/core"})},
    {"src/ui/items", LinkAnd({"ui/core", "ui/items"})},
    {"src/ui/people", LinkAnd({"ui/core", "ui/people"})},
    {"src/ui/options", LinkAnd({"ui/core", "ui/options"})},
    {"src/ui/main", LinkAnd({"ui/core", "ui/main"})},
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

// The include lines of `in` that `folder`'s row forbids, each as
// "name:line: what: text".
std::vector<std::string> IncludeViolations(const Folder& folder, std::istream& in, const std::string& name) {
    std::vector<std::string> found;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string included = IncludedFolder(line);
        if (included.empty() || std::ranges::find(folder.mayInclude, included) != folder.mayInclude.end()) continue;
        found.push_back(name + ":" + std::to_string(number) + ": " + folder.path + " includes " + included + ": " +
                        line);
    }
    return found;
}

TEST(EngineLayersTest, NoLayerIncludesOneAboveIt) {
    const std::filesystem::path root(CORVADET_SOURCE_DIR);
    int checked = 0;
    for (const Folder& folder : kFolders) {
        ASSERT_TRUE(std::filesystem::is_directory(root / folder.path)) << folder.path;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder.path)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            EXPECT_EQ(IncludeViolations(folder, in, entry.path().string()), std::vector<std::string>{});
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
// command, starts or steps a run over the registers, holds a command's text in
// quotes ("#L", "&M1:", "*2;+4;", a statement ending in ";") or sets a member
// of the link's or the run's state.

// A string literal of a line of code: its contents and the code before it.
struct Literal {
    std::string text;
    std::string before;
};

// The string literals of a line of code (no raw literals in the windows); a
// character literal such as '"' opens none.
std::vector<Literal> LiteralsOf(const std::string& code) {
    std::vector<Literal> literals;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\'') {
            i += i + 1 < code.size() && code[i + 1] == '\\' ? 3 : 2;
            continue;
        }
        if (code[i] != '"') continue;
        Literal literal{.text = {}, .before = code.substr(0, i)};
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            if (code[i] == '\\' && i + 1 < code.size()) literal.text += code[i++];
            literal.text += code[i];
        }
        literals.push_back(std::move(literal));
    }
    return literals;
}

// A template statement: a literal ending in ";", but for the characters a
// window looks for in a typed code (find_first_of(":;")), which is no text sent.
bool HoldsStatement(const std::string& code) {
    return std::ranges::any_of(LiteralsOf(code), [](const Literal& literal) {
        const bool searched = literal.before.ends_with("find_first_of(") || literal.before.ends_with("find_first_not_of(");
        return !searched && literal.text.ends_with(';');
    });
}

struct WindowRule {
    const char* what;
    std::function<bool(const std::string& code)> breaks;
};

std::function<bool(const std::string&)> Searches(const char* pattern) {
    return [re = std::regex(pattern)](const std::string& code) { return std::regex_search(code, re); };
}

const std::vector<WindowRule>& WindowRules() {
    static const std::vector<WindowRule> rules = {
        {"queues a command", Searches(R"(\b(AddCmd|SaveCmdQueue)\b)")},
        // A run is started and stepped by the link (link/runstart.h): a window
        // that stepped the registers itself, or made a register's folder
        // current, would do it behind the switch that holds the windows still.
        {"starts or steps a run", Searches(R"(\b(ResetCassaTimers|GestNextCassa|SetCassaAttiva|MakeCassaCurrent)\b)")},
        // A window starts its runs (RegisterStep::kStartRun, kResetRun); the
        // steps that go on with a run under way belong to the batch runner,
        // whose main timer has made the register current. From a window they
        // would serve whatever register an earlier run left current, or none.
        {"takes a batch run's step", Searches(R"(\bRegisterStep::(kCurrent|kNextRegister)\b)")},
        // A command token: a marker and one letter, then no letter ("&System"
        // is a caption with its access key); or a template's mode statement.
        {"holds command text", Searches(R"re("[&#*^][A-Za-z]([^A-Za-z]|$)|"[*+][0-9];)re")},
        // A statement of a template ("/" + date + ";"): the builder writes it.
        {"holds a command statement", HoldsStatement},
        {"sets link or run state",
         Searches(R"((\+\+|--)\s*(gLink|gRunState)\.|\b(gLink|gRunState)\.\w+(\[[^\]]*\])?\s*([-+*/|&^]?=[^=]|\+\+|--))")},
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

// The lines of a window file `in` that break a rule above, each as
// "name:line: what: text".
std::vector<std::string> WindowViolations(std::istream& in, const std::string& name) {
    std::vector<std::string> found;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string code = CodeOf(line);
        for (const WindowRule& rule : WindowRules()) {
            if (rule.breaks(code)) found.push_back(name + ":" + std::to_string(number) + ": " + rule.what + ": " + line);
        }
    }
    return found;
}

TEST(EngineLayersTest, WindowsQueueCommandsOnlyThroughTheLinkBuilders) {
    const std::filesystem::path ui = std::filesystem::path(CORVADET_SOURCE_DIR) / "src" / "ui";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        EXPECT_EQ(WindowViolations(in, entry.path().string()), std::vector<std::string>{});
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Each rule, fed a line that breaks it, fails naming the file, the line and
// what it breaks; the lines a window rightly holds pass.
TEST(EngineLayersTest, EachRuleFailsOnALineThatBreaksIt) {
    const auto rowOf = [](const std::string& path) {
        return *std::ranges::find_if(kFolders, [&](const Folder& folder) { return folder.path == path; });
    };
    const struct {
        const char* folder;
        const char* line;
        const char* breaks;  // what the failure names; empty: none
    } cases[] = {
        {"src/ui/items", "#include \"exchange/data.h\"", "src/ui/items includes exchange"},
        {"src/ui/main", "  #include \"exchange/answers.h\"", "src/ui/main includes exchange"},
        {"src/ui/core", "#include \"ui/main/frmmain.h\"", "src/ui/core includes ui/main"},
        {"src/ui/main", "#include \"ui/people/forms.h\"", "src/ui/main includes ui/people"},
        {"src/ui/items", "#include \"ui/options/frmopgen.h\"", "src/ui/items includes ui/options"},
        {"src/link", "#include \"exchange/data.h\"", "src/link includes exchange"},
        {"src/core", "#include \"store/plu.h\"", "src/core includes store"},
        {"src/app", "#include \"exchange/install.h\"", ""},
        {"src/ui/items", "#include \"link/cmdsend.h\"", ""},
        {"src/ui/items", "    if (!MakeCassaCurrent(gnCassaSel)) return;", "starts or steps a run"},
        {"src/ui/items", "    ResetCassaTimers();", "starts or steps a run"},
        {"src/ui/main", "    (void)CmdReportA(RegisterStep::kCurrent);", "takes a batch run's step"},
        {"src/ui/people", "    return CmdLoadFid(RegisterStep::kNextRegister);", "takes a batch run's step"},
        {"src/ui/people", "    return CmdLoadFid(RegisterStep::kResetRun) && CmdSendFid(RegisterStep::kStartRun);", ""},
        {"src/ui/options",
         "    const std::string prefix = ticked ? \"/\" + gstrDataOra + \";\" : std::string();",
         "holds a command statement"},
        {"src/ui/options", "    Send(\"&M1:\" + code);", "holds command text"},
        {"src/ui/items", "    AddCmd(text, 1, 2.5);", "queues a command"},
        {"src/ui/main", "    gLink.bCmdTaken = false;", "sets link or run state"},
        {"src/ui/items", "    return text.find_first_of(\":;\") != npos;  // \":\" or \";\" split a range", ""},
        {"src/ui/items", "    Show(\"Codes hold no \\\";\" + code + \";\");", "holds a command statement"},
        {"src/ui/items", "    if (c == ';' || c == '\"') return;", ""},
        {"src/ui/main", "    menu->addAction(\"&System\");", ""},
        {"src/ui/main", "    if (gLink.bCmdTaken == false) return;", ""},
    };
    for (const auto& c : cases) {
        std::istringstream file(c.line);
        const Folder row = rowOf(c.folder);
        std::vector<std::string> found = IncludeViolations(row, file, "window.cpp");
        if (std::string(c.folder).rfind("src/ui/", 0) == 0) {
            std::istringstream again(c.line);
            for (std::string& line : WindowViolations(again, "window.cpp")) found.push_back(std::move(line));
        }
        if (*c.breaks == '\0') {
            EXPECT_EQ(found, std::vector<std::string>{}) << c.line;
        } else {
            EXPECT_EQ(found, std::vector<std::string>{"window.cpp:1: " + std::string(c.breaks) + ": " + c.line})
                << c.line;
        }
    }
}

}  // namespace
}  // namespace corvadet

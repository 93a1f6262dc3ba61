#include "app/program_folder.h"

#include "app/installed_files.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace corvadet {

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool IsReadableFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// The user's data folder: XDG_DATA_HOME when it is an absolute path (a relative
// one is to be ignored), else ~/.local/share.
fs::path UserDataHome(const ProgramFolderPlaces& places) {
    if (!places.xdgDataHome.empty() && fs::path(places.xdgDataHome).is_absolute()) return places.xdgDataHome;
    if (places.home.empty()) return {};
    return fs::path(places.home) / ".local" / "share";
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The line telling what an update of the user's folder took from the install
// or could not; empty when it took nothing and met no problem.
std::string UpdateLine(const fs::path& own, const fs::path& share, const InstalledFilesUpdate& update) {
    std::string line;
    std::vector<std::string> taken = update.copied;
    taken.insert(taken.end(), update.renewed.begin(), update.renewed.end());
    std::sort(taken.begin(), taken.end());
    if (!taken.empty()) line += "took the new installed " + Listed(taken);
    if (!update.problem.empty()) {
        if (!line.empty()) line += "; ";
        line += "could not take every installed file: " + update.problem;
    }
    if (line.empty()) return line;
    return "corvadet: the program's folder " + own.string() + " " + line + " (from " + share.string() + ")";
}

// "N files of the program's folder X differ from those this version installs".
std::string DifferCount(const fs::path& own, std::size_t count) {
    return count == 1 ? "1 file of the program's folder " + own.string() + " differs from the one this version installs"
                      : std::to_string(count) + " files of the program's folder " + own.string() +
                            " differ from those this version installs";
}

// The files kept though they differ from the installed ones: a count for
// standard error (a folder whose every file differs is no wall of names), and
// for msg.log the count again and each name on its own line, saying only what
// is known of it.
void TellKept(const fs::path& own, const fs::path& share, const InstalledFilesUpdate& update, ProgramFolder& result) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : update.differing)
        files.emplace_back(name, "different from the one this version installs");
    for (const std::string& name : update.kept)
        files.emplace_back(name, "changed here, and a new version of it was installed");
    if (files.empty()) return;
    std::sort(files.begin(), files.end());
    const std::string count = DifferCount(own, files.size());
    result.keptLine = "corvadet: " + count + "; kept; " + (files.size() == 1 ? "its name is" : "their names are") +
                      " in msg.log of the data folder opened";
    result.logLines.push_back(count + " (installed in " + share.string() +
                              "); kept (delete one to have the installed one " + "copied at the next start):");
    for (const auto& [name, what] : files) result.logLines.push_back(name + ": " + what);
}

}  // namespace

fs::path InstalledShare(const fs::path& executable) {
    return executable.parent_path().parent_path() / "share" / "corvadet";
}

fs::path ThisExecutable() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

ProgramFolderPlaces PlacesOfThisProcess() {
    ProgramFolderPlaces places;
    places.corvadetHome = Env("CORVADET_HOME");
    places.xdgDataHome = Env("XDG_DATA_HOME");
    places.home = Env("HOME");
    std::error_code ec;
    places.current = fs::current_path(ec);
    places.executable = ThisExecutable();
    return places;
}

namespace {

// The language tags setup.ini lists ([Lingue] l1, l2 ...: "name|tag"), up to
// the first missing key; a value without a tag names no file and is passed by.
std::vector<std::string> ListedLanguageTags(const fs::path& setup) {
    std::vector<std::string> tags;
    for (int i = 1;; ++i) {
        const std::string value = profile::GetString(setup, "Lingue", "l" + std::to_string(i), "");
        if (value.empty()) return tags;
        const std::size_t bar = value.find('|');
        if (bar != std::string::npos && bar + 1 < value.size()) tags.push_back(value.substr(bar + 1));
    }
}

// What a setup.ini without a language lacks, and how it is given one.
std::string NoLanguageLine(const fs::path& setup) {
    return setup.string() +
           " lists no language (its section [Lingue] needs a line such as l1=English|eng, with "
           "the language file Testi.eng beside it)";
}

}  // namespace

std::string SetupProblem(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "is not there";
    const fs::path setup = folder / "setup.ini";
    if (!IsReadableFile(setup)) return "holds no setup.ini";
    const std::vector<std::string> tags = ListedLanguageTags(setup);
    if (tags.empty()) return "has a setup.ini that lists no language: " + NoLanguageLine(setup);
    std::vector<std::string> missing;
    for (const std::string& tag : tags) {
        if (IsReadableFile(folder / ("Testi." + tag))) return {};
        missing.push_back("Testi." + tag);
    }
    return std::string("lacks the language file") + (missing.size() > 1 ? "s" : "") +
           " its setup.ini lists: " + Listed(missing);
}

bool HoldsSetupAndLanguage(const fs::path& folder) { return SetupProblem(folder).empty(); }

ProgramFolder ChooseProgramFolder(const ProgramFolderPlaces& places) {
    ProgramFolder result;
    std::error_code ec;
    if (!places.corvadetHome.empty()) {
        const fs::path home = fs::absolute(places.corvadetHome, ec);
        if (ec || !fs::is_directory(home, ec)) {
            result.problem = "corvadet: CORVADET_HOME names no folder: " + places.corvadetHome;
        } else if (!IsReadableFile(home / "setup.ini")) {
            // Without it the start dialog would offer no model and no language.
            result.problem = "corvadet: CORVADET_HOME names a folder without setup.ini: " + home.string() +
                             " (copy it there from " + InstalledShare(places.executable).string() + ")";
        } else if (ListedLanguageTags(home / "setup.ini").empty()) {
            // The start dialog would ask for a language its empty list cannot give.
            result.problem = "corvadet: CORVADET_HOME names a folder whose " + NoLanguageLine(home / "setup.ini");
        } else {
            result.folder = home;
        }
        return result;
    }
    if (HoldsSetupAndLanguage(places.current)) {
        result.folder = places.current;
        return result;
    }

    const fs::path dataHome = UserDataHome(places);
    if (dataHome.empty()) {
        result.problem =
            "corvadet: no folder for the program's files: neither XDG_DATA_HOME nor HOME is set "
            "(set CORVADET_HOME, or start it in a folder holding setup.ini and Testi.eng)";
        return result;
    }
    const fs::path own = dataHome / "corvadet";
    const bool existed = HoldsSetupAndLanguage(own);
    const fs::path share = InstalledShare(places.executable);
    if (!HoldsSetupAndLanguage(share)) {
        // A copy made by an install that has moved or gone still serves.
        if (existed) {
            result.folder = own;
            return result;
        }
        result.problem = "corvadet: no folder holds setup.ini and its language file: the current folder " +
                         places.current.string() + " " + SetupProblem(places.current) + ", the installed folder " +
                         share.string() + " " + SetupProblem(share) +
                         " (start it in a folder holding both, or set CORVADET_HOME to one)";
        return result;
    }
    // Each start brings the copy in step with the install: what is missing is
    // copied, what the user left as installed takes a newer version.
    const InstalledFilesUpdate update = UpdateInstalledFiles(share, own);
    if (existed) {
        result.folder = own;
        result.madeLine = UpdateLine(own, share, update);
        TellKept(own, share, update, result);
        return result;
    }
    if (!HoldsSetupAndLanguage(own)) {
        result.problem = "corvadet: the program's folder " + own.string() + " cannot be made from " + share.string() +
                         ": " + (update.problem.empty() ? "it " + SetupProblem(own) : update.problem);
        return result;
    }
    result.folder = own;
    result.madeLine = "corvadet: the program's folder " + own.string() + " was made from " + share.string();
    return result;
}

}  // namespace corvadet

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

// The line telling what an update of the user's folder did; empty when it
// changed nothing worth telling.
std::string UpdateLine(const fs::path& own, const fs::path& share, const InstalledFilesUpdate& update) {
    std::string line;
    std::vector<std::string> taken = update.copied;
    taken.insert(taken.end(), update.renewed.begin(), update.renewed.end());
    std::sort(taken.begin(), taken.end());
    if (!taken.empty()) line += "took the new installed " + Listed(taken);
    if (!update.kept.empty()) {
        if (!line.empty()) line += "; ";
        line += "kept " + Listed(update.kept) +
                " as you changed them, though a new version was installed (delete one to have it copied afresh at "
                "the next start)";
    }
    if (!update.problem.empty()) {
        if (!line.empty()) line += "; ";
        line += "could not take every installed file: " + update.problem;
    }
    if (line.empty()) return line;
    return "corvadet: the program's folder " + own.string() + " " + line + " (from " + share.string() + ")";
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

bool HoldsSetupAndLanguage(const fs::path& folder) {
    const fs::path setup = folder / "setup.ini";
    if (!IsReadableFile(setup)) return false;
    for (int i = 1;; ++i) {
        const std::string value = profile::GetString(setup, "Lingue", "l" + std::to_string(i), "");
        if (value.empty()) return false;
        const std::size_t bar = value.find('|');
        if (bar != std::string::npos && IsReadableFile(folder / ("Testi." + value.substr(bar + 1)))) return true;
    }
}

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
        result.problem = "corvadet: the shipped files are not in " + share.string() +
                         " and the current folder holds no setup.ini and language file (set CORVADET_HOME to a "
                         "folder holding them)";
        return result;
    }
    // Each start brings the copy in step with the install: what is missing is
    // copied, what the user left as installed takes a newer version.
    const InstalledFilesUpdate update = UpdateInstalledFiles(share, own);
    if (existed) {
        result.folder = own;
        result.madeLine = UpdateLine(own, share, update);
        return result;
    }
    if (!HoldsSetupAndLanguage(own)) {
        result.problem = "corvadet: the program's folder " + own.string() + " cannot be made from " + share.string() +
                         ": " + (update.problem.empty() ? "its files are missing" : update.problem);
        return result;
    }
    result.folder = own;
    result.madeLine = "corvadet: the program's folder " + own.string() + " was made from " + share.string();
    return result;
}

}  // namespace corvadet

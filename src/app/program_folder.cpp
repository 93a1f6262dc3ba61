#include "app/program_folder.h"

#include "platform/profile.h"

#include <cstdlib>
#include <system_error>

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

// Copies what `from` holds into `to` (made when missing), keeping every file
// already there: a user's changed setup.ini survives a second copy.
bool CopyMissing(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (!ec) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    if (ec) why = ec.message();
    return !ec;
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
    if (HoldsSetupAndLanguage(own)) {
        result.folder = own;
        return result;
    }
    const fs::path share = InstalledShare(places.executable);
    if (!HoldsSetupAndLanguage(share)) {
        result.problem = "corvadet: the shipped files are not in " + share.string() +
                         " and the current folder holds no setup.ini and language file (set CORVADET_HOME to a "
                         "folder holding them)";
        return result;
    }
    std::string why;
    if (!CopyMissing(share, own, why)) {
        result.problem =
            "corvadet: the program's folder " + own.string() + " cannot be made from " + share.string() + ": " + why;
        return result;
    }
    result.folder = own;
    result.madeLine = "corvadet: the program's folder " + own.string() + " was made from " + share.string();
    return result;
}

}  // namespace corvadet

/*
 * Tests a batch run's setup, read from the switches and settings held in globals, and words the
 * outcome as text for the caller. The model, folder and lock checks decide for themselves and
 * return an empty string when the run may go on. The request and register lines are worded
 * unconditionally, so the caller must first know that they apply. Two checks leave something
 * behind: the model check may set the global language file, and the lock check keeps the lock it
 * takes.
 */
#include "app/batch_checks.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_folder.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/configlevel_models.h"
#include "core/datafolder_lock.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/switches.h"
#include "link/batchconf.h"
#include "platform/numparse.h"
#include "platform/profile.h"

namespace corvadet {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "corvadet: ";

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    // The error code overload turns a failed lookup, such as a denied parent folder, into false
    // instead of an exception.
    return fs::is_directory(path, ec);
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The language file the run would take, when its data folder names one.
fs::path RunLanguageFile() {
    std::error_code ec;
    if (!fs::is_regular_file(gstrReqFile, ec)) return {};
    const fs::path ini = BatchBaseFolder() / "config.ini";
    if (!IsFile(ini)) return {};
    return profile::GetString(ini, "Generiche", "langfile", "");
}

// The encoding of a settings file the profile reader cannot take: text saved
// as UTF-16 (a byte-order mark, or a NUL byte between its characters) reads
// as keys that are not there. Empty for UTF-8 and plain text.
std::string UnreadableEncoding(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 512 bytes sets the stream's fail state but still delivers its bytes, so
    // the count decides. Without this cut the buffer's own NUL padding would pass for UTF-16. A
    // file that cannot be opened leaves nothing and gives an empty result.
    head.resize(static_cast<std::size_t>(in.gcount()));
    // The NUL search catches UTF-16 saved without a mark: "[C" is then stored as 5B 00 43 00.
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") || head.find('\0') != std::string::npos)
        return "UTF-16";
    return {};
}

}  // namespace

std::string WithItsFolder(const std::string& file) {
    if (fs::path(file).is_absolute()) return file;
    std::error_code ec;
    return file + " (in " + fs::current_path(ec).string() + ")";
}

std::string ModelProblem() {
    if (FindCashModelByCode(ValInt(gstrSwT, INT16_MIN, INT16_MAX, 0)) != nullptr) return {};
    const fs::path language = RunLanguageFile();
    // Set before the text is looked up, and left set after this function returns.
    if (!language.empty()) gLangFile = language;
    std::string text = language.empty() ? std::string() : GetLangText("Msg", "nomodel");
    if (text.empty()) text = std::string(kUnsupportedCashText);
    const std::string given = gstrSwT.empty() ? "no /t" : "/t=" + gstrSwT;
    // The list a user can read: the installed one, or the source folder's for a built program.
    const fs::path installed = InstalledShare(ThisExecutable()) / "setup.ini";
    const std::string list = IsFile(installed) ? installed.string() : "the source folder's data/setup.ini";
    return kProgram + text + "\n" + kProgram + given +
           ": /t takes the number after \"|\" of a register model in setup.ini [Casse], where " + list +
           " lists them (C13=VEK_NEXA|107 is /t=107)\n";
}

std::string DataFolderProblem() {
    const fs::path base = BatchBaseFolder();
    if (!IsFolder(base)) {
        return kProgram + std::string("the data folder is not there: ") + base.string() + " ([Casse] path of " +
               WithItsFolder(gstrReqFile) + ")\n";
    }
    const fs::path ini = base / "config.ini";
    if (!IsFile(ini)) return kProgram + std::string("the data folder holds no config.ini: ") + ini.string() + "\n";
    if (const std::string encoding = UnreadableEncoding(ini); !encoding.empty()) {
        return kProgram + ini.string() + " is saved as " + encoding +
               ", an encoding that cannot be read: save it as UTF-8 or plain text\n";
    }
    return {};
}

std::string DataFolderLockProblem() {
    const FolderLockResult lock = TakeDataFolderLock(BatchBaseFolder(), FolderUser::kJob);
    if (lock.taken) return {};
    const std::string file = lock.file.string();
    // Not held by anyone means that the lock file itself failed: "made" tells whether creating it
    // or locking it went wrong, and the system's error gives the reason.
    if (!lock.held) {
        return kProgram + std::string("the data folder's job lock cannot be ") + (lock.made ? "taken: " : "made: ") +
               file + ": " + std::strerror(lock.error) + "\n";
    }
    const std::string pid = std::to_string(lock.holderPid);
    switch (lock.holder) {
        case FolderUser::kWindows:
            return kProgram + std::string("the windows are open on this data folder: ") + file +
                   " is held by process " + pid + " (the windows)\n";
        case FolderUser::kJob:
            return kProgram + std::string("another job runs on this data folder: ") + file + " is held by process " +
                   pid + "\n";
        // With an unknown holder the process number is left out of the line below.
        case FolderUser::kUnknown:
            break;
    }
    return kProgram + std::string("another program runs on this data folder: ") + file + " is held\n";
}

std::string RequestListProblem() {
    return kProgram + std::string("nothing to run: ") + WithItsFolder(gstrReqFile) +
           " holds no request 1R in [Richieste]\n";
}

bool AnyRegisterTakesPart() {
    // Both flags must be set on the same entry; a configured register that is switched off does
    // not count.
    for (const CassaEntry& e : gaCasse)
        if (e.bConfigured && e.bEnabled) return true;
    return false;
}

std::string NoRegisterLine() {
    // The switch is mentioned only when it was given, so the line never blames an /e that was not
    // typed.
    return "no register to run the requests on: none is enabled in " + BaseConfigIni().string() + " [Casse]" +
           (gstrSwE.empty() ? std::string() : " nor by /e=" + gstrSwE);
}

}  // namespace corvadet

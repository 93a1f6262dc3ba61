#include "app/batch_checks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    head.resize(static_cast<std::size_t>(in.gcount()));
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
    const fs::path lock = BatchBaseFolder() / "corvadet.lock";
    // Kept open to the end of the process: closing it would let the lock go.
    static int fd = -1;
    if (fd >= 0) return {};
    const int opened = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0) {
        return kProgram + std::string("the data folder's job lock cannot be made: ") + lock.string() + ": " +
               std::strerror(errno) + "\n";
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        std::string holder;
        std::getline(std::ifstream(lock), holder);
        ::close(opened);
        if (why != EWOULDBLOCK) {
            return kProgram + std::string("the data folder's job lock cannot be taken: ") + lock.string() + ": " +
                   std::strerror(why) + "\n";
        }
        return kProgram + std::string("another job runs on this data folder: ") + lock.string() + " is held" +
               (holder.empty() ? std::string() : " by process " + holder) + "\n";
    }
    fd = opened;
    // Which process holds it, for the line of a job that finds it taken.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds all the same; a second job's line only names no process.
    }
    return {};
}

std::string RequestListProblem() {
    return kProgram + std::string("nothing to run: ") + WithItsFolder(gstrReqFile) +
           " holds no request 1R in [Richieste]\n";
}

bool AnyRegisterTakesPart() {
    for (const CassaEntry& e : gaCasse)
        if (e.bConfigured && e.bEnabled) return true;
    return false;
}

std::string NoRegisterLine() {
    return "no register to run the requests on: none is enabled in " + BaseConfigIni().string() + " [Casse]" +
           (gstrSwE.empty() ? std::string() : " nor by /e=" + gstrSwE);
}

}  // namespace corvadet

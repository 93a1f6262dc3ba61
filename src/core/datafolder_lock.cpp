#include "core/datafolder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

namespace corvadet {

namespace {

// The descriptor the lock lives on, and its folder; -1 while none is held.
int gnLockFd = -1;
std::filesystem::path gHeldFolder;

constexpr std::string_view kWindowsWord = "windows";
constexpr std::string_view kJobWord = "job";

// What the lock file of another run says of it: "<pid> windows", "<pid> job",
// or "<pid>" alone (a job of an earlier version). Read from the descriptor
// opened to try the lock, so the file is the one that is held.
void ReadHolder(int fd, FolderLockResult& result) {
    char buffer[64];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0) return;
    const std::string_view text(buffer, static_cast<std::size_t>(got));
    const std::string_view line = text.substr(0, text.find('\n'));
    long pid = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), pid);
    if (ec != std::errc() || pid <= 0) return;
    const std::string_view rest(end, static_cast<std::size_t>(line.data() + line.size() - end));
    if (rest.empty() || rest == std::string(" ").append(kJobWord)) {
        result.holder = FolderUser::kJob;
    } else if (rest == std::string(" ").append(kWindowsWord)) {
        result.holder = FolderUser::kWindows;
    } else {
        return;  // not a holder this program writes
    }
    result.holderPid = pid;
}

}  // namespace

FolderLockResult TakeDataFolderLock(const std::filesystem::path& folder, FolderUser user) {
    ReleaseDataFolderLock();
    FolderLockResult result;
    result.file = folder / kDataFolderLockFile;
    // Close-on-exec: a program the windows start (a text viewer) must not keep
    // the folder locked after them.
    const int fd = ::open(result.file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    result.made = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            result.held = true;
            ReadHolder(fd, result);
        } else {
            result.error = why;
        }
        ::close(fd);
        return result;
    }
    gnLockFd = fd;
    gHeldFolder = folder;
    result.taken = true;
    const std::string_view word = user == FolderUser::kWindows ? kWindowsWord : kJobWord;
    const std::string holder = std::to_string(::getpid()) + " " + std::string(word) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.data(), holder.size(), 0) < 0) {
        // The lock holds all the same; a run that finds it taken only names no holder.
    }
    return result;
}

void ReleaseDataFolderLock() {
    if (gnLockFd < 0) return;
    if (::ftruncate(gnLockFd, 0) != 0) {
        // Left as it is, the file is read only by a run that finds the lock taken
        // again, by a holder that rewrites it at once.
    }
    ::close(gnLockFd);
    gnLockFd = -1;
    gHeldFolder.clear();
}

std::filesystem::path HeldDataFolder() { return gHeldFolder; }

}  // namespace corvadet

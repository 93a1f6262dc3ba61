// The data folder's lock: one run at a time works on a data folder, the windows
// or a batch job. Each keeps the folder's settings (Cassa.txt, config.ini) and
// tables in its own copy and writes them back, so a second run on the folder
// would put back what the first one wrote (a night's history position, say).
//
// The lock is an flock on corvadet.lock in the data folder, on a descriptor
// kept open while the run works on the folder: the kernel lets it go when the
// process ends, however it ends, so a crashed window or a killed job never
// blocks the next run. Once taken, the file names its holder ("4242 windows",
// "4242 job"), for the words of a run that finds it taken; a file holding a
// process number alone was written by a job of an earlier version.
#pragma once

#include <filesystem>
#include <string>

namespace corvadet {

inline constexpr const char* kDataFolderLockFile = "corvadet.lock";

// Who works on a data folder.
enum class FolderUser { kUnknown, kJob, kWindows };

struct FolderLockResult {
    bool taken = false;
    std::filesystem::path file;  // the lock file
    // Not taken because another run holds it; else the file could not be made
    // (`made` false) or locked, and `error` is the errno.
    bool held = false;
    bool made = false;
    int error = 0;
    // The holder as its lock file names it (kUnknown while it names none).
    FolderUser holder = FolderUser::kUnknown;
    long holderPid = 0;
};

// Takes the lock of `folder` for `user` and keeps it until ReleaseDataFolderLock
// or the end of the process. A lock this process holds already, on this folder
// or another, is let go first: a process works on one data folder at a time.
FolderLockResult TakeDataFolderLock(const std::filesystem::path& folder, FolderUser user);

// Lets the lock this process holds go (nothing when it holds none); its file
// is emptied first, so that it names no holder that has gone.
void ReleaseDataFolderLock();

// The folder whose lock this process holds; empty when none.
std::filesystem::path HeldDataFolder();

}  // namespace corvadet

#include "platform/atomic_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <set>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace corvadet::platform {

namespace {

// Links followed before a chain counts as a loop, as the system's own lookup does.
constexpr int kMaxLinkHops = 40;

// Syncs the folder so that the rename itself survives a crash.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a write to `path` replaces: `path` itself, or the file at the end of its
// chain of symbolic links, so that a table linked to a shared folder is updated there
// instead of being cut loose as a plain copy. A chain that never ends names no file:
// the link itself is replaced, as a table that cannot be read is recreated.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
        const std::filesystem::path link = std::filesystem::read_symlink(at, ec);
        if (ec) return path;
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
    return path;
}

// The permissions the new file takes: the old file's, or those a plain new file
// would get (not mkstemp's 0600).
void TakeMode(int fd, const std::filesystem::path& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 0777);
        return;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// A file the user made read-only (or one on a read-only medium) is kept, as
// the record writer keeps it: replacing it by a rename would pass over its
// permissions. Opening it for writing, without truncating, asks the system
// exactly what the record writer's open asks; the file does not change.
// The error is left in errno.
bool WriteProtected(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

// The temporary files this program has open: the only ones of their kind that
// are not left over.
std::set<std::filesystem::path>& OpenTemps() {
    static std::set<std::filesystem::path> temps;
    return temps;
}

constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kTempRandom = 6;  // mkstemp's XXXXXX

bool IsTempOf(const std::string& name, const std::string& target) {
    if (name.size() != target.size() + kTempMark.size() + kTempRandom) return false;
    if (name.compare(0, target.size(), target) != 0) return false;
    if (name.compare(target.size(), kTempMark.size(), kTempMark) != 0) return false;
    return std::all_of(name.end() - kTempRandom, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The temporary files of `target` that a killed run left behind (a crash
// between the create and the rename): plain files, not open here.
void RemoveLeftTemps(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string name = target.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (!IsTempOf(p.filename().string(), name) || OpenTemps().contains(p)) continue;
        std::error_code kind;
        if (it->is_regular_file(kind) && !it->is_symlink(kind)) ::unlink(p.c_str());
    }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(FinalTarget(target)) {
    if (WriteProtected(target_)) {
        error_ = errno;
        return;
    }
    RemoveLeftTemps(target_);
    std::string pattern = target_.string() + ".tmpXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    TakeMode(fd, target_);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return;
    }
    temp_ = pattern;
    OpenTemps().insert(temp_);
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, std::filesystem::path workFile)
    : target_(FinalTarget(target)) {
    if (WriteProtected(target_)) {
        error_ = errno;
        return;
    }
    // The working file lies beside the file it replaces, so the rename stays within
    // one folder (and one file system) when the target is reached through a link.
    workFile = target_.parent_path() / workFile.filename();
    // An older file of that name goes first and the new one must be created here:
    // opening a stale name that links to the target (or anything else) would write
    // through the link and change that file before any commit.
    ::unlink(workFile.c_str());
    int fd = ::open(workFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return;
    TakeMode(fd, target_);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(workFile.c_str());
        return;
    }
    temp_ = std::move(workFile);
}

AtomicFileWriter::~AtomicFileWriter() { Abort(); }

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (!file_ || failed_) {
        if (error_ != 0) errno = error_;
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return !failed_;
}

bool AtomicFileWriter::Flush() {
    if (!Write({})) return false;
    if (std::fflush(file_) != 0) failed_ = true;
    return !failed_;
}

bool AtomicFileWriter::Sync() {
    if (!Write({})) return false;
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) failed_ = true;
    return !failed_;
}

bool AtomicFileWriter::Commit() {
    if (!file_ || failed_) {
        Abort();
        if (error_ != 0) errno = error_;
        return false;
    }
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    OpenTemps().erase(temp_);
    if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) {
        temp_.clear();
        SyncFolder(target_.parent_path());
        return true;
    }
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
}

void AtomicFileWriter::Abort() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        OpenTemps().erase(temp_);
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
    AtomicFileWriter w(target);
    return w.Write(bytes) && w.Commit();
}

bool MoveFileKeepingLinks(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Moving a read-only file away, or over one, would pass over its permissions as a replacement does.
    if (WriteProtected(FinalTarget(from)) || WriteProtected(FinalTarget(to))) return false;
    std::error_code ec;
    const bool fromLink = std::filesystem::is_symlink(std::filesystem::symlink_status(from, ec));
    const bool toLink = std::filesystem::is_symlink(std::filesystem::symlink_status(to, ec));
    if (!fromLink && !toLink) return ::rename(from.c_str(), to.c_str()) == 0;
    std::string bytes;
    if (!ReadWholeFile(from, bytes) || !WriteFileAtomic(to, bytes)) return false;
    if (!fromLink) ::unlink(from.c_str());
    return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    out.clear();
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    // Room for the whole file at once: a table read piece by piece would be
    // copied again each time the text outgrew its room.
    struct stat st {};
    if (::fstat(::fileno(in), &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) out.append(buf, n);
    // A read that stopped part-way must not pass for the whole file.
    bool ok = std::ferror(in) == 0;
    std::fclose(in);
    if (!ok) out.clear();
    return ok;
}

}  // namespace corvadet::platform

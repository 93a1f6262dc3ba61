#include "platform/append_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvadet::platform {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Where the file's last line starts when it has no LF and is at most
// `longestLine` bytes long: an append cut short. nullopt when the file ends in
// LF, is empty, or its last line is longer.
std::optional<off_t> UnfinishedLineStart(int fd, off_t size, std::size_t longestLine) {
    if (size == 0) return std::nullopt;
    const off_t back = std::min<off_t>(size, static_cast<off_t>(longestLine) + 1);
    std::string tail(static_cast<std::size_t>(back), '\0');
    if (::pread(fd, tail.data(), tail.size(), size - back) != back) return std::nullopt;
    if (tail.back() == '\n') return std::nullopt;
    const std::size_t lf = tail.rfind('\n');
    if (lf != std::string::npos) return size - back + static_cast<off_t>(lf) + 1;
    // No LF in reach: the whole file is that line, or the line is longer.
    if (back == size && static_cast<std::size_t>(size) <= longestLine) return 0;
    return std::nullopt;
}

bool Append(const std::filesystem::path& file, std::string_view bytes, std::optional<std::size_t> longestLine) {
    // Reading the last line back needs the file open for reading too.
    const int access = longestLine ? O_RDWR : O_WRONLY;
    const int fd = ::open(file.c_str(), access | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    off_t length = st.st_size;
    if (ok && longestLine) {
        if (const std::optional<off_t> start = UnfinishedLineStart(fd, length, *longestLine)) {
            ok = ::ftruncate(fd, *start) == 0;
            length = *start;
        }
    }
    if (ok && !WriteAll(fd, bytes)) {
        ok = false;
        // Nothing of a failed append stays: the file ends where it ended. Should
        // even that fail, the caller still learns that the append failed.
        static_cast<void>(::ftruncate(fd, length));
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool AppendWhole(const std::filesystem::path& file, std::string_view bytes) { return Append(file, bytes, std::nullopt); }

bool AppendLine(const std::filesystem::path& file, std::string_view line, std::size_t longestLine) {
    return Append(file, line, longestLine);
}

}  // namespace corvadet::platform

// Shared by the customer record and customer file tests.
#pragma once

#include <csignal>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/files_in.h"

namespace corvadet::test {

// Makes writes past `bytes` fail for real (EFBIG) while it lives: the file size
// limit of the process, with SIGXFSZ ignored so that the write returns an error
// instead of ending the test. Permissions cannot do this for a test run as root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// A field at its width: text left-aligned (L) or a code right-aligned (R), padded with blanks.
inline std::string L(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
inline std::string R(const std::string& text, std::size_t width) { return std::string(width - text.size(), ' ') + text; }

}  // namespace corvadet::test

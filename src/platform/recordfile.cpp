/*
 * Reads and writes fixed-size records through one POSIX descriptor, turning a record number
 * counted from 1 into a byte offset. Open sets the descriptor and the record length that Get, Put
 * and RecordCount work with. Transfers name their offset in each pread or pwrite, so no file
 * position is carried from one call to the next. The object owns the descriptor: a move hands it
 * over, and reopening, move assignment and destruction close the one held.
 */
#include "platform/recordfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvadet::platform {

RecordFile::RecordFile(const std::filesystem::path& file, std::size_t recordLength, Mode mode) {
    // The result is dropped here; a caller learns of a failed open from IsOpen().
    Open(file, recordLength, mode);
}

RecordFile::~RecordFile() { Close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept : fd_(other.fd_), recordLength_(other.recordLength_) {
    // Without this both objects would close the same descriptor number.
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        recordLength_ = other.recordLength_;
        other.fd_ = -1;
    }
    return *this;
}

bool RecordFile::Open(const std::filesystem::path& file, std::size_t recordLength, Mode mode) {
    Close();
    if (recordLength == 0) return false;
    int flags = mode == Mode::ReadOnly ? O_RDONLY : (O_RDWR | O_CREAT);
    fd_ = ::open(file.c_str(), flags | O_CLOEXEC, 0666);
    recordLength_ = recordLength;
    return fd_ >= 0;
}

void RecordFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::uint64_t RecordFile::SizeBytes() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::uint32_t RecordFile::RecordCount() const {
    if (recordLength_ == 0) return 0;
    // The division drops a partial last record: 300 bytes at length 128 count as 2.
    return static_cast<std::uint32_t>(SizeBytes() / recordLength_);
}

bool RecordFile::Get(std::uint32_t n, std::string& out) const {
    out.clear();
    if (fd_ < 0 || n < 1) return false;
    out.resize(recordLength_);
    // Widened before multiplying, so the product is not limited to 32 bits. Record 3 of length 128
    // starts at 256.
    off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
    std::size_t got = 0;
    while (got < recordLength_) {
        ssize_t r = ::pread(fd_, out.data() + got, recordLength_ - got, offset + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        // Zero is the end of the file; the bytes read so far stay in `out`.
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    return got == recordLength_;
}

bool RecordFile::Put(std::uint32_t n, std::string_view record) {
    if (fd_ < 0 || n < 1 || record.size() != recordLength_) return false;
    off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
    // Taken before the first pwrite, which may already lengthen the file.
    std::uint64_t oldSize = SizeBytes();
    std::size_t done = 0;
    while (done < record.size()) {
        ssize_t w = ::pwrite(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    if (done == record.size()) return true;
    // A failed extension must not leave part of a record behind.
    if (static_cast<std::uint64_t>(offset) + record.size() > oldSize) {
        if (::ftruncate(fd_, static_cast<off_t>(oldSize)) != 0) {
            // Nothing more can be done; the caller reports the failure.
        }
    }
    return false;
}

bool RecordFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

std::int64_t FileLength(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // Any error gives -1, not just a missing file.
    return ec ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace corvadet::platform

/*
 * Reads and writes single records of fixed-length table files. ReadTableRecord and
 * WriteTableRecord open the file for one call and leave the work to GetTableRecord and
 * PutTableRecord, which also serve a caller that keeps the file open. Errors travel back as text,
 * which ReportStoreError can show. Nothing is kept between calls; the folder and the interactive
 * flag are globals read when needed.
 */
#include "store/tablefile.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "core/globals.h"
#include "core/text.h"
#include "core/uihost.h"
#include "platform/recordfile.h"

namespace corvadet {

std::filesystem::path TableFilePath(std::string_view name) { return gCassaDir / std::string(name); }

FileStamp StampOf(const std::filesystem::path& file) {
    struct stat st {};
    // Any failure of stat, not just a missing file, gives the empty stamp, and two empty stamps
    // compare equal.
    if (::stat(file.c_str(), &st) != 0) return {};
    constexpr std::int64_t kNano = 1000000000;
    return {true,
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNano + st.st_mtim.tv_nsec};
}

std::string ErrorDescription(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return "Path not found";
        case EACCES:
        case EPERM:
        case EROFS:
            return "Permission denied";
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return "Disk full";
        case EISDIR:
            return "Path/File access error";
        case EMFILE:
        case ENFILE:
            return "Too many files";
        default:
            return "Device I/O error";
    }
}

std::string BlankRecord(std::size_t length) {
    // Too short to hold CR LF, so the record is spaces alone, or empty for length 0.
    if (length < 2) return std::string(length, ' ');
    std::string blank(length - 2, ' ');
    blank += kCrLf;
    return blank;
}

bool GetTableRecord(const platform::RecordFile& file, std::int64_t n, std::string& out, std::string& error) {
    out.clear();
    // Must come before the unsigned cast below, where -1 would become a huge number and read as a
    // blank record past the end.
    if (n < 1) {
        error = kErrBadRecordNumber;
        return false;
    }
    if (static_cast<std::uint64_t>(n) > file.RecordCount()) {
        out = BlankRecord(file.RecordLength());
        return true;
    }
    if (!file.Get(static_cast<std::uint32_t>(n), out)) {
        error = ErrorDescription(errno);
        return false;
    }
    return true;
}

bool PutTableRecord(platform::RecordFile& file, const std::filesystem::path& path, std::int64_t n,
                    std::string_view record, std::string& error) {
    if (record.size() != file.RecordLength()) {
        error = kErrBadRecordLength;
        return false;
    }
    // The upper bound also limits how many blank records one call can add.
    if (n < 1 || n > kMaxTableRecord) {
        error = kErrBadRecordNumber;
        return false;
    }
    const std::uint64_t oldSize = file.SizeBytes();
    const std::string blank = BlankRecord(record.size());
    bool ok = true;
    // With 4 records in the file and n = 7, blanks go to 5 and 6 before the record itself. For a
    // record already there the loop does nothing and the record is overwritten in place.
    for (std::uint32_t gap = file.RecordCount() + 1; ok && gap < n; ++gap) ok = file.Put(gap, blank);
    if (ok) ok = file.Put(static_cast<std::uint32_t>(n), record);
    if (ok) return true;
    // Taken before the file is cut back, since that call can change errno.
    error = ErrorDescription(errno);
    // The blank records written before the failure go again: the file is as it was.
    std::error_code ec;
    if (file.SizeBytes() > oldSize) std::filesystem::resize_file(path, oldSize, ec);
    return false;
}

bool ReadTableRecord(const std::filesystem::path& file, std::size_t length, std::int64_t n, std::string& out,
                     std::string& error) {
    out.clear();
    platform::RecordFile rf;
    if (!rf.Open(file, length)) {
        error = ErrorDescription(errno);
        return false;
    }
    return GetTableRecord(rf, n, out, error);
}

bool WriteTableRecord(const std::filesystem::path& file, std::int64_t n, std::string_view record, std::string& error) {
    // The record's own size serves as the record length for opening the file, so an empty one is
    // refused first.
    if (record.empty()) {
        error = kErrBadRecordLength;
        return false;
    }
    platform::RecordFile rf;
    if (!rf.Open(file, record.size())) {
        error = ErrorDescription(errno);
        return false;
    }
    return PutTableRecord(rf, file, n, record, error);
}

void ReportStoreError(std::string_view label, std::string_view error) {
    if (!gbInteractive || label.empty()) return;
    // The label brings its own separator, so the two texts are simply joined.
    Ui().MessageBox(std::string(label) + std::string(error), kMbOkOnly, "");
}

}  // namespace corvadet

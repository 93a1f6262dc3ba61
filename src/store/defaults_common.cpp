// The common form of the table creators: records 1 to N written in one step.
#include <fcntl.h>
#include <unistd.h>

#include "core/failure.h"
#include "platform/atomic_file.h"
#include "store/defaults_detail.h"
#include "store/tablefile.h"

namespace corvadet::defaults_detail {

void WriteDefaults(std::string_view name, const TableRecord& base, std::int32_t count,
                   const std::function<void(std::int32_t n, TableRecord& rec)>& fill) {
    WriteCheckedDefaults(name, base, count, [&fill](std::int32_t n, TableRecord& rec) {
        fill(n, rec);
        return true;
    });
}

void WriteCheckedDefaults(std::string_view name, const TableRecord& base, std::int32_t count,
                          const std::function<bool(std::int32_t n, TableRecord& rec)>& fill) {
    const std::filesystem::path path = TableFilePath(name);
    std::string old;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !platform::ReadWholeFile(path, old)) return;
    // Streamed in blocks: a table size read from a damaged register file must not
    // make the whole table one string in memory. Without a commit the old file stays.
    platform::AtomicFileWriter out(path);
    // A table that cannot be written (a full disk, a read-only folder) is said;
    // a value that does not fit its field leaves the file as it was, silently.
    const auto unwritten = [name] { ReportUnwrittenFile(name); };
    if (!out.IsOpen()) return unwritten();
    constexpr std::size_t kBlock = 64 * 1024;
    std::string block;
    std::size_t written = 0;
    TableRecord rec = base;
    for (std::int32_t n = 1; n <= count; ++n) {
        if (!fill(n, rec)) return;
        block += rec.Bytes();
        if (block.size() >= kBlock) {
            if (!out.Write(block)) return unwritten();
            written += block.size();
            block.clear();
        }
    }
    written += block.size();
    if (!out.Write(block)) return unwritten();
    // Records beyond the count of a longer existing file stay as they were.
    if (old.size() > written && !out.Write(std::string_view(old).substr(written))) return unwritten();
    if (!out.Commit()) unwritten();
}

void TouchTable(std::string_view name) {
    const std::filesystem::path path = TableFilePath(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) ::close(fd);
}

}  // namespace corvadet::defaults_detail

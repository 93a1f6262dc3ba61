#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/atomic_file.h"
#include "store/defaults_detail.h"
#include "store/tablefile.h"

namespace corvadet::defaults_detail {

void WriteDefaults(std::string_view name, const TableRecord& base, std::int32_t count,
                   const std::function<void(std::int32_t n, TableRecord& rec)>& fill) {
    const std::filesystem::path path = TableFilePath(name);
    std::string old;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !platform::ReadWholeFile(path, old)) return;
    std::string content;
    content.reserve(static_cast<std::size_t>(std::max(count, 0)) * base.Layout().length + old.size());
    TableRecord rec = base;
    for (std::int32_t n = 1; n <= count; ++n) {
        fill(n, rec);
        content += rec.Bytes();
    }
    if (old.size() > content.size()) content.append(old, content.size());
    if (content == old && std::filesystem::exists(path, ec)) return;
    platform::WriteFileAtomic(path, content);
}

void TouchTable(std::string_view name) {
    const std::filesystem::path path = TableFilePath(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) ::close(fd);
}

}  // namespace corvadet::defaults_detail

#include "store/reclen.h"

#include "core/text.h"

#include <fstream>

namespace corvadet {

std::int16_t GetFileRecLen(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return 0;
    // A folder of that name opens but gives no bytes: it cannot be read, not empty.
    if (!std::filesystem::is_regular_file(file, ec)) return -1;
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    // The counter was a 16-bit word: no CR within its range is an unreadable file.
    constexpr int kMax = 32767;
    int count = 0;
    char c = 0;
    while (in.get(c)) {
        ++count;
        if (c == '\r') return count >= kMax ? -1 : static_cast<std::int16_t>(count + 1);
        if (count >= kMax) return -1;
    }
    return count == 0 ? 0 : -1;
}

bool HoldsWholeRecords(std::string_view bytes, std::size_t length) {
    if (length < 2 || bytes.empty() || bytes.size() % length != 0) return false;
    for (std::size_t end = length; end <= bytes.size(); end += length)
        if (bytes.substr(end - 2, 2) != kCrLf) return false;
    return true;
}

}  // namespace corvadet

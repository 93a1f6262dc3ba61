/*
 * Owns the open transfer files in one static table whose slot index is the file's number, which
 * leaves 0 free to mean that nothing was kept.
 */
#include "core/filenums.h"

#include <array>

namespace corvadet {

namespace {

std::array<std::unique_ptr<NumberedFile>, kMaxFileNums + 1>& Table() {
    static std::array<std::unique_ptr<NumberedFile>, kMaxFileNums + 1> table;  // entry 0 unused
    return table;
}

bool InRange(std::int16_t num) { return num >= 1 && num <= kMaxFileNums; }

}  // namespace

std::int16_t KeepFileNum(std::unique_ptr<NumberedFile> file) {
    if (!file) return 0;
    auto& table = Table();
    // A closed number is reused first: with 1 to 3 in use, closing 2 gives the next file number 2,
    // so drop a number once closed.
    for (int n = 1; n <= kMaxFileNums; ++n) {
        if (!table[n]) {
            table[n] = std::move(file);
            return static_cast<std::int16_t>(n);
        }
    }
    return 0;
}

NumberedFile* FileOfNum(std::int16_t num) { return InRange(num) ? Table()[num].get() : nullptr; }

void CloseNum(std::int16_t num) {
    if (InRange(num)) Table()[num].reset();
}

int OpenFileNumCount() {
    int count = 0;
    for (const auto& f : Table()) count += f ? 1 : 0;
    return count;
}

void CloseAllFileNums() {
    for (auto& f : Table()) f.reset();
}

}  // namespace corvadet

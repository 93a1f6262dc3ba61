// Files a transfer keeps open across the register's requests, known by number as
// the file-number words of runstate.h hold them. Whoever opens a transfer file
// hands it over here and keeps only its number; closing the number destroys the
// object, which closes the file.
#pragma once

#include <cstdint>
#include <memory>

namespace corvadet {

// Base of whatever a transfer keeps open (a record file, a report being written);
// its destructor closes it.
class NumberedFile {
public:
    virtual ~NumberedFile() = default;
};

// Numbers 1 to kMaxFileNums.
inline constexpr int kMaxFileNums = 255;

// Keeps `file` under the lowest free number and returns that number; 0 when
// every number is in use or `file` is null (the file is then closed at once).
std::int16_t KeepFileNum(std::unique_ptr<NumberedFile> file);

// The file kept under `num`, nullptr when none.
NumberedFile* FileOfNum(std::int16_t num);

// Closes the file kept under `num`; nothing when none.
void CloseNum(std::int16_t num);

// How many numbers are in use.
int OpenFileNumCount();

// Closes every kept file.
void CloseAllFileNums();

}  // namespace corvadet

// The phone book file PhoneBook.ini (gPhoneBookIni), section "PhoneBook": one
// key per entry, "1", "2" ... without gaps, each value the connection name,
// "|" and the phone number. A deleted entry keeps its key with the value "|",
// so the keys after it stay reachable; every reader stops at the first key that
// is missing or empty. Nothing is cached: the dialler and the windows always
// see the file as it is now.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvadet {

struct PhoneBookEntry {
    int key = 0;          // the entry's index, the number a register's settings name it by
    std::string name;     // the text before the first "|" (the whole value when it has none)
    std::string number;   // the text after the first "|", as written
};

// Values are read into buffers of this size (up to 127 characters).
inline constexpr std::size_t kPhoneBookValueSize = 128;

// Entries "1", "2" ... of `file` up to the first missing or empty key, deleted
// ones included (their name is empty). A missing file or section is an empty book.
std::vector<PhoneBookEntry> ReadPhoneBook(const std::filesystem::path& file);

// Splits one value at its first "|"; a hand-edited value without one is all name.
PhoneBookEntry SplitPhoneBookValue(int key, const std::string& value);

}  // namespace corvadet

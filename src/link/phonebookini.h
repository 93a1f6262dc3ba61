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

// The phone book of the run, gPhoneBookIni.
//
// The number of the first entry whose name is exactly `name` (case counts),
// trimmed, with `index` set to its key. No such entry: "" and `index` one past
// the last entry. An empty name finds the first deleted entry.
std::string GetConnection(const std::string& name, int& index);

// The number of entry `index` as written; "" when no reader reaches that key.
std::string GetNumber(int index);

// Longest name and number a user may type: with the bar between them they fit
// the 127 characters a read returns, so nothing written is cut when read.
inline constexpr int kPhoneBookNameMax = 63;
inline constexpr int kPhoneBookNumberMax = 63;

// Writes entry `index` as name, "|", number (an empty name and number leave
// "|", a deleted entry). False, and nothing written, for an index below 1, a
// name holding "|" (the value would split elsewhere when read), a value longer
// than a read returns, or a file that cannot be written.
[[nodiscard]] bool SetPhoneBookEntry(const std::string& name, const std::string& number, int index);

}  // namespace corvadet

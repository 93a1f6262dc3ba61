/*
 * Finds and writes connection entries in an ini file, keyed by position. GetConnection and
 * GetNumber read the whole book again on each call through ReadPhoneBook, which leaves the
 * splitting to SplitPhoneBookValue. Because reading starts at key 1 and stops at the first gap,
 * key k sits at vector position k - 1.
 */
#include "link/phonebookini.h"

#include "core/runmode.h"
#include "core/text.h"
#include "platform/profile.h"

namespace corvadet {

PhoneBookEntry SplitPhoneBookValue(int key, const std::string& value) {
    PhoneBookEntry entry;
    entry.key = key;
    // Only the first bar splits: "A|12|3" gives name "A" and number "12|3", while "|" gives two
    // empty strings.
    const std::size_t bar = value.find('|');
    if (bar == std::string::npos) {
        entry.name = value;
        return entry;
    }
    entry.name = value.substr(0, bar);
    entry.number = value.substr(bar + 1);
    return entry;
}

std::vector<PhoneBookEntry> ReadPhoneBook(const std::filesystem::path& file) {
    std::vector<PhoneBookEntry> entries;
    // The keys are a gapless count from 1; a book never holds more entries than
    // there are keys, so the loop ends at the file's own end.
    for (int key = 1;; ++key) {
        const std::string value =
            profile::GetString(file, "PhoneBook", std::to_string(key), "", kPhoneBookValueSize);
        // A deleted entry reads as "|", which is not empty, so the loop goes on past it.
        if (value.empty()) break;
        entries.push_back(SplitPhoneBookValue(key, value));
    }
    return entries;
}

std::string GetConnection(const std::string& name, int& index) {
    const std::vector<PhoneBookEntry> book = ReadPhoneBook(gPhoneBookIni);
    for (const PhoneBookEntry& entry : book) {
        if (entry.name != name) continue;
        index = entry.key;
        return Trim(entry.number);
    }
    // Deleted entries count too: a book of three gives 4, a key that no entry read here holds.
    index = static_cast<int>(book.size()) + 1;
    return "";
}

std::string GetNumber(int index) {
    const std::vector<PhoneBookEntry> book = ReadPhoneBook(gPhoneBookIni);
    if (index < 1 || index > static_cast<int>(book.size())) return "";
    return book[static_cast<std::size_t>(index - 1)].number;
}

// The caller keeps the index at most one past the last entry; with three entries, a write to key 5
// would leave key 4 missing and the new entry unread.
bool SetPhoneBookEntry(const std::string& name, const std::string& number, int index) {
    if (index < 1 || name.find('|') != std::string::npos) return false;
    const std::string value = name + "|" + number;
    if (value.size() >= kPhoneBookValueSize) return false;
    return profile::WriteString(gPhoneBookIni, "PhoneBook", std::to_string(index), value);
}

}  // namespace corvadet

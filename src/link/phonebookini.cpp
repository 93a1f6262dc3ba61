#include "link/phonebookini.h"

#include "platform/profile.h"

namespace corvadet {

PhoneBookEntry SplitPhoneBookValue(int key, const std::string& value) {
    PhoneBookEntry entry;
    entry.key = key;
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
        if (value.empty()) break;
        entries.push_back(SplitPhoneBookValue(key, value));
    }
    return entries;
}

}  // namespace corvadet

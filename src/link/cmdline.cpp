#include "link/cmdline.h"

#include "core/runmode.h"
#include "core/seriallog.h"

#include <string_view>

namespace corvadet {

namespace {

// Switches whose value is kept as it stands.
struct StoredSwitch {
    char letter;
    std::string* value;
};

const StoredSwitch kStoredSwitches[] = {
    {'e', &gstrSwE}, {'p', &gstrSwP}, {'b', &gstrSwB}, {'t', &gstrSwT},
    {'c', &gstrSwC}, {'a', &gstrSwA}, {'r', &gstrSwR}, {'f', &gstrReqFile},
};

// Applies one switch; false for a letter that is not a switch.
bool ApplySwitch(char letter, std::string_view value) {
    for (const StoredSwitch& s : kStoredSwitches) {
        if (s.letter == letter) {
            *s.value = std::string(value);
            return true;
        }
    }
    switch (letter) {
        case 'l':
            if (value == "1") gbSerLogTxRx = gbSerLogErr = true;
            return true;
        case 's':
            if (value == "y") gbSortPLU = true;
            if (value == "n") gbSortPLU = false;
            return true;
        case 'w':
            if (value == "M") gnWindowState = 2;
            if (value == "m") gnWindowState = 1;
            if (value == "n") gnWindowState = 0;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ParseCommandLine() {
    gbSerLogTxRx = true;
    gbSerLogErr = true;

    const std::string_view line = gCommandLine;
    // Nothing may follow the last switch, not even a blank.
    if (line.empty() || line.back() == ' ') return false;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == ' ') {  // blanks between switches
            ++pos;
            continue;
        }
        const std::size_t blank = line.find(' ', pos);
        const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
        const std::string_view word = line.substr(pos, end - pos);
        // Every word is a switch. A "/" inside a word belongs to its value: a path
        // holding a blank must be refused, not read as a shorter path followed by
        // a switch made of the rest of it.
        if (word.front() != '/' || word.size() < 3) return false;
        // The character after the letter separates letter and value, whatever it is.
        if (!ApplySwitch(word[1], word.substr(3))) return false;
        pos = end;
    }
    return true;
}

}  // namespace corvadet

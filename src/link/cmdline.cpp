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

// The register switch names registers 1 to 16 in plain digits: the link's
// register index is one less and must address one of the network's registers.
bool IsRegisterNumber(std::string_view value) {
    if (value.empty() || value.size() > 2) return false;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 16;
}

// Applies one switch; false for a letter that is not a switch, or a register
// switch that names no register.
bool ApplySwitch(char letter, std::string_view value) {
    if (letter == 'a' && !IsRegisterNumber(value)) return false;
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

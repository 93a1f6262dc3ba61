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
    std::size_t searchFrom = 0;
    for (;;) {
        // Text before a slash is skipped. No slash where a switch must follow
        // (none at all, or text after the last blank) makes the line invalid.
        std::size_t slash = line.find('/', searchFrom);
        if (slash == std::string_view::npos) return false;
        std::size_t blank = line.find(' ', slash);
        std::string_view token = line.substr(slash + 1, blank == std::string_view::npos ? std::string_view::npos
                                                                                         : blank - slash - 1);
        if (token.size() < 2) return false;
        // The second character separates letter and value, whatever it is.
        if (!ApplySwitch(token[0], token.substr(2))) return false;
        if (blank == std::string_view::npos) return true;
        searchFrom = blank + 1;
    }
}

}  // namespace corvadet

// Fuzz target for the command line of a batch run: whatever the line holds, the
// parser accepts exactly the lines made of switches ("/", a known letter, one
// separator character, a value without blanks; the register switch names
// register 1 to 16 in one or two digits) and keeps each switch's last value
// whole; a "/" inside a value never starts a switch of its own.
//
// Input: the command line.
#include "fuzz_support.h"

#include "core/runmode.h"
#include "core/seriallog.h"
#include "core/switches.h"
#include "link/cmdline.h"

#include <map>
#include <optional>
#include <string>

namespace {

using namespace corvadet;
using fuzz::Require;

constexpr std::string_view kLetters = "epbtcarflsw";

// The switches of a valid line, in order (letter, value); nullopt for a line
// the parser must refuse.
std::optional<std::vector<std::pair<char, std::string_view>>> Expected(std::string_view line) {
    if (line.empty() || line.back() == ' ') return std::nullopt;
    std::vector<std::pair<char, std::string_view>> switches;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == ' ') {
            ++pos;
            continue;
        }
        std::size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view word = line.substr(pos, end - pos);
        if (word.size() < 3 || word[0] != '/' || kLetters.find(word[1]) == std::string_view::npos) return std::nullopt;
        const std::string_view value = word.substr(3);
        if (word[1] == 'a') {
            const bool digits = !value.empty() && value.size() <= 2 &&
                                value.find_first_not_of("0123456789") == std::string_view::npos;
            const int number = digits ? std::stoi(std::string(value)) : 0;
            if (number < 1 || number > 16) return std::nullopt;
        }
        switches.emplace_back(word[1], value);
        pos = end;
    }
    return switches;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetSwitches();
    ResetRunMode();
    gbSerLogTxRx = gbSerLogErr = false;
    gCommandLine.assign(fuzz::AsText(data, size));

    const bool accepted = ParseCommandLine();
    const auto expected = Expected(gCommandLine);
    Require(gbSerLogTxRx && gbSerLogErr, "a batch run always traces the line");
    Require(accepted == expected.has_value(), "exactly the lines made of switches are accepted");
    if (!accepted) return 0;

    std::map<char, std::string> last;
    bool sort = true;
    int window = 0;
    for (const auto& [letter, value] : *expected) {
        last[letter] = std::string(value);
        if (letter == 's' && (value == "y" || value == "n")) sort = value == "y";
        if (letter == 'w' && (value == "M" || value == "m" || value == "n")) window = value == "M" ? 2 : value == "m";
    }
    const std::pair<char, const std::string*> stored[] = {
        {'e', &gstrSwE}, {'p', &gstrSwP}, {'b', &gstrSwB}, {'t', &gstrSwT},
        {'c', &gstrSwC}, {'a', &gstrSwA}, {'r', &gstrSwR}, {'f', &gstrReqFile},
    };
    for (const auto& [letter, value] : stored) Require(*value == last[letter], "a switch keeps its last value whole");
    Require(gbSortPLU == sort && gnWindowState == window, "the sort and window switches follow their last value");
    return 0;
}

// Fuzz target for the INI layer: whatever a damaged or hand-edited INI file
// holds, reads answer consistently, a written key reads back exactly as written
// with every other line kept, and a deleted key is gone with nothing else lost.
//
// Input: one line of operations, then the file. The operation line holds, cut
// at the unit separator (byte 31), the section, the key and the value to write,
// and the key to delete afterwards (the written key when absent).
#include "fuzz_support.h"

#include "platform/profile.h"

#include <cctype>
#include <optional>

namespace {

using namespace corvadet;
using fuzz::Require;

constexpr std::size_t kWholeValue = 1 << 20;
constexpr std::string_view kAbsent = "\x01" "absent";

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whether `line` is a "key=value" line of `key` (names compare case-insensitively).
bool IsLineOfKey(std::string_view line, std::string_view key) {
    const std::size_t eq = line.find('=');
    return eq != std::string_view::npos && UpperAscii(TrimBlanks(line.substr(0, eq))) == UpperAscii(key);
}

// A name every writer must accept: letters, digits and the few marks the program's names use.
bool PlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '(' && c != ')' && c != '.') return false;
    return true;
}

// Reads agree with each other: the section's map and the single-key read give the same value.
void CheckReads(const profile::Path& file, std::string_view section, std::string_view key) {
    const auto values = profile::GetSectionValues(file, section);
    const std::string one = profile::GetString(file, section, key, kAbsent, kWholeValue);
    const auto it = values.find(UpperAscii(key));
    Require(it == values.end() ? one == kAbsent : one == it->second, "a key reads the same through either read");
    profile::GetInt(file, section, key, 7);
    profile::GetSection(file, section);
    Require(profile::GetString(file, section, key, "", 8).size() <= 7, "a read fits its buffer");
}

// The write changed one line at most: the key's own line replaced, or the key
// added (with its section header when the section was new).
void CheckWriteKeptOtherLines(const std::vector<std::string>& before, const std::vector<std::string>& after,
                              std::string_view key) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t removed = before.size() - head - tail;
    const std::size_t added = after.size() - head - tail;
    Require(removed <= 1 && added <= 2, "a write keeps every other line");
    Require(removed == 0 || IsLineOfKey(before[head], key), "a write replaces only the key's own line");
}

// The delete removed lines of the key and nothing else.
void CheckDeleteKeptOtherLines(const std::vector<std::string>& before, const std::vector<std::string>& after,
                               std::string_view key) {
    std::size_t j = 0;
    for (const std::string& line : before) {
        if (j < after.size() && after[j] == line) {
            ++j;
            continue;
        }
        Require(IsLineOfKey(line, key), "a delete removes only lines of its key");
    }
    Require(j == after.size(), "a delete adds nothing");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::SplitInput(fuzz::AsText(data, size), '\n', 2);
    const auto ops = fuzz::SplitInput(input[0], '\x1f', 4);
    const std::string_view file = input.size() > 1 ? input[1] : std::string_view();
    const std::string_view section = ops[0];
    const std::string_view key = ops.size() > 1 ? ops[1] : "k";
    const std::string_view value = ops.size() > 2 ? ops[2] : "";
    const std::string_view deleteKey = ops.size() > 3 ? ops[3] : key;

    const profile::Path ini = fuzz::ScratchDir() / "fuzz.ini";
    fuzz::WriteBytes(ini, file);
    CheckReads(ini, section, key);

    // The write.
    const std::string original = fuzz::ReadBytes(ini);
    const bool written = profile::WriteString(ini, section, key, value);
    const std::string afterWrite = fuzz::ReadBytes(ini);
    if (!written) {
        Require(afterWrite == original, "a refused write leaves the file as it was");
        Require(!PlainName(section) || !PlainName(key) || value.find_first_of("\r\n") != std::string_view::npos,
                "a plain key and a one-line value are written");
    } else {
        Require(profile::GetString(ini, section, key, kAbsent, kWholeValue) == value, "a written key reads back equal");
        Require(profile::GetSectionValues(ini, section)[UpperAscii(key)] == value,
                "a written key reads back equal in its section");
        CheckWriteKeptOtherLines(fuzz::IniLines(original), fuzz::IniLines(afterWrite), key);
    }
    CheckReads(ini, section, deleteKey);

    // The delete, on what the write left.
    const bool deleted = profile::WriteString(ini, section, deleteKey, std::nullopt);
    const std::string afterDelete = fuzz::ReadBytes(ini);
    if (!deleted) {
        Require(afterDelete == afterWrite, "a refused delete leaves the file as it was");
    } else {
        Require(profile::GetString(ini, section, deleteKey, kAbsent, kWholeValue) == kAbsent,
                "a deleted key is absent");
        Require(profile::GetSectionValues(ini, section).count(UpperAscii(deleteKey)) == 0,
                "a deleted key is absent from its section");
        CheckDeleteKeptOtherLines(fuzz::IniLines(afterWrite), fuzz::IniLines(afterDelete), deleteKey);
    }

    // The whole section goes.
    if (profile::DeleteSection(ini, section))
        Require(profile::GetSectionValues(ini, section).empty(), "a deleted section holds no key");
    return 0;
}

// INI ("profile") files with the semantics the rest of the program relies on:
//  - section and key names compare case-insensitively; the file's own spelling is kept on write;
//  - reads return the default when the file, the section or the key is absent;
//  - a read into a buffer of N characters returns at most N-1 characters (callers use 128);
//  - values are raw bytes (Windows-1252), never reinterpreted;
//  - a read drops the value's outer blanks and one pair of surrounding quotes; a write
//    puts a value that has either inside double quotes, so it reads back as written;
//  - a write keeps every other line as it was, appends a new key at the end of its
//    section (the first section of that name), creates file and section when missing;
//  - written lines end in CR LF; LF or CR LF are accepted on read;
//  - every write replaces the file atomically (see atomic_file.h).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvadet::profile {

using Path = std::filesystem::path;

inline constexpr std::size_t kDefaultBufferSize = 128;

// The value of `key` in `section`, or `def` when absent; cut to bufferSize - 1 characters.
std::string GetString(const Path& file, std::string_view section, std::string_view key,
                      std::string_view def, std::size_t bufferSize = kDefaultBufferSize);

// The leading integer of the value (optional sign, decimal digits), 0 when the value
// has none, `def` when the key is absent or empty. A value beyond 32 bits wraps as
// the platform's profile read does (LeadingIntWrapped32).
int GetInt(const Path& file, std::string_view section, std::string_view key, int def);

// Writes key=value. A null value deletes the key (every line of it in the section).
// False when the file cannot be read or written (the old file is then left
// byte-identical), for a name or value holding a line break, which would add lines
// of its own to the file, and for a name that would not read back as written (outer
// blanks, a key with "=" or beginning with "[", a section with "]").
bool WriteString(const Path& file, std::string_view section, std::string_view key,
                 std::optional<std::string_view> value);

// One write of WriteStrings.
struct KeyWrite {
    std::string section;
    std::string key;
    std::optional<std::string> value;  // nullopt deletes the key
};

// The writes one after the other, each as WriteString would do it, with one
// replacement of the file: callers that write many keys get all or none of them.
bool WriteStrings(const Path& file, const std::vector<KeyWrite>& writes);

// Every key of the section (the first section of that name) with the value
// GetString would return for it, not cut; the map's keys are upper-cased (ASCII)
// so a lookup with ToUpperAscii(key) is case-insensitive; the first line of a
// key wins. For callers that read many keys of one section: the file is read once.
std::map<std::string, std::string> GetSectionValues(const Path& file, std::string_view section);

// Deletes the whole section (first one of that name and any repeats).
bool DeleteSection(const Path& file, std::string_view section);

// The lines "key=value" of the section as stored (comments and blank lines left out).
std::vector<std::string> GetSection(const Path& file, std::string_view section);

// Replaces the section's content with `lines` ("key=value" each); creates it when missing.
bool WriteSection(const Path& file, std::string_view section, const std::vector<std::string>& lines);

}  // namespace corvadet::profile

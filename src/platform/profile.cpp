#include "platform/profile.h"

#include "platform/atomic_file.h"
#include "platform/numparse.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace corvadet::profile {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x < 0x80 && y < 0x80) {
            if (std::tolower(x) != std::tolower(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

// The file as lines without their line ends; a missing file has none.
struct IniText {
    std::vector<std::string> lines;
    bool existed = false;
    // False when the file is there but could not be read: writing it back from
    // what we have would lose its content, so Save refuses.
    bool readable = true;
    // The file began with a byte-order mark, which is written back.
    bool bom = false;
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

    explicit IniText(const Path& file) {
        std::string bytes;
        existed = platform::ReadWholeFile(file, bytes);
        if (!existed) {
            std::error_code ec;
            readable = !std::filesystem::exists(file, ec) && !ec;
            return;
        }
        // A UTF-8 byte-order mark (an editor's) is no part of the first line:
        // left there it would hide the first section.
        std::size_t start = 0;
        if (bytes.starts_with(kUtf8Bom)) {
            bom = true;
            start = kUtf8Bom.size();
        }
        // Lines end in CR LF or LF; a file without any LF (an older editor's)
        // ends them in CR alone. A CR inside a line of a file with LF ends is
        // the value's own byte.
        const char end = bytes.find('\n', start) == std::string::npos ? '\r' : '\n';
        while (start < bytes.size()) {
            std::size_t stop = std::min(bytes.find(end, start), bytes.size());
            const std::size_t next = stop == bytes.size() ? stop : stop + 1;
            if (end == '\n' && stop > start && bytes[stop - 1] == '\r') --stop;
            lines.emplace_back(bytes.substr(start, stop - start));
            start = next;
        }
    }

    bool Save(const Path& file) const {
        if (!readable) return false;
        std::string out = bom ? std::string(kUtf8Bom) : std::string();
        for (const auto& l : lines) {
            out += l;
            out += "\r\n";
        }
        return platform::WriteFileAtomic(file, out);
    }
};

// The section name of a header line "[name]", or nullopt.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1))};
}

// [first, last) lines of the body of the first section named `section`; nullopt when absent.
struct Range {
    std::size_t header, begin, end;
};

std::optional<Range> FindSection(const std::vector<std::string>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t j = i + 1;
        while (j < lines.size() && !SectionName(lines[j])) ++j;
        return Range{i, i + 1, j};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, const Range& r, std::string_view key) {
    for (std::size_t i = r.begin; i < r.end; ++i) {
        auto kl = ParseKeyLine(lines[i]);
        if (kl && SameName(kl->key, key)) return i;
    }
    return std::nullopt;
}

// A value read back: surrounding blanks and one pair of matching quotes removed.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<std::string> ReadValue(const Path& file, std::string_view section, std::string_view key) {
    IniText ini(file);
    auto r = FindSection(ini.lines, section);
    if (!r) return std::nullopt;
    auto k = FindKey(ini.lines, *r, key);
    if (!k) return std::nullopt;
    return std::string(Unquote(ParseKeyLine(ini.lines[*k])->value));
}

// Position for a new line at the end of a section: after its last non-blank line.
std::size_t EndOfContent(const std::vector<std::string>& lines, const Range& r) {
    std::size_t pos = r.end;
    while (pos > r.begin && TrimBlanks(lines[pos - 1]).empty()) --pos;
    return pos;
}

}  // namespace

std::string GetString(const Path& file, std::string_view section, std::string_view key, std::string_view def,
                      std::size_t bufferSize) {
    std::string value = ReadValue(file, section, key).value_or(std::string(def));
    std::size_t max = bufferSize == 0 ? 0 : bufferSize - 1;
    if (value.size() > max) value.resize(max);
    return value;
}

int GetInt(const Path& file, std::string_view section, std::string_view key, int def) {
    auto value = ReadValue(file, section, key);
    if (!value || value->empty()) return def;
    return LeadingIntWrapped32(*value);
}

namespace {

// The value as it goes into the file. A read drops outer blanks and one pair of
// surrounding quotes, so a value that has either (a message centred with blanks,
// a text that is itself quoted) is written inside one pair of double quotes: any
// reader that unquotes then gives back exactly the value written.
std::string StoredValue(std::string_view value) {
    const bool outerBlank = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool quoted = Unquote(value).size() != value.size();
    if (!outerBlank && !quoted) return std::string(value);
    return "\"" + std::string(value) + "\"";
}

// Deletes every line of the key in the section: were a repeated line left, the
// key would read its value after the delete.
bool DeleteKey(IniText& ini, const Range& r, std::string_view key) {
    bool erased = false;
    for (std::size_t i = r.end; i-- > r.begin;) {
        auto kl = ParseKeyLine(ini.lines[i]);
        if (!kl || !SameName(kl->key, key)) continue;
        ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(i));
        erased = true;
    }
    return erased;
}

// One WriteString on the lines in memory; false when nothing changed.
bool ApplyWrite(IniText& ini, std::string_view section, std::string_view key, std::optional<std::string_view> value) {
    auto r = FindSection(ini.lines, section);
    if (!value) return r && DeleteKey(ini, *r, key);
    const std::string stored = StoredValue(*value);
    if (!r) {
        ini.lines.push_back("[" + std::string(section) + "]");
        ini.lines.push_back(std::string(key) + "=" + stored);
        return true;
    }
    if (auto k = FindKey(ini.lines, *r, key)) {
        // Keep the file's own spelling of the key.
        std::string spelling(ParseKeyLine(ini.lines[*k])->key);
        ini.lines[*k] = spelling + "=" + stored;
    } else {
        std::size_t pos = EndOfContent(ini.lines, *r);
        ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(pos), std::string(key) + "=" + stored);
    }
    return true;
}

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80) c = static_cast<char>(std::toupper(u));
    }
    return out;
}

// A line break inside a written name or value would add lines of its own to the file
// (a new key or section); such writes are refused.
bool OneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

// A name with outer blanks would be read back without them, and a key that
// begins with "[" could make its line read as a section header: neither would
// name what was written.
bool ReadsBackAsWritten(std::string_view name) { return TrimBlanks(name).size() == name.size(); }

bool SafeWrite(std::string_view section, std::string_view key, const std::optional<std::string_view>& value) {
    return OneLine(section) && OneLine(key) && key.find('=') == std::string_view::npos &&
           section.find(']') == std::string_view::npos && ReadsBackAsWritten(section) && ReadsBackAsWritten(key) &&
           (key.empty() || key.front() != '[') && (!value || OneLine(*value));
}

}  // namespace

bool WriteString(const Path& file, std::string_view section, std::string_view key,
                 std::optional<std::string_view> value) {
    if (!SafeWrite(section, key, value)) return false;
    IniText ini(file);
    if (!ApplyWrite(ini, section, key, value)) return true;
    return ini.Save(file);
}

bool WriteStrings(const Path& file, const std::vector<KeyWrite>& writes) {
    for (const KeyWrite& w : writes) {
        std::optional<std::string_view> value;
        if (w.value) value = *w.value;
        if (!SafeWrite(w.section, w.key, value)) return false;
    }
    IniText ini(file);
    bool changed = false;
    for (const KeyWrite& w : writes) {
        std::optional<std::string_view> value;
        if (w.value) value = *w.value;
        changed = ApplyWrite(ini, w.section, w.key, value) || changed;
    }
    return !changed || ini.Save(file);
}

std::map<std::string, std::string> GetSectionValues(const Path& file, std::string_view section) {
    IniText ini(file);
    std::map<std::string, std::string> out;
    auto r = FindSection(ini.lines, section);
    if (!r) return out;
    for (std::size_t i = r->begin; i < r->end; ++i) {
        auto kl = ParseKeyLine(ini.lines[i]);
        if (!kl) continue;
        out.emplace(UpperAscii(kl->key), std::string(Unquote(kl->value)));
    }
    return out;
}

bool DeleteSection(const Path& file, std::string_view section) {
    IniText ini(file);
    bool changed = false;
    while (auto r = FindSection(ini.lines, section)) {
        ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(r->header),
                        ini.lines.begin() + static_cast<std::ptrdiff_t>(r->end));
        changed = true;
    }
    return !changed || ini.Save(file);
}

std::vector<std::string> GetSection(const Path& file, std::string_view section) {
    IniText ini(file);
    std::vector<std::string> out;
    auto r = FindSection(ini.lines, section);
    if (!r) return out;
    for (std::size_t i = r->begin; i < r->end; ++i) {
        std::string_view line = TrimBlanks(ini.lines[i]);
        if (line.empty() || line.front() == ';') continue;
        out.emplace_back(line);
    }
    return out;
}

bool WriteSection(const Path& file, std::string_view section, const std::vector<std::string>& lines) {
    if (!SafeWrite(section, "", std::nullopt)) return false;
    for (const std::string& line : lines)
        if (!OneLine(line)) return false;
    IniText ini(file);
    auto r = FindSection(ini.lines, section);
    if (!r) {
        ini.lines.push_back("[" + std::string(section) + "]");
        ini.lines.insert(ini.lines.end(), lines.begin(), lines.end());
    } else {
        ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(r->begin),
                        ini.lines.begin() + static_cast<std::ptrdiff_t>(r->end));
        ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(r->begin), lines.begin(), lines.end());
    }
    return ini.Save(file);
}

}  // namespace corvadet::profile

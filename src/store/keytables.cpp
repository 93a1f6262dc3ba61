#include "store/keytables.h"

#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/profile.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

namespace corvadet {

namespace {

constexpr std::string_view kFunSection = "Funzioni";

// One line of the function-code file, split into its parts.
struct FunLine {
    std::int16_t code = 0;
    std::int64_t count = 0;
    std::string text1;
    std::string text2;
    std::int64_t start = 0;  // first running number, when count is not 1
};

// Splits "code|count|text1|text2" (and "|start" after text2 when count is not 1).
// nullopt for a line that lacks a separator or whose numbers do not fit.
std::optional<FunLine> ParseFunLine(std::string_view s) {
    std::size_t p1 = s.find('|');
    if (p1 == std::string_view::npos) return std::nullopt;
    std::size_t p2 = s.find('|', p1 + 1);
    if (p2 == std::string_view::npos) return std::nullopt;
    std::size_t p3 = s.find('|', p2 + 1);
    if (p3 == std::string_view::npos) return std::nullopt;

    // A number that does not fit skips the line rather than wrapping into another code.
    auto code = ValIntWithin(s.substr(0, p1), INT16_MIN, INT16_MAX);
    auto count = ValIntWithin(s.substr(p1 + 1, p2 - p1 - 1), INT16_MIN, INT16_MAX);
    if (!code || !count) return std::nullopt;

    FunLine line;
    line.code = static_cast<std::int16_t>(*code);
    line.count = *count;
    line.text1 = std::string(s.substr(p2 + 1, p3 - p2 - 1));
    line.text2 = std::string(s.substr(p3 + 1));
    if (line.count == 1) return line;

    std::size_t q = line.text2.find('|');
    if (q == std::string::npos) return std::nullopt;
    auto start = ValIntWithin(std::string_view(line.text2).substr(q + 1), INT32_MIN, INT32_MAX);
    if (!start) return std::nullopt;
    line.start = *start;
    line.text2.resize(q);
    // Every code of the line must be a 16-bit code.
    if (line.count > 0 && line.code + line.count - 1 > INT16_MAX) return std::nullopt;
    return line;
}

}  // namespace

void ResetKeyTableState() {
    gaKeyLev0.fill(KeyEntry{});
    gaKeyLev1.fill(KeyEntry{});
    gnKeybKeys = 0;
    gnKeybLevel = 0;
    gnKeyIndex = 0;
    gnKeyFunIndex = 0;
    gnKeyCodPos = 0;
    gnKeyCodFun = 0;
    gaFunzioni.fill(FunEntry{});
    gnNumFunzioni = 0;
    gstrFunCodeFile.clear();
}

void SetFunCodeFile(const std::filesystem::path& programDir, const std::string& langTag) {
    gstrFunCodeFile = programDir / (ConfigLevel::Instance().GetFunCodeFileBase() + langTag);
}

void SetFunCodeFile() {
    std::error_code ec;
    SetFunCodeFile(std::filesystem::current_path(ec), gstrLangTag);
}

void LoadFunzioni() {
    // The section is read once: a long file costs one pass, not one pass per line.
    const std::map<std::string, std::string> values = profile::GetSectionValues(gstrFunCodeFile, kFunSection);
    int j = 0;
    for (int lineNo = 1; j < kFunTableSize; ++lineNo) {
        auto it = values.find("C" + std::to_string(lineNo));
        if (it == values.end() || it->second.empty()) break;
        // Read through the profile reader's 128-character buffer.
        std::string_view s = std::string_view(it->second).substr(0, profile::kDefaultBufferSize - 1);
        std::optional<FunLine> line = ParseFunLine(s);
        if (!line) continue;
        if (line->count == 1) {
            gaFunzioni[j++] = FunEntry{line->code, line->text1, line->text2};
            continue;
        }
        for (std::int64_t k = 0; k < line->count && j < kFunTableSize; ++k) {
            std::string n = std::to_string(line->start + k);
            gaFunzioni[j++] = FunEntry{static_cast<std::int16_t>(line->code + k), line->text1 + n, line->text2 + n};
        }
    }
    gnNumFunzioni = static_cast<std::int16_t>(j);
}

std::int16_t FindKeyIndex(std::int16_t codPos) {
    int last = std::min<int>(gnKeybKeys, kKeyTableSize - 1);
    for (int i = 0; i <= last; ++i) {
        if (gaKeyLev0[i].nCodPos == codPos) return static_cast<std::int16_t>(i);
    }
    return -1;
}

bool SelectKey(std::int16_t index, int level) {
    if (index < 0 || index >= kKeyTableSize) return false;
    const KeyEntry& key = (level != 0 ? gaKeyLev1 : gaKeyLev0)[index];
    gnKeyIndex = key.nKeyNum;
    gnKeyCodPos = key.nCodPos;
    gnKeyCodFun = key.nCodFun;
    gnKeyFunIndex = key.nFunIndex;
    return true;
}

std::int16_t FindFunIndex(std::int16_t code) {
    int loaded = std::clamp<int>(gnNumFunzioni, 0, kFunTableSize);
    for (int i = 0; i < loaded; ++i) {
        if (gaFunzioni[i].nCode == code) return static_cast<std::int16_t>(i);
    }
    return -1;
}

}  // namespace corvadet

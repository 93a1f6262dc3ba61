/*
 * Loads and saves the key assignments of the register's keyboard in two levels, and converts
 * keyboard types between register codes and PC variants. SetKeybInfos derives the file name and
 * key count from gnTipoTastiera and the current ConfigLevel; LoadKeyConf and SaveKeyConf both call
 * it first, because their loops and file access depend on those globals. Each level is one section
 * of the file, with entries "T0", "T1" and so on. The saved tables are refreshed after a load or a
 * successful write, so they hold the last state exchanged with the file.
 */
#include "store/keyconf.h"

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/profile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvadet {

namespace {

// LoadKeyConf shows its status messages only while gstrFormKey equals this key.
constexpr std::string_view kKeybFormKey = "K_FRMTASTIERA";
constexpr std::array<const char*, 2> kLevelSections = {"Livello0", "Livello1"};

// Number of keys per layout: variants 0 to 3, then every other variant.
struct LayoutKeys {
    std::string_view layout;
    std::array<std::int16_t, 4> variants;
    // Used for a variant outside 0 to 3; a 0 here means such a variant has no keys.
    std::int16_t other;
};

constexpr std::array<LayoutKeys, 12> kLayoutKeys{{
    {"0", {64, 101, 101, 101}, 101},
    {"1", {72, 120, 120, 120}, 120},  // variant 0 of "PELVA31": 88, see KeybKeyCount
    {"2", {70, 70, 70, 70}, 70},
    {"3", {64, 101, 101, 30}, 0},
    {"4", {64, 35, 30, 88}, 0},
    {"5", {56, 56, 56, 56}, 56},
    {"6", {70, 70, 70, 70}, 70},
    {"8", {70, 70, 70, 70}, 70},
    {"9", {56, 56, 56, 56}, 56},
    {"10", {30, 30, 30, 30}, 30},
    {"12", {35, 35, 35, 35}, 35},
    {"14", {30, 30, 30, 30}, 30},
}};

// How a model group turns the register's keyboard-type code into the PC
// variant and back.
enum class KeybTypeRule {
    kCodeTable,  // register codes 1, 8, 4, 12 are variants 0 to 3; other values unchanged
    kSingle,     // one keyboard: every code is variant 0, variant 0 is `ecrCode`
};

struct KeybTypeGroup {
    std::string_view model;
    KeybTypeRule rule;
    // Read only under kSingle; the kCodeTable rows leave it at 0 and use kEcrCodeOfVariant
    // instead.
    std::int16_t ecrCode;
};

// A model outside these groups: variant = code - 1.
constexpr std::array<KeybTypeGroup, 20> kKeybTypeGroups{{
    {"VEK_TRIVALDEJ", KeybTypeRule::kCodeTable, 0},
    {"VEK_TALURILITE", KeybTypeRule::kCodeTable, 0},
    {"VEK_TALURIPLUS", KeybTypeRule::kCodeTable, 0},
    {"VEK_MONDALINE", KeybTypeRule::kCodeTable, 0},
    {"VEK_MONDALINEPLUS", KeybTypeRule::kCodeTable, 0},
    {"VEK_PM58", KeybTypeRule::kCodeTable, 0},
    {"VEK_PM60", KeybTypeRule::kCodeTable, 0},
    {"VEK_PM80", KeybTypeRule::kCodeTable, 0},
    {"VEK_NEXA", KeybTypeRule::kSingle, 6},
    {"VEK_VORTENABASIC", KeybTypeRule::kSingle, 7},
    {"VEK_VORTENAPLUS", KeybTypeRule::kSingle, 9},
    {"VEK_BRUSTEN", KeybTypeRule::kSingle, 10},
    {"VEK_ZIRPO", KeybTypeRule::kSingle, 11},
    {"VEK_PM50", KeybTypeRule::kSingle, 11},
    {"VEK_GALVO", KeybTypeRule::kSingle, 11},
    {"VEK_KP730", KeybTypeRule::kSingle, 13},
    {"VEK_Q7400", KeybTypeRule::kSingle, 13},
    {"VEK_Q7400BT", KeybTypeRule::kSingle, 13},
    {"VEK_DATOMERK", KeybTypeRule::kSingle, 13},
    {"VEK_ISKO", KeybTypeRule::kSingle, 13},
}};

// Register codes of variants 0 to 3 for the kCodeTable group.
constexpr std::array<std::int16_t, 4> kEcrCodeOfVariant = {1, 8, 4, 12};

const KeybTypeGroup* FindKeybTypeGroup(std::string_view model) {
    for (const KeybTypeGroup& g : kKeybTypeGroups) {
        if (g.model == model) return &g;
    }
    // A null result is a normal answer: the converters then shift the code by one.
    return nullptr;
}

// The last entry read and written: gnKeybKeys, kept inside the tables.
int LastKey() { return std::min<int>(gnKeybKeys, kKeyTableSize - 1); }

KeyTable& LevelTable(int level) { return level == 0 ? gaKeyLev0 : gaKeyLev1; }

void TakeSavedCopies() {
    // The upper bound is included, so a layout of 64 keys covers entries 0 to 64, as far as the
    // tables reach.
    for (int i = 0; i <= LastKey(); ++i) {
        gaKeyLev0Saved[i] = gaKeyLev0[i];
        gaKeyLev1Saved[i] = gaKeyLev1[i];
    }
}

// The value of key "T" & i as the profile reader gives it (128-character buffer).
std::string KeyValue(const std::map<std::string, std::string>& section, int i) {
    auto it = section.find("T" + std::to_string(i));
    if (it == section.end()) return {};
    // One character of the buffer size is held back, so a longer value is cut to 127 characters
    // before it is parsed.
    return it->second.substr(0, profile::kDefaultBufferSize - 1);
}

// A number of the key file as a 16-bit value (its leading number, rounded half
// to even); nullopt when it does not fit.
std::optional<std::int16_t> KeyNumber(std::string_view text) {
    std::optional<int> v = ValIntWithin(text, INT16_MIN, INT16_MAX);
    if (!v) return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

// The flag of a key file value: its first part has the numeric value 1.
bool DefinedFlagOf(std::string_view value) { return Val(value.substr(0, value.find('|'))) == 1.0; }

// Reads "flag|position|function" into entry i; an unreadable value leaves it alone.
void ReadKey(KeyEntry& entry, int i, std::string_view value) {
    // For "1|12|305" the bars are at 1 and 4, giving flag "1", position 12 and function 305. With
    // fewer than two bars the entry is left as it is.
    std::size_t p1 = value.find('|');
    if (p1 == std::string_view::npos) return;
    std::size_t p2 = value.find('|', p1 + 1);
    if (p2 == std::string_view::npos) return;
    std::optional<std::int16_t> pos = KeyNumber(value.substr(p1 + 1, p2 - p1 - 1));
    std::optional<std::int16_t> fun = KeyNumber(value.substr(p2 + 1));
    // Both numbers are checked before the first assignment, so a value with one bad number cannot
    // leave an entry half changed.
    if (!pos || !fun) return;
    entry.nKeyNum = static_cast<std::int16_t>(i);
    entry.bDefined = DefinedFlagOf(value);
    entry.nCodPos = *pos;
    entry.nCodFun = *fun;
    entry.nFunIndex = FindFunIndex(*fun);
}

// Writes the three parts ReadKey takes apart. The key number and function index are left out
// because ReadKey rebuilds them from the entry's position in the table and from the function code.
std::string KeyFileValue(const KeyEntry& entry) {
    return std::string(entry.bDefined ? "1|" : "0|") + std::to_string(entry.nCodPos) + "|" +
           std::to_string(entry.nCodFun);
}

}  // namespace

// Clears the keyboard type, the file name and the saved copies; the working tables gaKeyLev0 and
// gaKeyLev1 and gnKeybKeys are not touched.
void ResetKeyConfState() {
    gnTipoTastiera = 0;
    gstrKeyConfFile.clear();
    gaKeyLev0Saved.fill(KeyEntry{});
    gaKeyLev1Saved.fill(KeyEntry{});
}

// Layout "3" gives 30 for variant 3 but 0 for variant 4, which falls to `other`. A layout without
// a row gives 0.
std::int16_t KeybKeyCount(std::string_view layout, int variant, std::string_view model) {
    for (const LayoutKeys& row : kLayoutKeys) {
        if (row.layout != layout) continue;
        // Tested before the table lookup, which would answer 72 for this model.
        if (layout == "1" && variant == 0 && model == "PELVA31") return 88;
        if (variant >= 0 && variant < static_cast<int>(row.variants.size())) return row.variants[variant];
        return row.other;
    }
    return 0;
}

// Must run again whenever gnTipoTastiera changes, or the file name and key count stay those of the
// former type. Type 2 gives a file name ending in "_2.txt" in the register folder.
void SetKeybInfos() {
    const ConfigLevel& cl = ConfigLevel::Instance();
    gstrKeyConfFile = gCassaDir / (cl.GetKeybConfFileBase() + "_" + std::to_string(gnTipoTastiera) + ".txt");
    gnKeybKeys = KeybKeyCount(cl.GetKeybLayoutBase(), gnTipoTastiera, cl.CashType());
}

void LoadKeyConf() {
    const bool shown = gstrFormKey == kKeybFormKey;
    if (shown) ShowStatusMsg("47", "2");
    SetKeybInfos();
    for (int level = 0; level < 2; ++level) {
        const auto section = profile::GetSectionValues(gstrKeyConfFile, kLevelSections[level]);
        KeyTable& table = LevelTable(level);
        for (int i = 0; i <= LastKey(); ++i) {
            std::string value = KeyValue(section, i);
            // A key that is absent or empty in the file keeps what the table already holds;
            // loading does not clear entries first.
            if (!value.empty()) ReadKey(table[i], i, value);
        }
    }
    // Taken after both levels are read, so the copies match the working tables, including entries
    // the file did not supply.
    TakeSavedCopies();
    SetPGBValue(-1);
    if (shown) ShowStatusMsg("", "");
}

// Writes both levels back and returns whether that worked. Flags already in the file win over
// those in memory, while positions and functions come from the tables.
bool SaveKeyConf() {
    ShowStatusMsg("48", "2");
    SetKeybInfos();
    // One more than the key count, because the loop starts at entry 0: 64 keys make 65 steps, and
    // the bar shows i + 1.
    SetPGBRange(1, static_cast<std::int16_t>(gnKeybKeys + 1));
    // Both sections are read once before the loop, which needs the flags as they stood before this
    // save.
    const std::array<std::map<std::string, std::string>, 2> stored = {
        profile::GetSectionValues(gstrKeyConfFile, kLevelSections[0]),
        profile::GetSectionValues(gstrKeyConfFile, kLevelSections[1]),
    };
    std::vector<profile::KeyWrite> writes;
    for (int i = 0; i <= LastKey(); ++i) {
        SetPGBValue(static_cast<std::int16_t>(i + 1));
        for (int level = 0; level < 2; ++level) {
            KeyEntry& entry = LevelTable(level)[i];
            std::string present = KeyValue(stored[level], i);
            // With "0|5|7" in the file and a defined entry at position 5 with function 9 in
            // memory, the flag turns false and "0|5|9" is written. A key missing from the file
            // keeps its flag from memory.
            if (!present.empty()) entry.bDefined = DefinedFlagOf(present);
            writes.push_back({kLevelSections[level], "T" + std::to_string(i), KeyFileValue(entry)});
        }
    }
    // All entries of both levels go out in one call, so a single result covers the whole save.
    const bool written = profile::WriteStrings(gstrKeyConfFile, writes);
    // After a failed write the saved copies keep their former content, so they do not pass off
    // unsaved edits as stored.
    if (written) TakeSavedCopies();
    SetPGBValue(-1);
    ShowStatusMsg("", "");
    return written;
}

// Depends on the current model. In the code table group 8 becomes variant 1 and an unlisted 5
// stays 5; for a model outside the groups 3 becomes 2.
std::int16_t TurnKeybTypeEcrToPc(std::int16_t code) {
    const KeybTypeGroup* g = FindKeybTypeGroup(ConfigLevel::Instance().CashType());
    if (g == nullptr) return static_cast<std::int16_t>(code - 1);
    if (g->rule == KeybTypeRule::kSingle) return 0;
    for (std::size_t v = 0; v < kEcrCodeOfVariant.size(); ++v) {
        if (kEcrCodeOfVariant[v] == code) return static_cast<std::int16_t>(v);
    }
    return code;
}

// Reverses TurnKeybTypeEcrToPc for the listed codes: variant 2 gives 4 in the code table group. A
// single-keyboard model answers its own code whatever the variant, so a different code read
// earlier is not restored.
std::int16_t TurnKeybTypePcToEcr(std::int16_t variant) {
    const KeybTypeGroup* g = FindKeybTypeGroup(ConfigLevel::Instance().CashType());
    if (g == nullptr) return static_cast<std::int16_t>(variant + 1);
    if (g->rule == KeybTypeRule::kSingle) return g->ecrCode;
    // The range is checked before indexing; a variant outside 0 to 3 passes through unchanged, as
    // unlisted codes do in the other direction.
    if (variant >= 0 && variant < static_cast<int>(kEcrCodeOfVariant.size())) return kEcrCodeOfVariant[variant];
    return variant;
}

}  // namespace corvadet

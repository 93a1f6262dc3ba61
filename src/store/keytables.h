// The register keyboard in memory: the key table of each keyboard level and the
// function table of the register model.
//
// The keyboard window, the multiple-function window and the keyboard exchange
// handlers share these tables; the key files that fill the key tables are read
// and written by keyconf.h. Function codes and their texts come from a
// function-code file beside the program (one per model and language).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace corvadet {

// One key of a keyboard level.
struct KeyEntry {
    std::int16_t nKeyNum = 0;    // key number, the entry's index (key "T" & n of the key file)
    bool bDefined = false;       // the key exists on this keyboard and can be programmed
    std::int16_t nFunIndex = 0;  // index of the key's function in gaFunzioni, -1 when not found
    std::int16_t nCodPos = 0;    // the register's code of the key position
    std::int16_t nCodFun = 0;    // the function code programmed on the key
    bool bReceived = false;      // the current keyboard read delivered this key

    bool operator==(const KeyEntry&) const = default;
};

// Entries 0 to 256 of each level.
inline constexpr int kKeyTableSize = 257;
using KeyTable = std::array<KeyEntry, kKeyTableSize>;

// Keyboard level 0 (key file section "Livello0") and level 1 ("Livello1").
inline KeyTable gaKeyLev0{};
inline KeyTable gaKeyLev1{};

// Highest key index in use: entries 0 to gnKeybKeys are read and written.
// Set from the keyboard layout and variant by SetKeybInfos (keyconf.h).
inline std::int16_t gnKeybKeys = 0;

// The keyboard level the keyboard window shows and edits (0 or 1).
inline std::int16_t gnKeybLevel = 0;

// The key selected in the keyboard window (SelectKey).
inline std::int16_t gnKeyIndex = 0;
inline std::int16_t gnKeyFunIndex = 0;
inline std::int16_t gnKeyCodPos = 0;
inline std::int16_t gnKeyCodFun = 0;

// One register function: its code, the short text of a key cap and the text of a list.
struct FunEntry {
    std::int16_t nCode = 0;
    std::string strText1;
    std::string strText2;
};

// Entries 0 to 2000; the loaded ones are 0 to gnNumFunzioni - 1.
inline constexpr int kFunTableSize = 2001;
inline std::array<FunEntry, kFunTableSize> gaFunzioni{};
inline std::int16_t gnNumFunzioni = 0;

// Full name of the function-code file that LoadFunzioni reads.
inline std::filesystem::path gstrFunCodeFile;

// Start values of every table and word above.
void ResetKeyTableState();

// gstrFunCodeFile := the program's folder, ConfigLevel::GetFunCodeFileBase and
// the language tag (".eng" gives for model 113 the file Cod113.eng).
void SetFunCodeFile(const std::filesystem::path& programDir, const std::string& langTag);
// The same for the run: the current directory and gstrLangTag.
void SetFunCodeFile();

// Loads gaFunzioni from section "Funzioni" of gstrFunCodeFile, keys C1, C2, ...
// up to the first missing one; each value is code|count|text1|text2, and when
// count is not 1 text2 is followed by "|" and the number the texts count from.
// A line that cannot be read that way is skipped; loading stops when the table
// is full. Sets gnNumFunzioni; entries beyond it keep what an earlier load left.
void LoadFunzioni();

// Index (0..256) of the first entry 0..gnKeybKeys of gaKeyLev0 with this position
// code; -1 when none or gnKeybKeys is negative. Level 1 is not searched.
std::int16_t FindKeyIndex(std::int16_t codPos);

// Makes entry `index` of the level's table (gaKeyLev1 for a level other than 0,
// else gaKeyLev0) the selected key (gnKeyIndex, gnKeyCodPos, gnKeyCodFun,
// gnKeyFunIndex). False, and nothing changed, for an index outside 0..256.
bool SelectKey(std::int16_t index, int level = 0);

// Index of the first loaded function with this code; -1 when none.
std::int16_t FindFunIndex(std::int16_t code);

}  // namespace corvadet

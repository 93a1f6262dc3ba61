// The key file of the working register: the programming of both keyboard
// levels, one file per keyboard variant, and the conversion between the
// register's keyboard-type code and the PC's 0-based variant.
//
// Key file: gCassaDir \ GetKeybConfFileBase & "_" & variant & ".txt", an INI file
// with sections "Livello0" and "Livello1"; key "T" & key number, value flag,
// position code and function code joined by "|" ("1|35|110": a defined key at
// position 35 with function 110). Default key files of the same names lie in
// the program's folder; the register selection copies them into a register
// folder that lacks its key file.
//
// These routines serve the register selection, the keyboard exchange handlers
// and the keyboard window; none of them needs the window to be shown.
#pragma once

#include "core/cassaconf.h"

#include "store/keytables.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace corvadet {

// The keyboard variant gnTipoTastiera (0-based) is a Cassa.txt value: see
// core/cassaconf.h. The settings loader sets it when a register is selected, the
// keyboard window and the keyboard receiver when the variant changes.

// Full name of the key file of the current variant (SetKeybInfos).
inline std::filesystem::path gstrKeyConfFile;

// The tables as they were after the last LoadKeyConf or SaveKeyConf: the
// keyboard window's change test compares against them.
inline KeyTable gaKeyLev0Saved{};
inline KeyTable gaKeyLev1Saved{};

// Start values of the block above.
void ResetKeyConfState();

// Number of keys of a keyboard layout ("0" .. "14", GetKeybLayoutBase) and
// variant; `model` (the model string) matters only for layout "1". 0 for a
// layout without keys.
std::int16_t KeybKeyCount(std::string_view layout, int variant, std::string_view model);

// gstrKeyConfFile and gnKeybKeys for the working register, its model and gnTipoTastiera.
void SetKeybInfos();

// Reads the key file into gaKeyLev0 and gaKeyLev1, entries 0 to gnKeybKeys. An
// entry whose key is missing, empty or unreadable keeps what it held (the tables
// are not cleared first). Then refreshes the saved copies.
void LoadKeyConf();

// Writes entries 0 to gnKeybKeys of both tables to the key file, in one
// replacement of the file. Where the file already holds a key, the file's
// defined flag prevails over the table's (and is taken into the table). Then
// refreshes the saved copies. False when the file could not be written; it is
// then left as it was and the saved copies keep their values.
[[nodiscard]] bool SaveKeyConf();

// The PC variant for the register's keyboard-type code, and back, by model string.
std::int16_t TurnKeybTypeEcrToPc(std::int16_t code);
std::int16_t TurnKeybTypePcToEcr(std::int16_t variant);

}  // namespace corvadet

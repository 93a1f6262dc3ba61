// Selecting a register: its folder prepared (settings files, every missing table,
// key files) and its settings loaded, with the link settings that follow from them.
// This sits at the top of the engine because it creates tables (store) and resets
// the link's time-outs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/cassaconf.h"

namespace corvadet {

// Prepares the working register folder (gCassaDir: folder, settings files, every
// missing table) and loads its settings. `reset` also frees the command queue and
// re-reads the register's entry of the register list. False after a failure.
bool LoadCassaConf(bool reset);

// Registers of the VEK family before release R05038007 hold six receipt header
// lines: for them gnNumRigheInt becomes 6. The current register's own release
// decides; one not known yet counts as older.
void ApplyHeaderLineRule();

// Writes the record, the companion globals, the capability record (VEK family)
// and the register's entry of the register list. False when a write failed;
// `unsaved`, when given, then names the files that could not be written.
bool SaveCassaConf(std::vector<std::filesystem::path>* unsaved = nullptr);

// Makes the register selected in the communication window (gLink.nCassaSel) the
// current one (MakeCassaCurrent). Nothing when that entry is not configured.
void SetCassaAttiva();

// Makes entry `index` of the register list the current register: its port and
// USB-virtual flag, the link's register number, its folder under the base folder
// ("Cassa" and number + 1) and its settings. False, and nothing changed, when the
// entry names a register number outside the network.
bool MakeCassaCurrent(int index);

// The communication window's address list: the link talks to register `index`
// and it is the one selected.
void SelectLinkCassa(std::int16_t index);

// The link's register number `number`, as at the main window's start.
void SetLinkCassa(std::int16_t number);

// The line is an RS-485 bus (`rs485`) or a point-to-point line: the
// communication window's choice.
void SetLinkRS485(bool rs485);

}  // namespace corvadet

// Import of an external file of PLU items or offers (89-byte PLURec records)
// into the sorted PLU.txt or Offerte.txt.
//
// The records are validated (CheckPLU, CheckOffer), the accepted ones stored in
// code order, of several records with one code the last in the file, each code
// right-aligned in its field as the searches expect it and ":" and ";" blanked
// in the description. Rejected, changed and dropped records are listed in
// PLUErr.txt or OfferErr.txt of the register folder:
//   "E <" code "> " record " line " n   rejected (the validation code, two digits)
//   "W -    " record " line " n        stored with separators of its description blanked
//   "D -    " record " line " n        dropped: a later record has the same code
// (record: its first 87 bytes as read; n: its number in the file, from 1).
//
// The new table is built beside the destination and renamed into place, so a
// failed import leaves the old table whole. A stop request during the first
// pass still stores the records read before it.
#pragma once

#include <filesystem>

#include "store/import_sort.h"

namespace corvadet {

// Imports items from `source` into `destination` (the register folder's PLU.txt).
// A source of the older 78-byte records is first upgraded in place (".bak" kept).
// The source is then read once and must be whole lines of 87 characters and
// CR LF (import_lines.h); with gbSortPLU false those lines are copied without
// checking their fields. Sets glNumRecPLU to the
// records of the new file and glPosPLU to the last line handled; a search must
// position PLU.txt again before an edit.
// True when the destination holds the import (also a partial one after a stop).
// False when nothing was imported, the destination untouched: a source refused
// for its lines (ImportRefusal names the line), a failure (the box "PLU file - ..." in
// an interactive run; 008 in a batch run either way), or a stop before the first
// record.
// A run that listed records offers the list (interactive) or writes 009.
[[nodiscard]] bool SortPLU(const std::filesystem::path& source, const std::filesystem::path& destination);

// The same for offers into Offerte.txt (glNumRecOff, glPosOff, OfferErr.txt); offers
// are always validated and sorted.
[[nodiscard]] bool SortOffer(const std::filesystem::path& source, const std::filesystem::path& destination);

// The record rules of the two imports, taken from the settings as they stand now
// (alphanumeric PLU codes, P210 bit 0, sort and match without their blanks).
import_sort::Rules PLUImportRules();
import_sort::Rules OfferImportRules();

}  // namespace corvadet

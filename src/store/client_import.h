// Import of an external customer file into the register folder's sorted
// Clienti.txt, in the record version of the working register. The source is
// read once and must be whole lines of that version's width and CR LF
// (import_lines.h); a version-4 register also takes a source of version-3
// records, upgraded as it is read (the source rewritten in place, ".bak" kept).
//
// As the PLU import: every record is checked (CheckCli, which also blanks ":"
// and ";" in the text fields), the accepted ones stored in code order with each
// code right-aligned as ClientM::GetCli searches it, of several records with one
// code the last in the file. ClientErr.txt of the register folder lists
//   "E <" code "> " record " line " n   rejected (the CheckCli code, two digits)
//   "D -    " record " line " n        dropped: a later record has the same code
// (record: as read, without its CR LF). The new file is built beside the
// destination and renamed into place: a failed import leaves the old one whole.
#pragma once

#include <filesystem>

#include "store/import_sort.h"

namespace corvadet {

class ClientM;

// Imports the customers of `source` into `destination` (the register folder's
// Clienti.txt). True when the destination holds the import (also a partial one
// after a stop request). False, the destination untouched, when the source is
// refused: missing, empty, a line not of the record's width and CR LF, anything
// after the last whole line (the box "Msg" 20 "-" "Msg1" 24, or 008 in a batch
// run, ImportRefusal naming the line), when the import fails (the box "Data
// transfer - ...", or 008), or for a stop before the first record. A run that
// listed records offers the list (interactive) or writes 009.
[[nodiscard]] bool SortCli(const std::filesystem::path& source, const std::filesystem::path& destination);

// The record rules of the import, carried out by `cli` (its version chosen).
import_sort::Rules CustomerImportRules(ClientM& cli);

}  // namespace corvadet

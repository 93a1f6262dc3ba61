// The PC's direct-key table while a send of it is on.
//
// A send of DirPLU.txt first reads the register's table: the read puts the PC's
// file aside as DirPLU.txt.bak and stores the register's keys in DirPLU.txt;
// a first pass then clears those keys in the register, and a second pass puts
// the backup back and sends it. Between the read and the second pass the PC's
// table lives only in the backup. The backup made for a send is marked here,
// outside the run-state block that a run over several registers replays, and
// whenever that register's commands end without the second pass having put it
// back (a pass timed out, a failed greeting, an abort, the queue emptied, the
// next register, the end of the run, the program closing), it goes back over
// DirPLU.txt: the user's table is never left in a backup that the next read
// would overwrite. A backup made by a plain read is not marked: it stays.
#pragma once

#include <filesystem>

namespace corvadet {

// Marks DirPLU.txt.bak beside `table` as the PC's table of a send.
void MarkDirPLUBackup(const std::filesystem::path& table);
bool DirPLUBackupMarked();

// Puts the marked backup back over its DirPLU.txt (a rename, so a crash leaves
// one of the two whole; through the link when DirPLU.txt is one) and forgets the mark. False when none was marked, or
// when the rename failed: that is reported with the file's name, and the table
// stays in the backup, still marked.
[[nodiscard]] bool PutBackDirPLUBackup();

// The register's commands are over: a marked backup goes back, and the send
// word of the direct keys becomes -2 (its file closed), so no pass of this send
// runs after it.
void EndDirPLUSend();

// A command has ended: a marked send whose word has fallen to -2 (a pass timed
// out, its file was closed) will never reach its second pass and ends here.
void SettleDirPLUSend();

// No backup marked (the entry routine's reset, test fixtures).
void ResetDirPLUBackup();

}  // namespace corvadet

#include "store/dirplu_backup.h"

#include <optional>
#include <system_error>

#include "core/failure.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/globals.h"
#include "core/runstate.h"
#include "core/uihost.h"
#include "platform/atomic_file.h"

namespace corvadet {

namespace {

// DirPLU.txt of the marked backup, a full path: the register folder may have
// changed by the time it goes back.
std::optional<std::filesystem::path> gMarkedTable;

std::filesystem::path BackupOf(const std::filesystem::path& table) {
    std::filesystem::path backup = table;
    backup += ".bak";
    return backup;
}

}  // namespace

void MarkDirPLUBackup(const std::filesystem::path& table) { gMarkedTable = table; }

bool DirPLUBackupMarked() { return gMarkedTable.has_value(); }

bool PutBackDirPLUBackup() {
    if (!gMarkedTable) return false;
    if (platform::MoveFileKeepingLinks(BackupOf(*gMarkedTable), *gMarkedTable)) {
        gMarkedTable.reset();
        return true;
    }
    // The mark stays: the table is still only in the backup, and no read may
    // put another file in its place.
    ReportUnwrittenFile(*gMarkedTable);
    return false;
}

void EndDirPLUSend() {
    if (!gMarkedTable) return;
    CloseFileNum(gRunState.gnFileTxDirPLU, -2);
    // A backup that cannot go back has been reported.
    static_cast<void>(PutBackDirPLUBackup());
}

void SettleDirPLUSend() {
    if (gRunState.gnFileTxDirPLU == -2) EndDirPLUSend();
}

void ResetDirPLUBackup() { gMarkedTable.reset(); }

}  // namespace corvadet

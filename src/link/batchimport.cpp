// Batch requests that import a table from the request's target and then send
// it to the working register. Without a target the register folder's table
// goes out as it stands.
//
// A failed import writes batch error 003 (after any code the import wrote of
// its own), with one line naming the file and why. A file that is not whole
// lines of its width and CR LF (empty, one short line, a last line without its
// CR LF) is refused the same way, naming the line: the register never gets the
// folder's table in place of the file the request named, nor the file less a line.
#include <cstdint>
#include <filesystem>

#include "core/logs.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "link/batchrun_detail.h"
#include "link/cmdsend.h"
#include "link/param_import.h"
#include "store/table_import.h"
#include "store/tablefiles.h"

namespace corvadet::batchrun {

namespace {

CmdRunState& W() { return gRunState; }

using CountingImport = bool (*)(const std::filesystem::path& file, std::int32_t& count);

// Imports the request's target, when it names one, with an import that counts
// its records: true when the send may go on. A failed import refuses the
// request (batch error 003).
bool ImportTarget(CountingImport import) {
    if (!HasTarget()) return true;
    std::int32_t count = 0;
    return import(Target(), count) || RefuseFailedImport();
}

// A send over a range of departments: 1 to gnNumReparti from the register
// folder, or the lowest to the highest department the import placed (which
// the importer leaves in `importedFirst` and `importedLast`), handed to the
// departments' own builder `send`.
bool SendDepartmentRange(CountingImport import, const std::int16_t& importedFirst, const std::int16_t& importedLast,
                         bool (*send)(std::int16_t first, std::int16_t last, RegisterStep step)) {
    std::int16_t first = 1;
    std::int16_t last = gnNumReparti;
    if (!ImportTarget(import)) return false;
    if (HasTarget()) {
        first = importedFirst;
        last = importedLast;
    }
    ShowStatusMsg("45", "2");
    SetPGBRange(first, last + 1);
    return send(first, last, RegisterStep::kCurrent);
}

}  // namespace

bool SendP4111() { return ImportTarget(ImportP4111) && CmdSendScoMagP4111(RegisterStep::kCurrent); }

bool SendP4101() {
    if (HasTarget() && !ImportP4101(Target())) return RefuseFailedImport();
    return CmdSendScoMagP4101(RegisterStep::kCurrent);
}

bool SendBollini() { return ImportTarget(ImportBollini) && CmdSendBollini(RegisterStep::kCurrent); }

bool SendScoMag() { return ImportTarget(ImportScoMag) && CmdSendScoMagTable(RegisterStep::kCurrent); }

bool SendReparti() { return SendDepartmentRange(ImportReparti, W().gnTxRepCur, W().gnTxRepLast, CmdSendReparti); }

bool SendRepFid() {
    // Each department goes in several parts; the send starts with its first
    // part whatever an earlier send left.
    return SendDepartmentRange(ImportRepFid, W().gnRepFidFirst, W().gnRepFidLast, CmdSendRepartiE);
}

bool SendSubFid() {
    if (HasTarget() && !ImportSubFid(Target())) return RefuseFailedImport();
    return CmdSendFid(RegisterStep::kCurrent);
}

bool SendCirCli() { return ImportTarget(ImportCirCli) && CmdSendCirCli(RegisterStep::kCurrent); }

}  // namespace corvadet::batchrun

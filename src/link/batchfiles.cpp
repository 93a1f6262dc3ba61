// Batch requests that send one of the sorted files: customers ("*M"), offers
// ("*L"), PLU items ("*G") and the fast PLU file ("#z"). With a target the
// file is first rebuilt from it by the sorted import (which logs its own
// failures, and 003 follows); an import that fails sends nothing, so the
// register never gets the folder's old table in place of the file asked for. A range in the request ("*G1:100") names the first and last code
// to send, both of which must be in the file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/globals.h"
#include "core/logs.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/switches.h"
#include "core/text.h"
#include "core/navigator.h"
#include "core/status.h"
#include "link/batchrun_detail.h"
#include "link/cmdsend.h"
#include "link/port.h"
#include "platform/atomic_file.h"
#include "store/client_import.h"
#include "store/clientm.h"
#include "store/pluoffer.h"
#include "store/pluoffer_import.h"
#include "store/records.h"

namespace corvadet::batchrun {

namespace {

namespace fs = std::filesystem;

// A last record of -1 sends to the end of the file.
constexpr std::int32_t kToTheEnd = -1;

struct RecordRange {
    std::int32_t first = 1;
    std::int32_t last = kToTheEnd;
};

// What a request's range looks up: "PLU code" in PLU.txt ...
struct RangeKeys {
    std::string_view noun;
    fs::path file;
};

// Batch error 003 for a request that cannot run, with its line: the register,
// the request and `why`.
bool RefuseNamed(const std::string& why) {
    ReportFailure(kErrRequestRefused, "",
                  LinkRegisterLabel() + ": request " + gstrSwR + ": " + why + "; nothing is sent to the register");
    return false;
}

// The record positions of the request's range, when it has one: `search` looks
// a code up in the file and `position` then tells where it stands. Both codes
// are looked up; false after batch error 003 naming each code missing and the file.
template <typename Search, typename Position>
bool RequestedRecords(const RangeKeys& keys, Search search, Position position, RecordRange& r) {
    Range range;
    if (!RequestRange(gstrSwR, range)) return true;
    const bool fromFound = search(range.from);
    if (fromFound) r.first = position();
    const bool toFound = search(range.to);
    if (toFound) r.last = position();
    if (fromFound && toFound) return true;
    const std::string noun(keys.noun);
    if (!fromFound && !toFound)
        return RefuseNamed(noun + "s " + range.from + " and " + range.to + " are not in " + keys.file.string());
    return RefuseNamed(noun + " " + (fromFound ? range.to : range.from) + " is not in " + keys.file.string());
}

// Batch error 003 for a table with no record to send.
bool RefuseEmpty(const fs::path& file, std::string_view noun) {
    return RefuseNamed(file.string() + " holds no " + std::string(noun));
}

void CopyFile(const fs::path& from, const fs::path& to) {
    std::string bytes;
    if (!platform::ReadWholeFile(from, bytes) || !platform::WriteFileAtomic(to, bytes))
        throw RequestError("cannot copy " + from.string());
}

// The PLU file's records to send: the range of the request, or every record
// (up to the end of the file, or up to its last record by number when
// `countLast`). False after batch error 003.
bool PLURecords(RecordRange& r, bool countLast) {
    if (!GetPLUNum() || glNumRecPLU == 0) return RefuseEmpty(PLUFilePath(), "item");
    if (countLast) r.last = glNumRecPLU;
    PLURec rec;
    return RequestedRecords({"PLU code", PLUFilePath()}, [&](const std::string& code) { return GetPLU(code, rec); },
                            [] { return glPosPLU; }, r);
}

}  // namespace

bool SendClienti() {
    const fs::path file = gCassaDir / "Clienti.txt";
    if (HasTarget() && !SortCli(Target(), file)) return RefuseFailedImport();
    ClientM& cli = RunnerClients();
    cli.SetFile(file, true);
    if (cli.nCliNum() == 0) return RefuseEmpty(file, "customer");
    RecordRange r;
    if (!RequestedRecords({"customer code", file}, [&](const std::string& code) { return cli.GetCli(code); },
                          [&] { return cli.nCurrentRec(); }, r))
        return false;
    return CmdSendClienti(r.first, r.last, RegisterStep::kCurrent);
}

bool SendOfferte() {
    if (HasTarget() && !SortOffer(Target(), OfferFilePath())) return RefuseFailedImport();
    if (!GetOffNum() || glNumRecOff == 0) return RefuseEmpty(OfferFilePath(), "offer");
    RecordRange r;
    PLURec rec;
    if (!RequestedRecords({"offer number", OfferFilePath()},
                          [&](const std::string& number) { return GetOff(number, rec); }, [] { return glPosOff; }, r))
        return false;
    return CmdSendOfferte(r.first, r.last, RegisterStep::kCurrent);
}

bool SendPLU() {
    if (gbGlobPLU && !WorksOnFirstRegister()) {
        // The shared file was imported for the first register of the run.
        CopyFile(PLUFilePath(), gCassaDir / "PLU.txt");
    } else if (HasTarget() && !SortPLU(Target(), PLUFilePath())) {
        return RefuseFailedImport();
    }
    if (gbStopReq) return false;
    RecordRange r;
    if (!PLURecords(r, false)) return false;
    return CmdSendPLU(r.first, r.last, RegisterStep::kCurrent);
}

bool SendFastPLU() {
    // One bulk stream goes on from the register that queued it to every later
    // register of the run; a register that could not be reached does not cost
    // the others theirs: the next one queues the stream itself.
    if (FastPLUStreamBegun()) return true;
    if (HasTarget() && !SortPLU(Target(), PLUFilePath())) return RefuseFailedImport();
    if (!PrepareFastPLUFile()) return false;
    if (gbStopReq) return false;
    RecordRange r;
    if (!PLURecords(r, true)) return false;
    ShowStatusMsg("23", "2");
    SetPGBRange(r.first, PastLast(r.last));
    return CmdSendPLUFast(r.first, r.last, std::int64_t{r.last} - r.first + 1);
}

}  // namespace corvadet::batchrun

// The one handler of the table files a register delivers, over the rows of
// data_tables.cpp.
#include "exchange/data.h"

#include <filesystem>
#include <system_error>

#include "core/navigator.h"
#include "core/runstate.h"
#include "exchange/data_tables.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "platform/atomic_file.h"
#include "store/defaults.h"
#include "store/dirplu_backup.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

bool InBound(std::int32_t n, Count bound) { return bound == nullptr || (n >= 1 && n <= bound()); }

int AckWith(int result) {
    SendAck();
    return result;
}

int EndOfTable(const DataTable& t) {
    gRunState.*t.flag = false;
    if (t.copyAtEnd) CopyToRequestTarget(t.file);
    if (t.progress != Progress::kNone) EndTransferDisplay();
    DecAnsPending();
    return AckWith(kDataTableDone);
}

// Advances the progress display before a record is stored.
void ProgressBefore(const DataTable& t) {
    if (t.progress == Progress::kRange) {
        if (!bPGBActive) {
            SetPGBRange(1, 100);
            ShowTransferStatus(t.statusKey);
            SetPGBTotal(0);
        }
        IncPGBValue();
        IncPGBTotal();
    } else if (t.progress == Progress::kValue) {
        IncPGBValue();
    }
}

// After a record was stored: the first record of a table shown from it.
void ProgressAfter(const DataTable& t, std::int32_t n) {
    if (t.progress != Progress::kFirst) return;
    if (n == 1) {
        ShowTransferStatus(t.statusKey);
        SetPGBRange(1, t.progressMax());
    }
    IncPGBValue();
}

// The record the delivered fields go into: as read (only the fields received
// change) or blank. False when it cannot be read.
bool StartRecord(const DataTable& t, const DeliveredRecord& d, TableRecord& rec) {
    if (!t.readModifyWrite) return true;
    std::string bytes;
    if (t.io.read == nullptr || !t.io.read(d.n, d.second, bytes)) return false;
    rec.Assign(bytes);
    return true;
}

}  // namespace

void PlaceDelivered(const DataTable& t, const DeliveredRecord& d, TableRecord& rec) {
    if (t.lineField < 0) {
        for (const PlacedField& p : d.placed) rec.Set(p.target, p.text, p.element);
        return;
    }
    // The fields of one line of the record, kept as a record of its own.
    const int line = d.line - t.lines.first;
    TableRecord lineRec(*t.lineLayout, rec.Get(t.lineField, line));
    for (const PlacedField& p : d.placed) lineRec.Set(p.target, p.text, p.element);
    rec.Set(t.lineField, lineRec.Bytes(), line);
}

int StoreDelivered(const DataTable& t) {
    StampLinkActivity();
    if (!(gRunState.*t.flag)) return AckWith(kDataNothingMore);
    if (gstrAnsData.starts_with('*')) return EndOfTable(t);

    DeliveredRecord d;
    const ParseResult parsed = ParseDelivered(t.fields, t.lines, gstrAnsData, d);
    if (parsed == ParseResult::kMalformed) return kDataMalformed;
    const std::int32_t shownNumber = t.firstBound != nullptr ? d.n : d.line;
    ProgressBefore(t);

    if (parsed == ParseResult::kTooWide || !InBound(d.n, t.firstBound) || !InBound(d.second, t.secondBound)) {
        ReportSkippedRecord(t.file, shownNumber);
        return AckWith(kDataNothingMore);
    }
    TableRecord rec(*t.layout);
    if (!StartRecord(t, d, rec)) {
        ReportUnreadRecord(t.file, shownNumber);
        return AckWith(kDataNothingMore);
    }
    PlaceDelivered(t, d, rec);
    rec.SetLineEnd();
    // The register is answered all the same: the records after this one may
    // still be stored, and a run reports the table once.
    if (!t.io.write(d.n, d.second, rec.Bytes())) ReportUnstoredRecord(t.file, shownNumber);
    ProgressAfter(t, d.n);
    return AckWith(t.savesEachLine ? kDataSaveSettings : kDataNothingMore);
}

namespace {

int Store(std::string_view code) { return StoreDelivered(*FindDataTable(code)); }

// The start of a direct-key read: the keys the register does not send must not
// keep what the file held, so the file is put aside as DirPLU.txt.bak (the
// move replaces an older one in one step) and made anew with its defaults. A
// DirPLU.txt that links to a shared file stays a link: its file is copied aside
// and made anew through it.
// The backup a send's read makes holds the PC's table until the send's second
// pass puts it back (dirplu_backup.h). False when the PC's file could not be put
// aside: the read then stores nothing, so DirPLU.txt keeps it.
bool RestartDirPLU() {
    ShowTransferStatus("14");
    SetPGBRange(1, 100);
    // A send's backup still marked is the PC's table: it goes back first.
    if (DirPLUBackupMarked() && !PutBackDirPLUBackup()) return false;
    const std::filesystem::path file = TableFilePath(kFileDirPLU);
    std::filesystem::path backup = file;
    backup += ".bak";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (!platform::MoveFileKeepingLinks(file, backup)) {
            ReportUnwrittenFile(backup.filename().string());
            return false;
        }
        if (gRunState.gnFileTxDirPLU == -1) MarkDirPLUBackup(file);
    }
    CreateDirPLU();
    return true;
}

}  // namespace

int SetDataReparti() { return Store("07"); }
int SetDataOperatori() { return Store("09"); }
int SetDataModPag() { return Store("11"); }
int SetDataScoMag() { return Store("13"); }
int SetDataCamerieri() { return Store("15"); }
int SetDataGrpRep() { return Store("51"); }
int SetDataBollini() { return Store("52"); }
int SetDataValute() { return Store("53"); }
int SetDataIconText() { return Store("54"); }
int SetDataTicketAmount() { return Store("58"); }
int SetDataClientG() { return Store("59"); }
int SetDataGrpSta() { return Store("62"); }
int SetDataSubFid() { return Store("64"); }
int SetDataRepFid() { return Store("67"); }
int SetDataPrezPeso() { return Store("68"); }
int SetDataCirCli() { return Store("71"); }

int SetDataDirPLU() {
    StampLinkActivity();
    if (!gRunState.gbRxDirPLU) return AckWith(kDataNothingMore);
    // The read's counter: 1 on its first frame, one more on every frame after.
    std::int16_t& count = gRunState.gnRxDirPLUCur;
    if (count == 1 && !RestartDirPLU()) gRunState.gbRxDirPLU = false;
    if (count < INT16_MAX) ++count;
    return Store("23");
}

}  // namespace corvadet

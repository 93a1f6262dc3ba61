#include "exchange/transfer.h"

#include <memory>

#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/uihost.h"
#include "link/port.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

void ReportRecord(std::string_view key, std::string_view table, std::int64_t n) {
    Ui().AddError(GetLangText("Errori", key) + " " + std::string(table) + " " + std::to_string(n), true);
}

}  // namespace

void StampLinkActivity() { gLink.sngLastTime = LinkNow(); }

void ShowTransferStatus(std::string_view key) { ShowStatusMsg(key, "2"); }

void EndTransferDisplay() {
    ShowStatusMsg("", "");
    SetPGBValue(-1);
}

std::int16_t OpenSendTable(std::string_view name, std::size_t length) {
    auto table = std::make_unique<SendTableFile>();
    table->path = TableFilePath(name);
    if (!table->file.Open(table->path, length)) return 0;
    return KeepFileNum(std::move(table));
}

bool ReadSendRecord(std::int16_t num, std::int64_t n, std::string& out) {
    const auto* table = dynamic_cast<const SendTableFile*>(FileOfNum(num));
    if (table == nullptr) return false;
    std::string error;
    return GetTableRecord(table->file, n, out, error);
}

void ReportUnreadRecord(std::string_view table, std::int64_t n) { ReportRecord("recread", table, n); }

void ReportSkippedRecord(std::string_view table, std::int64_t n) { ReportRecord("recskip", table, n); }

void ReportUnwrittenFile(std::string_view name) {
    Ui().AddError(GetLangText("Errori", "filewrite") + " " + std::string(name), true);
    if (!gbInteractive) WriteLogErr(kErrBadCommand);
}

}  // namespace corvadet

#include "exchange/transfer.h"

#include <memory>

#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/uihost.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "link/port.h"
#include "link/timermain.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

// `why`: what became of the record, for the line that names the table.
void ReportRecord(std::string_view key, std::string_view why, std::string_view table, std::int64_t n) {
    ReportFailureOnce(table, kErrCommandOrRunError,
                      GetLangText("Errori", key) + " " + std::string(table) + " " + std::to_string(n),
                      LinkRegisterLabel() + ": " + TableFilePath(table).string() + ": record " + std::to_string(n) + " " +
                          std::string(why));
}

}  // namespace

void StampLinkActivity() { gLink.sngLastTime = LinkNow(); }

void ShowTransferStatus(std::string_view key) { ShowStatusMsg(key, "2"); }

void EndTransferDisplay() {
    ShowStatusMsg("", "");
    SetPGBValue(-1);
}

std::int16_t OpenSendTable(std::string_view name, std::size_t length) {
    return OpenSendTableAt(TableFilePath(name), length);
}

std::int16_t OpenSendTableAt(const std::filesystem::path& path, std::size_t length) {
    auto table = std::make_unique<SendTableFile>();
    table->path = path;
    if (!table->file.Open(table->path, length)) return 0;
    return KeepFileNum(std::move(table));
}

bool ReadSendRecord(std::int16_t num, std::int64_t n, std::string& out) {
    const auto* table = dynamic_cast<const SendTableFile*>(FileOfNum(num));
    if (table == nullptr) return false;
    std::string error;
    return GetTableRecord(table->file, n, out, error);
}

LineFile::LineFile(std::string_view name) : writer_(TableFilePath(name)), name_(name) {
    if (!writer_.IsOpen()) Fail();
}

bool LineFile::WriteLine(std::string_view line) {
    // Flushed line by line: a line the disk cannot take fails as it comes, so
    // a line reported written is in the file.
    if (!failed_ && !(writer_.Write(std::string(line) + "\r\n") && writer_.Flush())) Fail();
    return !failed_;
}

bool LineFile::Complete() {
    if (!failed_ && !writer_.Commit()) Fail();
    return !failed_;
}

void LineFile::Fail() {
    failed_ = true;
    writer_.Abort();
    ReportUnwrittenFile(name_);
}

void ReportUnreadRecord(std::string_view table, std::int64_t n) {
    ReportRecord("recread", "could not be read", table, n);
}

void ReportSkippedRecord(std::string_view table, std::int64_t n) {
    ReportRecord("recskip", "was not stored: a value does not fit the table", table, n);
}

void ReportUnstoredRecord(std::string_view table, std::int64_t n) {
    ReportRecord("recwrite", "could not be written", table, n);
}

// A data part whose file could not take it (its one line is written, the file
// named): the register's work ends, and nothing of the delivery is answered
// from here: an ACK would ask for the next part, which could not be kept
// either, and tell the register this one was; a NAK would ask for it again.
// An interactive read goes on to its end, as it always has.
int RefuseDelivery() {
    if (gbInteractive) {
        SendAck();
        return kDataNothingMore;
    }
    RefuseRestOfDelivery();
    EndRegisterWork();
    return kDataNothingMore;
}

}  // namespace corvadet

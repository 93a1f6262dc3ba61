// What every handler of a transfer does alike: the link's last-activity stamp,
// the status text and the shared progress bar at the start and end of a table,
// the table file a send keeps open from its first request to its end, and the
// reports of what could not be read or stored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/filenums.h"
#include "platform/atomic_file.h"
#include "platform/recordfile.h"

namespace corvadet {

// The running command lives on: no time-out counts from before this frame.
void StampLinkActivity();

// Status text "Msg"/key - "Msg1"/"2".
void ShowTransferStatus(std::string_view key);
// Status text cleared and the progress bar's transfer ended.
void EndTransferDisplay();

// A table file a send keeps open under its file number.
class SendTableFile : public NumberedFile {
public:
    std::filesystem::path path;
    platform::RecordFile file;
};

// A text file of the register folder that a transfer fills line by line under
// a file number (a report, a staging file): built beside the old one and
// renamed in by Complete(), so the old file stays whole until the new one is.
// A failure is reported once (ReportUnwrittenFile); later lines are dropped.
class LineFile : public NumberedFile {
public:
    explicit LineFile(std::string_view name);
    // The line and CR LF, handed to the system at once; false when the file has
    // failed (this line or before).
    bool WriteLine(std::string_view line);
    // True when every line was written and the file replaced the old one.
    bool Complete();

private:
    void Fail();

    platform::AtomicFileWriter writer_;
    std::string name_;
    bool failed_ = false;
};

// Opens the register folder's `name` with records of `length` (created empty
// when missing, as a table file always is) and keeps it under a file number;
// 0 when it cannot be opened or no number is free.
std::int16_t OpenSendTable(std::string_view name, std::size_t length);
// The same for a file named by its whole path (the shared PLU file).
std::int16_t OpenSendTableAt(const std::filesystem::path& path, std::size_t length);

// Record n of the file kept under `num` (a record past the end reads blank).
// False when no table is kept under that number or the read fails.
bool ReadSendRecord(std::int16_t num, std::int64_t n, std::string& out);

// A record of `table` that could not be read (to be sent, or to take a received
// line), that was received and not stored because a value does not fit the
// table, or that was received and could not be written: in the progress
// window's errors, with the register; in a batch run batch error 004, once per
// table and command (ReportFailureOnce).
void ReportUnreadRecord(std::string_view table, std::int64_t n);
void ReportSkippedRecord(std::string_view table, std::int64_t n);
void ReportUnstoredRecord(std::string_view table, std::int64_t n);

// Answers a delivery whose data part could not be kept: in a batch run the
// register's work ends and the rest of its delivery gets no answer; in a
// window's run the part is acknowledged and the read goes on. Gives the
// handler's result.
int RefuseDelivery();

}  // namespace corvadet

/*
 * Builds a sorted import in a separate writer and lets it replace the destination only once the
 * run has an acceptable end. SortIntoFile wires the caller's reader, that writer and an in-memory
 * error list into one Io, hands it to Run, then either leaves early with the destination untouched
 * or commits. Finish comes afterwards: it resets the progress display and turns the outcome into
 * the importer's yes or no.
 */
#include "store/import_file.h"

#include <cerrno>

#include "platform/atomic_file.h"
#include "store/import_refusal.h"
#include "store/import_report.h"
#include "store/tablefile.h"

namespace corvadet::import_sort {

Outcome SortIntoFile(const Rules& rules, std::int32_t count,
                     const std::function<bool(std::int32_t line, std::string& rec)>& read,
                     const std::filesystem::path& destination, const ListOffer& list,
                     const std::function<void(std::int32_t stored)>& committed, std::string& error) {
    Outcome outcome;
    platform::AtomicFileWriter out(destination);
    if (!out.IsOpen()) {
        error = ErrorDescription(errno);
        outcome.end = End::kWriteFailed;
        return outcome;
    }
    import_report::ErrorList lines(list.fileName);
    Io io;
    io.count = count;
    io.read = read;
    io.write = [&out](const std::string& rec) { return out.Write(rec); };
    // Lines are only collected here. The list file is touched after the run, so a failed run
    // leaves the previous list alone.
    io.list = [&lines](std::string line) { lines.Add(std::move(line)); };
    io.firstPassStep = &import_report::FirstPassStep;
    io.secondPassStep = &import_report::SecondPassStep;
    outcome = Run(rules, io);

    switch (outcome.end) {
        case End::kStoppedAtStart:
            // Nothing was read: the table stays as it is rather than becoming empty.
            return outcome;
        case End::kReadFailed:
        case End::kWriteFailed:
            // The cause is taken from errno, so a call slipped in between Run and this line could
            // replace the one reported.
            error = ErrorDescription(errno);
            return outcome;
        // With 3 records all rejected, stored is 0 and the table is kept; with count 0 the test
        // does not hold and an empty table is committed.
        case End::kComplete:
            // A file none of whose records is taken is the wrong file, not an
            // empty table: the shop keeps its table and gets the list of why.
            if (outcome.stored == 0 && count > 0) {
                outcome.end = End::kAllRejected;
                (void)RefuseImportFile("every record of it was rejected (the reasons are listed in " +
                                       std::string(list.fileName) + "); the table is kept");
                lines.Write();
                lines.Offer(list.msgKey, list.msg1Key);
                return outcome;
            }
            break;
        case End::kStopped:
            break;
        case End::kAllRejected:
            break;
    }
    // The commit comes before the callback and the list, so neither reports records of a table
    // that is not in place.
    if (!out.Commit()) {
        error = ErrorDescription(errno);
        outcome.end = End::kWriteFailed;
        return outcome;
    }
    committed(outcome.stored);
    lines.Write();
    lines.Offer(list.msgKey, list.msg1Key);
    return outcome;
}

bool Finish(const Outcome& outcome, std::string_view label, std::string_view error) {
    import_report::EndRun();
    switch (outcome.end) {
        case End::kComplete:
        case End::kStopped:
            return true;
        case End::kStoppedAtStart:
            return false;
        // Nothing is reported here because SortIntoFile has already noted the reason and offered
        // the list.
        case End::kAllRejected:
            return false;
        case End::kReadFailed:
            break;
        case End::kWriteFailed:
            // The file was good; the folder could not take it (a full disk).
            import_report::ReportWriteFailure(label, error);
            return false;
    }
    import_report::ReportFailure(label, error);
    return false;
}

}  // namespace corvadet::import_sort

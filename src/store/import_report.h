// What the sorting importers (PLU, offers, customers) tell the user: progress,
// the error list of a run, the offer to show it, and the failures. An
// interactive run shows message boxes; a batch run writes codes to the batch
// error log instead (008: nothing imported, 009: records were listed).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvadet::import_report {

// Start of a run: the navigator's bar 1 to 100, the status message "Msg"/msgKey
// with "in progress", the progress total 0, and the next list line recreates the list.
void StartRun(std::string_view msgKey);
// Before each record of the first pass: one progress step, pending window events
// run. True when a stop has been asked for.
bool FirstPassStep();
// Before each record of the second pass.
void SecondPassStep();
// End of a run, whatever its result: the navigator's bar back to its start.
void EndRun();

// The source holds no importable records: the box "Msg"/msgKey, "-", "Msg1" 24,
// or 008 with `reason` noted for the request's refusal line.
void RefuseSource(std::string_view msgKey, const std::string& reason);
// What a failure's box starts with: the import's own words ("Msg"/msgKey, as
// "PLU file - "), never the name of a routine.
std::string BoxLabel(std::string_view msgKey);
// A run that could not complete: the box `label` (" - " included) and the
// description, or 008 with the description noted for the request's refusal
// line. The destination was left as it was.
void ReportFailure(std::string_view label, std::string_view description);
// The new table could not be written (a full disk): the same box, or 004.
void ReportWriteFailure(std::string_view label, std::string_view description);

// The lines of one run's error list, written in one go when the run has
// completed (the first line of a run recreates the list file).
class ErrorList {
public:
    explicit ErrorList(std::string_view fileName) : fileName_(fileName) {}
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    // Writes the lines to the list file of the register folder; nothing when there are none.
    void Write() const;
    // After a run that listed records: asks "Msg"/msgKey, "-", "Msg1"/msg1Key and on
    // Yes opens the list in the text viewer; in a batch run writes 009.
    void Offer(std::string_view msgKey, std::string_view msg1Key) const;

private:
    std::string fileName_;
    std::vector<std::string> lines_;
};

}  // namespace corvadet::import_report

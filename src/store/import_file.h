// The sorted import into a table file, shared by the PLU, offer and customer
// importers: the run of import_sort with the destination built beside the
// table and renamed into place only when the run is over, then the error list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "store/import_sort.h"

namespace corvadet::import_sort {

// The error list of a run and how it is offered ("Msg"/msgKey, "-", "Msg1"/msg1Key).
struct ListOffer {
    std::string_view fileName;
    std::string_view msgKey;
    std::string_view msg1Key;
};

// Runs the import of `count` source records read by `read` into `destination`,
// between import_report::StartRun and Finish. When the run is over (also after a
// stop during the first pass) the new table replaces the destination in one step,
// `committed` is told the records stored, and the error list is written and
// offered. After a failure (kReadFailed, kWriteFailed: `error` says why; a failed
// replacement counts as a failed write) and after a stop before the first record
// the destination is as it was and no list is written.
Outcome SortIntoFile(const Rules& rules, std::int32_t count,
                     const std::function<bool(std::int32_t line, std::string& rec)>& read,
                     const std::filesystem::path& destination, const ListOffer& list,
                     const std::function<void(std::int32_t stored)>& committed, std::string& error);

// Ends the run: the progress bar back to its start and, after a failure, the box
// `label` with `error` (or 008 in a batch run). True when the destination holds the import.
bool Finish(const Outcome& outcome, std::string_view label, std::string_view error);

}  // namespace corvadet::import_sort

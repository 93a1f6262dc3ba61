// The two helpers of batch requests that name a target file: the empty command
// (a greeting alone, whose identity may go to the target) and the copy of a
// received file to the target.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "link/builder.h"

namespace corvadet {

// The identity of the next greeting goes to the request's target file
// (WriteIdentToTarget), written in mode 0 (recreate the file), 1 (append to it)
// or 2 (one file per register, the register number before the extension).
inline bool gbIdentToTarget = false;
inline std::int16_t gnIdentWriteMode = 0;

// Start values of the block above.
void ResetIdentTarget();

// Queues the empty command for the register `step` takes:
// running it greets the register and ends at once (answer count 0, 2.5 s, no
// description). The status message is cleared first. With a request target
// (gstrReqFile) the identity goes to it: a target "name|mode" selects the write
// mode (0, 1 or 2; any other value 0) and is cut to the name. False when no
// register is left in the run.
[[nodiscard]] bool CmdQueueTarget(RegisterStep step);

// Batch runs with a request target only: copies the working folder's file
// `name` (such as "Storico.txt"; a leading "\" or "/" is taken as the folder's)
// over the target in one replacement. A copy that fails (the file missing or
// unreadable, the target not writable) is a run-time error of the request:
// batch error 004; the target keeps what it held.
// A read whose command has failed (a record not stored, a file not written:
// its line is written already) copies nothing: the folder's file is then
// yesterday's or half of tonight's, and a job reading the target would take
// it for what the register holds.
void CopyToRequestTarget(std::string_view name);

// Copies `from` whole over `target` (written atomically); a copy that fails
// names the target in its failure line.
void CopyFileToTarget(const std::filesystem::path& from, const std::filesystem::path& target);

}  // namespace corvadet

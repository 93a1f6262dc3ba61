// The batch request runner: in a batch run the main timer takes the requests
// of the batch configuration (batchconf.h) one at a time, for every enabled
// register in turn. Each request is a two-character request code, perhaps
// with parameters or a range ("*G1:100"), and a target: the file to import
// before a send, the file that receives a history or identity, or a list of
// codes to delete.
//
// While a request runs its text is in gstrSwR and its target in gstrReqFile
// (core/switches.h), which the batch error log quotes. A request that cannot
// be carried out writes its batch error (003 refused, 004 a bad target or a
// run-time error) and is skipped: the next one runs at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvadet {

// Index of the current request in the list; -1 before the first. The main
// timer puts it back to -1 for each further register of the run.
inline std::int16_t gnReqIndex = -1;
// The file that receives the history at the end of the run ("#H" request).
inline std::string gstrHistTarget;

// The end of a run with a "#H" request: the target receives the whole
// Storico.txt of the last register whose history was read, as every other
// read's target holds what the last register delivered.
void CopyHistoryToTarget();

// Start values of the block above.
void ResetBatchRunner();

// The fast PLU stream of the running request has begun: it goes on to every
// register of the run not yet done. The same request on a later register
// then has nothing to queue; while no stream of it has begun (the register
// that queued it could not be reached), a later register queues it itself.
void NoteFastPLUStreamBegun();

// Takes the next request of the list and queues its commands for the working
// register; a request that fails is skipped and the next one tried at once.
// True while a request was accepted; false at the end of the list, when the
// list is empty, when the working register's greeting dropped a command
// (bHelloFailed), or when the run is being aborted or closed (the list is then
// emptied for good).
bool NextRequest();

// Carries out the request in gstrSwR / gstrReqFile for the working register,
// after showing it in the navigator's batch panel (elements 0 to 6). True when
// accepted (its commands are queued, or it has nothing to queue for this
// register).
bool ExecRequest();

// History start keys of a "#H" target ("XXXX:XX", "****:**", "PPPP:PP" or four
// hexadecimal digits, ":" and a page). Unless the ":" is not the fifth
// character, the keys held afterwards are written to the working folder's
// Cassa.txt [B90] whether or not these were valid. True when valid.
bool ParseTarget(std::string_view keys);

}  // namespace corvadet

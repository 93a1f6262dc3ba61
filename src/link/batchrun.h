// The batch request runner: in a batch run the main timer takes the requests
// of the batch configuration one at a time, for every enabled register in turn.
//
// Stand-in until the runner is built: the list holds no request, so
// NextRequest starts nothing.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet {

// Index of the current request in the list; -1 before the first. The main
// timer puts it back to -1 for each further register of the run.
inline std::int16_t gnReqIndex = -1;
// The file that receives the history at the end of the run ("#H" request).
inline std::string gstrHistTarget;

// Start values of the block above.
void ResetBatchRunner();

// Takes the next request of the list and queues its commands for the working
// register. True while a request was accepted; false at the end of the list,
// or when the run is being aborted or closed.
bool NextRequest();

}  // namespace corvadet

// Whether the run has commands left in the queue.
#pragma once

namespace corvadet {

// True, and one more done in the run's count, when an entry is still queued.
// Otherwise the run is over: the done count goes to 0, the run's command count
// is kept as the last run's and the counters start again; false.
bool CheckReqPending();

}  // namespace corvadet

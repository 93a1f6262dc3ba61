// Whether the run has commands left in the queue.
#pragma once

namespace corvadet {

// The transfer words of the commands run so far end with them, whether their
// transfers ended or failed: nothing armed, no file open, every send cursor
// at its start value. A replay for the next register restores what the
// builders armed (RestoreCmdQueue); a batch request's builders arm afresh.
void EndRunTransfers();

// True, and one more done in the run's count, when an entry is still queued.
// Otherwise the run is over: the done count goes to 0, the run's command count
// is kept as the last run's, the counters start again and the run's transfer
// words end (EndRunTransfers); false.
bool CheckReqPending();

}  // namespace corvadet

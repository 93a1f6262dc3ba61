// The register's side of a bulk stream (the icon file, the fast PLU file).
//
// A command frame holding "#z" (fast PLU file) or "#u" (icon file) makes the
// register expect the stream: from then on it keeps every bulk record it
// receives, in order, until the bulk end "*". The PC's "!" makes it
// acknowledge each further bulk frame; the query "?" makes it answer
// "B99:nnnnn" with the number of records it holds; the number frame that
// follows ("n;") leaves it holding at most the first n (the PC sends again
// from there). On a direct line a record whose frame fits the command checksum
// too is still a record while the stream runs.
//
// A test makes a register lose records (so that the PC sends them again) and
// stay busy for a while after the command (SYNs at intervals). Everything that
// is not part of the stream goes on to the next handler.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "regsim/script.h"

namespace corvadet::regsim {

// Records a register drops: by their arrival number (1 for the first record
// of the stream, re-sends counted on), and every `every`-th arrival (0: none).
struct Loss {
    std::set<int> arrivals;
    int every = 0;
};

class BulkStream {
public:
    explicit BulkStream(bool rs485 = false);

    // Thread-safe: a test may script a register between sends.
    void SetLoss(int registerIndex, Loss loss);
    // After the command the register sends `syns` SYNs, one every `everyMs`.
    void SetBusy(int registerIndex, int syns, int everyMs);

    // The records the register holds, in order.
    std::vector<std::string> Records(int registerIndex) const;
    // Every bulk frame of the stream it received ("!", "?" and "*" included),
    // in order, lost records too.
    std::vector<std::string> Heard(int registerIndex) const;
    // The numbers of the number frames it received, in order.
    std::vector<int> Numbers(int registerIndex) const;
    // The bulk end "*" came.
    bool Ended(int registerIndex) const;

    Handler Wrap(Handler next = {}) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace corvadet::regsim

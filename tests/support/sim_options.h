// The simulated register's timing for tests: short gaps and repeats keep a
// line test short. `replyTimeoutMs` is how long the register waits for the
// program's acknowledgement before it repeats a frame.
#pragma once

#include "regsim/simulator.h"

namespace corvadet::test {

inline regsim::Options FastSimOptions(int replyTimeoutMs) {
    regsim::Options o;
    o.gapMs = 30;
    o.replyTimeoutMs = replyTimeoutMs;
    o.charTimeoutMs = 100;
    return o;
}

}  // namespace corvadet::test

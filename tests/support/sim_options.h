// The simulated register's timing for tests. Its gaps are short, to keep a
// line test short; its waits are long, so that only a test that means to meet
// one does: a program slowed by a loaded machine and the sanitizers still
// answers the register long before it repeats a frame or drops a message.
// `replyTimeoutMs` is how long the register waits for the program's answer
// before it repeats a frame; a test of a repeat sets its own, shorter one.
#pragma once

#include "regsim/simulator.h"

namespace corvadet::test {

// The register's wait for the program's answer in a test that does not wait
// for a repeat.
inline constexpr int kGenerousReplyMs = 5000;

inline regsim::Options FastSimOptions(int replyTimeoutMs = kGenerousReplyMs) {
    regsim::Options o;
    o.gapMs = 30;
    o.replyTimeoutMs = replyTimeoutMs;
    o.charTimeoutMs = 1000;
    return o;
}

}  // namespace corvadet::test

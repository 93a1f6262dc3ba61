// A greeting the user asked for: the navigator's hello button, or the
// communication window after its register's link settings changed.
#pragma once

namespace corvadet {

// Empties the queue, starts the wait display, drops any pending command and
// greets the current register once, never retried; then the link is idle and
// the wait display ends with the transfer window hidden. The caller has
// checked that the engine is idle and the line ready. GestHelloReq's result:
// 0 when the register answered.
int GreetByHand();

}  // namespace corvadet

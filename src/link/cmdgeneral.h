// The general commands: the register keyboard lock.
#pragma once

namespace corvadet {

// Queues the keyboard lock "*2;" (`lock`) or the unlock "*3;", with no answer;
// `first` starts a new run, else the next register of the caller's run.
bool CmdKeyLock(bool lock, bool first);

}  // namespace corvadet

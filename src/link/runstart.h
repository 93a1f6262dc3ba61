// How a window's action starts a run over the enabled registers when it is
// more than one builder's step (a builder that serves a window alone takes
// RegisterStep::kStartRun itself). A window never steps the registers itself:
// it hands the builders it calls to one of these, and the register list is
// reset and stepped here.
//
//   (void)SendPLUFile(first, last, count, [&] { return AskUser(...); });
#pragma once

#include <cstdint>
#include <functional>

namespace corvadet {

// A new run whose first register is made current before `queue` queues
// commands for it (several builders in a row, each serving the current
// register). When `queue` leaves nothing queued, the register the user
// selected is current again. False when no register could be served or
// nothing was queued.
bool QueueNewRun(const std::function<void()>& queue);

// The user's go-ahead for a file send over every enabled register; asked
// before any register is made current, so a No changes nothing.
using ConfirmSend = std::function<bool()>;

// The fast PLU file (records `first` to `last`, `count` of them) sent to every
// enabled register once `confirm` agrees.
bool SendPLUFile(std::int32_t first, std::int32_t last, std::int64_t count, const ConfirmSend& confirm);

// Icon `index` sent to every enabled register once `confirm` agrees.
bool SendIconFile(int index, const ConfirmSend& confirm);

}  // namespace corvadet

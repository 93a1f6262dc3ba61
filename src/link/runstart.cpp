#include "link/runstart.h"

#include "core/cassalist.h"
#include "link/cassaload.h"
#include "link/cmdsend.h"
#include "link/nextcassa.h"
#include "link/runswitch.h"

namespace corvadet {

bool QueueNewRun(const std::function<void()>& queue) {
    const int before = QueuedCommands();
    if (!GestNextCassa(true)) return false;
    queue();
    if (QueuedCommands() != before) return true;
    // A run that queued nothing never ends, and nothing else would give the
    // selected register back to the windows.
    SetCassaAttiva();
    return false;
}

namespace {

bool SendFile(const ConfirmSend& confirm, const std::function<bool()>& send) {
    if (!confirm()) return false;
    bool sent = false;
    (void)QueueNewRun([&] { sent = send(); });
    return sent;
}

}  // namespace

bool SendPLUFile(std::int32_t first, std::int32_t last, std::int64_t count, const ConfirmSend& confirm) {
    return SendFile(confirm, [&] { return CmdSendPLUFast(first, last, count); });
}

bool SendIconFile(int index, const ConfirmSend& confirm) {
    return SendFile(confirm, [&] { return CmdSendIcon(index); });
}

}  // namespace corvadet

// The one-byte control messages of the PC, each followed by the register's
// address twice on an RS-485 line. None waits for an acknowledgement.
#include <string>

#include "core/cassaconf.h"
#include "core/runstate.h"
#include "link/frames.h"
#include "core/linkrec.h"

namespace corvadet {

namespace {

// Pause after a control message, so that the register has read it before the
// next message starts.
constexpr int kControlPauseMs = 10;

std::string Addressed(char code, bool always = false) {
    std::string bytes(1, code);
    if (gLink.bRS485 || always) bytes.append(2, LineByte(kAddressBase + gLink.nCassa));
    return bytes;
}

int SendControl(std::string bytes, bool pause) {
    gLink.strTxFrame = std::move(bytes);
    const int r = SendFrame(false);
    if (pause) Delay(kControlPauseMs);
    return r;
}

}  // namespace

int SendAck() { return SendControl(Addressed(kAck), true); }

int SendNak() { return SendControl(Addressed(kNak), true); }

int SendHelloPoll() { return SendControl(Addressed(gCassaConf.gnHelloType == 1 ? kDc1 : kDle), true); }

int SendEnqAddr() { return SendControl(Addressed(kEnq, true), true); }

int SendBroadcastEnq() {
    return SendControl(std::string{kEnq, LineByte(kBroadcastAddress), LineByte(kBroadcastAddress)}, false);
}

}  // namespace corvadet

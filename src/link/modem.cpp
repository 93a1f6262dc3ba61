#include "link/modem.h"

#include "core/linkrec.h"
#include "link/port.h"

namespace corvadet {

bool ModemConnected() { return gbLinkReady && LinkPort().CDHolding(); }

bool ModemConnect() { return LinkPort().CDHolding(); }

void ModemDisconnect() {}

}  // namespace corvadet

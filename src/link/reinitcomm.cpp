// A new greeting after the communication window changed the link settings of
// its register.
#include "core/cassalist.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"
#include "link/handhello.h"
#include "link/helloerr.h"

namespace corvadet {

namespace {

constexpr std::string_view kCommForm = "K_FRMCOMM";

bool MayGreetAgain(int index) {
    if (gstrFormKey != kCommForm || index < 0 || index >= kMaxCasse) return false;
    const CassaEntry& entry = gaCasse[static_cast<std::size_t>(index)];
    if (!entry.bEnabled || entry.strComPort.empty()) return false;
    if (!IsLinkRegister(entry)) return false;
    // Not busy first: the port check may reopen the port, never under a running
    // command or a greeting.
    return !LinkBusy() && ShowHelloErr();
}

}  // namespace

void ReInitComm(int index) {
    if (!MayGreetAgain(index)) return;
    if (GreetByHand() == 0) Ui().ShowHello();
}

}  // namespace corvadet

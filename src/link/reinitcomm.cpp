// A new greeting after the communication window changed the link settings of
// its register.
#include "core/cassalist.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"
#include "link/hello.h"
#include "link/helloerr.h"

namespace corvadet {

namespace {

constexpr std::string_view kCommForm = "K_FRMCOMM";
// The wait display's time-out for the greeting (not shown).
constexpr double kGreetingWait = 5.0;

bool MayGreetAgain(int index) {
    if (gstrFormKey != kCommForm || index < 0 || index >= kMaxCasse) return false;
    const CassaEntry& entry = gaCasse[static_cast<std::size_t>(index)];
    if (!entry.bEnabled || entry.strComPort.empty()) return false;
    if (ValInt(entry.strNumero, 0, kMaxCasse - 1, -1) != gLink.nCassa) return false;
    // Idle first: the port check may reopen the port, never under a running command.
    return gLink.nState == 0 && ShowHelloErr();
}

}  // namespace

void ReInitComm(int index) {
    if (!MayGreetAgain(index)) return;
    ClearCmdQueue();
    Ui().SetShowWait(kGreetingWait);
    gLink.bCmdPending = false;
    gLink.strLastCmd.clear();
    // One try: the user is looking at the window and tries again by hand.
    const bool keptRetry = gLink.bHelloRetry;
    gLink.bHelloRetry = false;
    const int r = GestHelloReq();
    gLink.bHelloRetry = keptRetry;
    gLink.nState = 0;
    Ui().ClearShowWait(true);
    if (r == 0) Ui().ShowHello();
}

}  // namespace corvadet

#include "link/handhello.h"

#include "core/linkrec.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"
#include "link/hello.h"
#include "link/maintimer.h"

namespace corvadet {

namespace {
// The wait display's time-out for the greeting (not shown).
constexpr double kGreetingWait = 5.0;
constexpr int kBusy = -1;

bool gbHandGreeting = false;
}  // namespace

bool HandGreetingRuns() { return gbHandGreeting; }

bool LinkBusy() { return gLink.nState != 0 || TickRunning() || gbHandGreeting; }

int GreetByHand() {
    if (LinkBusy()) return kBusy;
    struct Running {
        Running() { gbHandGreeting = true; }
        ~Running() { gbHandGreeting = false; }
    } running;
    ClearCmdQueue();
    Ui().SetShowWait(kGreetingWait);
    gLink.bCmdPending = false;
    gLink.strLastCmd.clear();
    // One try: the user is looking at the window and tries again by hand.
    const bool keptRetry = gLink.bHelloRetry;
    gLink.bHelloRetry = false;
    const int result = GestHelloReq();
    gLink.bHelloRetry = keptRetry;
    gLink.nState = 0;
    Ui().ClearShowWait(true);
    return result;
}

}  // namespace corvadet

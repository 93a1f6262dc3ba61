#include "link/conntest.h"

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/maintimer.h"
#include "link/port.h"

namespace corvadet {

namespace {

bool Idle() { return gLink.nState == 0; }

bool AnyQueued() {
    for (int i = 1; i <= kCmdQueueSize; ++i)
        if (gCmdQueue[static_cast<std::size_t>(i)].nState == kCmdQueued) return true;
    return false;
}

}  // namespace

void ConnTest() {
    // Called from a window event inside a tick's wait, the test could never
    // see the engine move: the ticks wait for it to return.
    if (!Idle() || TickRunning()) return;
    const CommLinkRec kept = gLink;
    gLink.bConnTest = true;
    gLink.nRetries = 0;
    gLink.bHelloRetry = false;

    // Bounded as well: with no register to greet, or a command that could not
    // start, the engine never leaves idle.
    if (CmdQueueTarget(RegisterStep::kStartRun)) {
        const double end = LinkNow() + gsngConnTestTime;
        while (Idle() && AnyQueued() && LinkNow() < end) LetEventsRun();
        while (!Idle() && LinkNow() < end) LetEventsRun();
    }

    gLink.bConnTest = false;
    while (!Idle()) LetEventsRun();

    Ui().AddMessage(GetLangText("Msg", "conntestend"), false);
    gLink = kept;
    Ui().ClearShowWait(true);
}

}  // namespace corvadet

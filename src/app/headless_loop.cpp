/*
 * Drives the main timer without windows, from a sleeping loop or from the host's event hook.
 */
#include "app/headless_loop.h"

#include <cmath>

#include "app/startup.h"
#include "link/maintimer.h"
#include "link/port.h"
#include "platform/clock.h"

namespace corvadet {

int RunHeadlessLoop() {
    platform::Clock& clock = platform::GetClock();
    while (true) {
        const double wait = NextTickDue() - LinkNow();
        // Rounded up so the sleep does not fall short: 4.2 ms becomes 5.
        if (wait > 0.0) clock.SleepMs(static_cast<int>(std::ceil(wait * 1000.0)));
        if (MainTimerTick()) return kExitOk;
    }
}

void UseHeadlessLoop(HeadlessHost& host) {
    host.onEventLoop = RunHeadlessLoop;
    host.onProcessEvents = [] { RunDueTick(); };
}

}  // namespace corvadet

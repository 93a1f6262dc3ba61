// What the benchmarks of the program against the simulated register share: the
// CPU time of the program's own thread, and the engine run tick by tick on the
// real clock as the main window's timer runs it.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <cmath>

#include "core/linkrec.h"
#include "link/maintimer.h"
#include "link/port.h"
#include "platform/clock.h"

namespace corvadet::bench {

// This thread's CPU time (in its own code and in the kernel on its behalf: its
// system calls, the switches in and out of its waits) and how often it blocked.
struct Cpu {
    double seconds = 0;
    double waits = 0;  // voluntary context switches
};

inline Cpu ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9, static_cast<double>(u.ru_nvcsw)};
}

inline Cpu operator-(const Cpu& a, const Cpu& b) { return {a.seconds - b.seconds, a.waits - b.waits}; }

// Runs the engine's ticks as they come due until it has left the idle state
// and come back to it.
inline void RunEngineUntilIdle() {
    platform::Clock& clock = platform::GetClock();
    bool started = false;
    while (true) {
        const double wait = NextTickDue() - LinkNow();
        if (wait > 0.0) clock.SleepMs(static_cast<int>(std::ceil(wait * 1000.0)));
        MainTimerTick();
        if (gLink.nState != 0) {
            started = true;
        } else if (started) {
            return;
        }
    }
}

}  // namespace corvadet::bench

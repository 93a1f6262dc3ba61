/*
 * Supplies time from the system or an installed substitute, and turns calendar values into text.
 * GetClock chooses the source on each call, so a change through SetClock reaches callers that ask
 * again, not references already held. Elapsed time and ticks share one monotonic source; the
 * calendar does not.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace corvadet::platform {

namespace {

std::int64_t MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Clock* gInstalled = nullptr;

}  // namespace

SystemClock::SystemClock() : startNs_(MonotonicNs()) {}

double SystemClock::Now() { return static_cast<double>(MonotonicNs() - startNs_) / 1e9; }

// The cast keeps the low 32 bits, so 4294967295 is followed by 0.
std::uint32_t SystemClock::TickMs() { return static_cast<std::uint32_t>(MonotonicNs() / 1000000); }

CalendarTime SystemClock::Calendar() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Uses the same instant as the seconds, so both parts agree.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return CalendarTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                        static_cast<int>(ms)};
}

void SystemClock::SleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void FakeClock::Advance(int ms) {
    // 1500 adds 1.5 s and 1500 ticks; the calendar stays put.
    if (ms <= 0) return;
    now_ += ms / 1000.0;
    tick_ += static_cast<std::uint32_t>(ms);
}

Clock& GetClock() {
    static SystemClock system;
    return gInstalled ? *gInstalled : system;
}

void SetClock(Clock* clock) { gInstalled = clock; }

std::string FormatDate(const CalendarTime& t) {
    // Remainders bound the width: year 12024 prints as 2024.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.day % 100, t.month % 100, t.year % 10000);
    return buf;
}

std::string FormatTime(const CalendarTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

double SecondsSinceMidnight(const CalendarTime& t) {
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

}  // namespace corvadet::platform

// Every time the program measures or shows.
//
// Waits and time-outs use Now(): monotonic seconds since the program started,
// never the time of day, so nothing hangs or ends early across midnight.
// Trace lines are stamped with TickMs(); what is shown and logged uses the
// calendar. Tests inject a FakeClock and advance it by hand.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet::platform {

struct CalendarTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since the program started.
    virtual double Now() = 0;
    // Millisecond tick count (wraps at 2^32).
    virtual std::uint32_t TickMs() = 0;
    // Local date and time of day.
    virtual CalendarTime Calendar() = 0;
    // Blocks for ms milliseconds (a fake clock just advances).
    virtual void SleepMs(int ms) = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double Now() override;
    std::uint32_t TickMs() override;
    CalendarTime Calendar() override;
    void SleepMs(int ms) override;

private:
    std::int64_t startNs_;
};

class FakeClock final : public Clock {
public:
    double Now() override { return now_; }
    std::uint32_t TickMs() override { return tick_; }
    CalendarTime Calendar() override { return calendar_; }
    void SleepMs(int ms) override { Advance(ms); }

    // Moves the monotonic clock and the tick count on by ms milliseconds.
    void Advance(int ms);
    void SetCalendar(const CalendarTime& t) { calendar_ = t; }
    void SetTickMs(std::uint32_t t) { tick_ = t; }

private:
    double now_ = 0.0;
    std::uint32_t tick_ = 0;
    CalendarTime calendar_{};
};

// The clock in use (the system clock unless a test installed another).
Clock& GetClock();
// Installs `clock` (nullptr restores the system clock). The caller keeps ownership.
void SetClock(Clock* clock);

// "dd/mm/yyyy" and "hh:mm:ss" of the calendar time.
std::string FormatDate(const CalendarTime& t);
std::string FormatTime(const CalendarTime& t);
// Seconds since midnight of the calendar time (with milliseconds), for what is shown.
double SecondsSinceMidnight(const CalendarTime& t);

}  // namespace corvadet::platform

#pragma once
// Time for the timer-driven parts of the core. The programs use the system clock
// with real pauses; tests use the virtual clock, where a pause advances time and
// costs nothing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace ostil {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time in microseconds.
    virtual std::int64_t nowMicros() = 0;
    // The computer's calendar time (for the PC clock, file stamps and the log).
    virtual std::chrono::system_clock::time_point wallNow() = 0;
    // A fixed pause: blocks the caller for this long.
    virtual void sleepMs(int ms) = 0;
    // Waits until this monotonic time (for loops that run timers).
    virtual void sleepUntilMicros(std::int64_t t) = 0;
    // Lets pending window messages run (a no-op outside a window).
    virtual void processMessages() {}

    std::int64_t nowMs() { return nowMicros() / 1000; }
};

// A calendar time in local time, formatted with strftime (e.g. "%x" for the
// system's short date, "%X" for its long time).
std::string localTimeText(std::chrono::system_clock::time_point t, const char* format);
// The logs' date-time line: the short date, "-", the long time.
std::string logDateTimeText(std::chrono::system_clock::time_point t);

// Asks the kernel to end this thread's sleeps and polls on time rather than up to
// 50 us late (its default timer slack, which adds up over the thousands of short
// pauses of a transfer). The system clock's pauses ask for it themselves.
void requestPreciseWakeups();

class SystemClock : public Clock {
public:
    std::int64_t nowMicros() override;
    std::chrono::system_clock::time_point wallNow() override;
    void sleepMs(int ms) override;
    void sleepUntilMicros(std::int64_t t) override;
    void processMessages() override;
    // The window layer installs its message pump here.
    std::function<void()> messagePump;
};

class VirtualClock : public Clock {
public:
    std::int64_t nowMicros() override { return now_; }
    std::chrono::system_clock::time_point wallNow() override {
        return wallBase_ + std::chrono::microseconds(now_);
    }
    void sleepMs(int ms) override { pause(std::int64_t(ms) * 1000); }
    void sleepUntilMicros(std::int64_t t) override { pause(t - now_); }
    void advanceMicros(std::int64_t us) { if (us > 0) now_ += us; }
    void advanceMs(std::int64_t ms) { advanceMicros(ms * 1000); }
    // Test switch: every pause ends this much late, as a real sleep does.
    void setPauseOvershootMicros(std::int64_t us) { overshoot_ = us; }
    // The calendar time that corresponds to virtual time zero.
    void setWallBase(std::chrono::system_clock::time_point t) { wallBase_ = t; }

private:
    void pause(std::int64_t us) {
        if (us > 0) advanceMicros(us + overshoot_);
    }
    std::int64_t now_ = 0;
    std::int64_t overshoot_ = 0;
    std::chrono::system_clock::time_point wallBase_ =
        std::chrono::system_clock::time_point(std::chrono::seconds(1798761600));  // 2027-01-01 00:00 UTC
};

}  // namespace ostil

/*
 * Implements the system clock: monotonic microseconds from steady_clock, calendar time from
 * system_clock, and pauses that first lower the calling thread's timer slack. The local-time
 * helpers format through localtime_r and strftime. processMessages forwards to whatever message
 * pump the window layer has installed.
 */
#include "platform/clock.h"

#include <ctime>
#include <sys/prctl.h>
#include <thread>

namespace ostil {

std::string localTimeText(std::chrono::system_clock::time_point t, const char* format) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    ::localtime_r(&tt, &tm);
    char buf[128];
    // strftime returns 0 when the text would need more than 127 bytes, so the result is then
    // empty.
    size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

std::string logDateTimeText(std::chrono::system_clock::time_point t) {
    return localTimeText(t, "%x") + "-" + localTimeText(t, "%X");
}

void requestPreciseWakeups() {
    // Timer slack is set per thread, so the flag is thread_local and each thread makes the call
    // once.
    thread_local bool done = false;
    if (done) return;
    done = true;
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

std::int64_t SystemClock::nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point SystemClock::wallNow() { return std::chrono::system_clock::now(); }

void SystemClock::sleepMs(int ms) {
    requestPreciseWakeups();
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SystemClock::sleepUntilMicros(std::int64_t t) {
    requestPreciseWakeups();
    // A target already in the past gives a wait of zero or less, so the call returns at once.
    std::int64_t wait = t - nowMicros();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

void SystemClock::processMessages() {
    if (messagePump) messagePump();
}

}  // namespace ostil

#pragma once
// The system clock running slower by a whole factor, for tests over a
// pseudo-terminal: the program and the simulated device behind the terminal (its
// bridge given the same clock) run on it, so every pause and time-out on either
// side lasts that many times longer in real time, and a loaded machine that wakes
// one side late does not run out a time-out of the other that the wire would have
// kept. Nothing else changes: both sides see a steady clock. Safe to share between
// threads.
#include "platform/clock.h"

#include <cstdint>

namespace ostil {

class StretchedClock : public Clock {
public:
    explicit StretchedClock(int factor) : factor_(factor), start_(real_.nowMicros()) {}

    std::int64_t nowMicros() override { return start_ + (real_.nowMicros() - start_) / factor_; }
    std::chrono::system_clock::time_point wallNow() override { return real_.wallNow(); }
    void sleepMs(int ms) override { real_.sleepMs(ms * factor_); }
    void sleepUntilMicros(std::int64_t t) override { real_.sleepUntilMicros(start_ + (t - start_) * factor_); }

private:
    SystemClock real_;
    int factor_;
    std::int64_t start_;
};

}  // namespace ostil

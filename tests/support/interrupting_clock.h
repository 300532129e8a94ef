#pragma once
// A virtual clock that notes a signal once its time has come, as the handler would:
// a test interrupts a command at a set point of virtual time.
#include "platform/clock.h"
#include "platform/interrupt_watch.h"

#include <csignal>
#include <cstdint>

namespace ostil {

class InterruptingClock : public VirtualClock {
public:
    std::int64_t at = -1;
    int signal = SIGINT;
    void sleepMs(int ms) override {
        VirtualClock::sleepMs(ms);
        check();
    }
    void sleepUntilMicros(std::int64_t t) override {
        VirtualClock::sleepUntilMicros(t);
        check();
    }

private:
    void check() {
        if (at >= 0 && nowMicros() >= at) {
            InterruptWatch::note(signal);
            at = -1;
        }
    }
};

}  // namespace ostil

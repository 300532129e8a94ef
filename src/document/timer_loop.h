#pragma once
// Runs the door-phone document's timers without a window: the supervisor (Timer2) and the
// sequencer's wake (Timer1, bytes or a deadline). Each step waits for whichever comes
// first, as the window's event loop does: in the port's receive wait while the
// sequencer waits for a reply, else on the clock. With the virtual clock the wait
// costs nothing (tests); with the system clock it is a real wait (the command-line
// tool, benchmarks). Pauses inside a tick simply make the next tick later.
#include "document/door_phone_document.h"
#include "platform/clock.h"

#include <cstdint>
#include <functional>

namespace ostil::document {

class TimerLoop {
public:
    TimerLoop(Clock& clock, DoorPhoneDocument& window);
    ~TimerLoop();
    TimerLoop(const TimerLoop&) = delete;
    TimerLoop& operator=(const TimerLoop&) = delete;

    // Fires every timer that falls due within the next ms milliseconds.
    void runFor(std::int64_t ms);
    // Fires timers until done() holds (checked after every tick) or limitMs have
    // passed; returns done().
    bool runUntil(const std::function<bool()>& done, std::int64_t limitMs);

    int timer1Ticks = 0;
    int timer2Ticks = 0;

private:
    bool fireNext(std::int64_t endMicros);

    Clock& clock_;
    DoorPhoneDocument& window_;
    std::int64_t timer2Due_ = -1;  // -1: stopped
};

}  // namespace ostil::document

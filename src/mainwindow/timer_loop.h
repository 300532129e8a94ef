#pragma once
// Runs the main window's two timers without a window: each step waits on the clock
// for the timer that falls due next and fires it, as the window's event loop does.
// With the virtual clock the wait costs nothing (tests); with the system clock it is
// a real wait (the command-line tool, benchmarks). Pauses inside a tick simply make
// the next tick later.
#include "mainwindow/main_window.h"
#include "platform/clock.h"

#include <cstdint>
#include <functional>

namespace ostil::mainwindow {

class TimerLoop {
public:
    TimerLoop(Clock& clock, MainWindow& window);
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
    struct Due {
        std::int64_t atMicros = -1;  // -1: stopped
    };
    void bind(Due& due, form::TimerControl& timer);
    bool fireNext(std::int64_t endMicros);

    Clock& clock_;
    MainWindow& window_;
    Due timer1_;
    Due timer2_;
};

}  // namespace ostil::mainwindow

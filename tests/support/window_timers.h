#pragma once
// Runs the main window's two timers in virtual time: each step advances the
// virtual clock to the next timer that is due and fires it, as the window's event
// loop would. Pauses inside a tick advance the clock too, so a tick that sleeps
// simply makes the next one later.
#include "mainwindow/main_window.h"
#include "platform/clock.h"

#include <cstdint>
#include <functional>

namespace ostil {

class WindowTimers {
public:
    WindowTimers(VirtualClock& clock, mainwindow::MainWindow& window) : clock_(clock), window_(window) {
        bind(timer1_, window.Timer1);
        bind(timer2_, window.Timer2);
    }
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    // Fires every timer that falls due within the next ms milliseconds.
    void runFor(std::int64_t ms) {
        const std::int64_t end = clock_.nowMicros() + ms * 1000;
        while (fireNext(end)) {
        }
    }

    // Fires timers until done() holds (checked after every tick) or limitMs have
    // passed; returns done().
    bool runUntil(const std::function<bool()>& done, std::int64_t limitMs) {
        const std::int64_t end = clock_.nowMicros() + limitMs * 1000;
        while (!done())
            if (!fireNext(end)) return done();
        return true;
    }

    int timer1Ticks = 0;
    int timer2Ticks = 0;

private:
    struct Due {
        std::int64_t atMicros = -1;  // -1: stopped
    };

    void bind(Due& due, mainwindow::TimerControl& timer) {
        // Starting a timer or changing its period restarts its count.
        auto rearm = [this, &due, &timer] { due.atMicros = timer.enabled() ? clock_.nowMicros() + timer.interval() * 1000LL : -1; };
        timer.changed = rearm;
        rearm();
    }

    bool fireNext(std::int64_t endMicros) {
        Due* next = nullptr;
        bool first = true;
        for (Due* d : {&timer1_, &timer2_})
            if (d->atMicros >= 0 && (!next || d->atMicros < next->atMicros)) {
                next = d;
                first = d == &timer1_;
            }
        if (!next || next->atMicros > endMicros) {
            clock_.advanceMicros(endMicros - clock_.nowMicros());
            return false;
        }
        clock_.advanceMicros(next->atMicros - clock_.nowMicros());
        // A periodic timer is due again one period after it fired.
        mainwindow::TimerControl& timer = first ? window_.Timer1 : window_.Timer2;
        next->atMicros = clock_.nowMicros() + timer.interval() * 1000LL;
        if (first) {
            ++timer1Ticks;
            window_.Timer1Timer();
        } else {
            ++timer2Ticks;
            window_.Timer2Timer();
        }
        return true;
    }

    VirtualClock& clock_;
    mainwindow::MainWindow& window_;
    Due timer1_;
    Due timer2_;
};

}  // namespace ostil

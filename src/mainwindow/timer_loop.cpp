/*
 * Drives the main window's Timer1 and Timer2 from a Clock. Each timer's due time in microseconds
 * sits in a Due slot, which the timer's changed hook resets. fireNext sleeps to the earliest due
 * time within a limit, moves that timer one interval later, then calls its handler.
 */
#include "mainwindow/timer_loop.h"

namespace ostil::mainwindow {

TimerLoop::TimerLoop(Clock& clock, MainWindow& window) : clock_(clock), window_(window) {
    bind(timer1_, window.Timer1);
    bind(timer2_, window.Timer2);
}

// Removes the rearm lambdas, which capture this, so a later timer change cannot reach a destroyed
// loop.
TimerLoop::~TimerLoop() {
    window_.Timer1.changed = nullptr;
    window_.Timer2.changed = nullptr;
}

void TimerLoop::bind(Due& due, form::TimerControl& timer) {
    // Starting a timer or changing its period restarts its count.
    auto rearm = [this, &due, &timer] { due.atMicros = timer.enabled() ? clock_.nowMicros() + timer.interval() * 1000LL : -1; };
    timer.changed = rearm;
    rearm();
}

void TimerLoop::runFor(std::int64_t ms) {
    const std::int64_t end = clock_.nowMicros() + ms * 1000;
    while (fireNext(end)) {
    }
}

bool TimerLoop::runUntil(const std::function<bool()>& done, std::int64_t limitMs) {
    const std::int64_t end = clock_.nowMicros() + limitMs * 1000;
    while (!done())
        if (!fireNext(end)) return done();
    return true;
}

bool TimerLoop::fireNext(std::int64_t endMicros) {
    Due* next = nullptr;
    for (Due* d : {&timer1_, &timer2_})
        if (d->atMicros >= 0 && (!next || d->atMicros < next->atMicros)) next = d;
    if (!next || next->atMicros > endMicros) {
        clock_.sleepUntilMicros(endMicros);
        return false;
    }
    clock_.sleepUntilMicros(next->atMicros);
    const bool first = next == &timer1_;
    // A periodic timer is due again one period after it fired.
    form::TimerControl& timer = first ? window_.Timer1 : window_.Timer2;
    // Set before the handler runs, so a handler that restarts or re-times this timer overrides it
    // through the changed hook.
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

}  // namespace ostil::mainwindow

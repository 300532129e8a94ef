#include "document/timer_loop.h"

#include <algorithm>

namespace ostil::document {

TimerLoop::TimerLoop(Clock& clock, DoorPhoneDocument& window) : clock_(clock), window_(window) {
    // Starting the supervisor or changing its period restarts its count.
    form::TimerControl& timer2 = window.supervisorTimer();
    timer2.changed = [this, &timer2] {
        timer2Due_ = timer2.enabled() ? clock_.nowMicros() + timer2.interval() * 1000LL : -1;
    };
    timer2.changed();
}

TimerLoop::~TimerLoop() { window_.supervisorTimer().changed = nullptr; }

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
    const bool supervisorDue = timer2Due_ >= 0 && timer2Due_ <= endMicros;
    const std::int64_t limit = supervisorDue ? timer2Due_ : endMicros;
    // The sequencer's wake comes first when its bytes or its deadline come before the supervisor.
    if (window_.replyWatch().wait(clock_, limit)) {
        ++timer1Ticks;
        window_.replyWatch().fire();
        return true;
    }
    if (!supervisorDue) return false;
    clock_.sleepUntilMicros(timer2Due_);
    // A periodic timer is due again one period after it fired.
    timer2Due_ = clock_.nowMicros() + window_.supervisorTimer().interval() * 1000LL;
    ++timer2Ticks;
    window_.Timer2Timer();
    return true;
}

}  // namespace ostil::document

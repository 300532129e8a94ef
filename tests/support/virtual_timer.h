#pragma once
// One window timer of the core run in virtual time, as the window's event loop
// would run it: starting it (or changing its period) restarts its count.
#include "form/timer_control.h"
#include "platform/clock.h"

#include <cstdint>
#include <functional>

namespace ostil {

class VirtualTimer {
public:
    VirtualTimer(VirtualClock& clock, form::TimerControl& timer, std::function<void()> tick)
        : clock_(clock), timer_(timer), tick_(std::move(tick)) {
        timer_.changed = [this] { due_ = timer_.enabled() ? clock_.nowMicros() + timer_.interval() * 1000LL : -1; };
        timer_.changed();
    }
    ~VirtualTimer() { timer_.changed = nullptr; }
    VirtualTimer(const VirtualTimer&) = delete;
    VirtualTimer& operator=(const VirtualTimer&) = delete;

    // Fires the timer whenever it falls due within the next ms milliseconds.
    void runFor(std::int64_t ms) {
        const std::int64_t end = clock_.nowMicros() + ms * 1000;
        while (due_ >= 0 && due_ <= end) {
            clock_.sleepUntilMicros(due_);
            due_ += timer_.interval() * 1000LL;
            tick_();
        }
        clock_.sleepUntilMicros(end);
    }

private:
    VirtualClock& clock_;
    form::TimerControl& timer_;
    std::function<void()> tick_;
    std::int64_t due_ = -1;
};

}  // namespace ostil

#pragma once
// A part's request to run when its port has received more bytes or a deadline has
// passed: the event-driven stand-in for a timer that keeps looking at the receive
// queue. The part looks at the queue, arms the watch with the count it saw and a
// deadline (its time-out, or when its next step is due), and runs when woken.
//
// Whoever runs the part's events wakes it:
//  - the window (gui::ReceiveWatchRunner) watches the port's descriptor with a
//    socket notifier, and a timer for the deadline or the simulated bus's next byte;
//  - loops without a window (document::TimerLoop; tests in virtual time) block in
//    wait(), which waits in TFT232::WaitRxQueue.
// A watch is one-shot: fire() stops it before the handler runs, so the handler
// re-arms it or leaves it stopped, and no wake runs inside another.
//
// The port is looked up through a function each time, so a port that was closed or
// replaced in the meantime is never used stale.
#include "link/ft232.h"
#include "platform/clock.h"

#include <cstdint>
#include <functional>

namespace ostil::link {

class ReceiveWatch {
public:
    ReceiveWatch(std::function<TFT232*()> port, std::function<void()> handler)
        : port_(std::move(port)), handler_(std::move(handler)) {}
    ReceiveWatch(const ReceiveWatch&) = delete;
    ReceiveWatch& operator=(const ReceiveWatch&) = delete;

    // Wake when the port's receive queue holds more than `beyond` bytes, or at
    // deadlineMicros (the clock's monotonic time), whichever comes first.
    void arm(std::uint32_t beyond, std::int64_t deadlineMicros) { set(true, true, beyond, deadlineMicros); }
    // Wake at deadlineMicros, whatever arrives.
    void armAt(std::int64_t deadlineMicros) { set(true, false, 0, deadlineMicros); }
    void stop() { set(false, false, 0, -1); }

    bool enabled() const { return enabled_; }
    bool watchesPort() const { return watchesPort_; }
    std::uint32_t beyond() const { return beyond_; }
    std::int64_t deadlineMicros() const { return deadline_; }
    // The port the watch looks at now; null when there is none or the watch only waits for its deadline.
    TFT232* port() const { return watchesPort_ && port_ ? port_() : nullptr; }

    // True when the wake condition holds at nowMicros (looks at the receive queue).
    bool due(std::int64_t nowMicros) const;
    // The same without looking at the line: only bytes the port has taken in already
    // count (bytes still on the line show on its descriptor).
    bool dueWithoutLooking(std::int64_t nowMicros) const;
    // Blocks until the watch is due or the clock reaches limitMicros; true when due.
    // A stopped watch just waits out the limit.
    bool wait(Clock& clock, std::int64_t limitMicros) const;
    // Stops the watch and runs the handler.
    void fire();

    // The runner's hook, called after every arm and stop.
    std::function<void()> changed;

private:
    void set(bool enabled, bool watchesPort, std::uint32_t beyond, std::int64_t deadline);

    std::function<TFT232*()> port_;
    std::function<void()> handler_;
    bool enabled_ = false;
    bool watchesPort_ = false;
    std::uint32_t beyond_ = 0;
    std::int64_t deadline_ = -1;
};

}  // namespace ostil::link

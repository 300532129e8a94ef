/*
 * Holds one wake condition, a receive-queue threshold and a deadline, and tests or waits on it.
 * set stores the condition and tells the runner through changed.
 */
#include "link/receive_watch.h"

#include <algorithm>

namespace ostil::link {

void ReceiveWatch::set(bool enabled, bool watchesPort, std::uint32_t beyond, std::int64_t deadline) {
    enabled_ = enabled;
    watchesPort_ = watchesPort;
    beyond_ = beyond;
    deadline_ = deadline;
    if (changed) changed();
}

bool ReceiveWatch::due(std::int64_t nowMicros) const {
    if (!enabled_) return false;
    // The deadline is checked before the queue, so a passed deadline is due even with no port.
    if (nowMicros >= deadline_) return true;
    TFT232* p = port();
    return p && p->RxQueueCount() > beyond_;
}

bool ReceiveWatch::dueWithoutLooking(std::int64_t nowMicros) const {
    if (!enabled_) return false;
    if (nowMicros >= deadline_) return true;
    TFT232* p = port();
    return p && p->TakenInCount() > beyond_;
}

bool ReceiveWatch::wait(Clock& clock, std::int64_t limitMicros) const {
    if (!enabled_) {
        clock.sleepUntilMicros(limitMicros);
        return false;
    }
    const std::int64_t end = std::min(deadline_, limitMicros);
    if (TFT232* p = port()) {
        if (p->WaitRxQueue(beyond_, end) > beyond_) return true;
    }
    clock.sleepUntilMicros(end);
    // Reached without bytes: due only if the watch's own deadline, not the caller's earlier limit,
    // has passed.
    return clock.nowMicros() >= deadline_;
}

void ReceiveWatch::fire() {
    stop();
    if (handler_) handler_();
}

}  // namespace ostil::link

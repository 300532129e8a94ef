#pragma once
// A window timer as the core sees it: enabled or not, and its period. The window
// layer runs a real timer from this; tests call the tick handlers themselves.
#include <functional>

namespace ostil::form {

class TimerControl {
public:
    explicit TimerControl(int intervalMs, bool enabled = false) : interval_(intervalMs), enabled_(enabled) {}
    bool enabled() const { return enabled_; }
    int interval() const { return interval_; }
    void start() { set(true, interval_); }
    void stop() { set(false, interval_); }
    void setInterval(int ms) { set(enabled_, ms); }
    // The window layer's hook: called after every change.
    std::function<void()> changed;

private:
    void set(bool enabled, int interval) {
        if (enabled == enabled_ && interval == interval_) return;
        enabled_ = enabled;
        interval_ = interval;
        if (changed) changed();
    }
    int interval_;
    bool enabled_;
};

}  // namespace ostil::form

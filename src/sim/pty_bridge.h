#pragma once
// Puts a simulated device behind a pseudo-terminal, so that programs reach it through
// the real tty backend: bytes written to the terminal go to the device, the
// device's replies come out of it at the times the device schedules them.
//
// The bridge runs its own thread in real time; everything the device does happens
// on that thread while the bridge runs.
#include "platform/clock.h"
#include "sim/simulated_bus.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace ostil::sim {

class PtyBridge {
public:
    explicit PtyBridge(std::shared_ptr<SimulatedDevice> device);
    ~PtyBridge();
    PtyBridge(const PtyBridge&) = delete;
    PtyBridge& operator=(const PtyBridge&) = delete;

    // Opens the pseudo-terminal; false with a message in error() when it cannot.
    bool open();
    // The path programs open (e.g. /dev/pts/3).
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    // The OSTIL_EXTRA_DEVICES entry that lists this device: "description;serial;path".
    std::string extraDevicesEntry() const;

    // Runs the bridge on its own thread until stop() or destruction.
    void start();
    void stop();
    // One pass of the bridge at the clock's time; returns false when the terminal failed.
    bool pump(std::int64_t nowMicros);

    Clock& clock() { return clock_; }

private:
    void run();

    std::shared_ptr<SimulatedDevice> device_;
    SystemClock clock_;
    int master_ = -1;
    std::string path_;
    std::string error_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace ostil::sim

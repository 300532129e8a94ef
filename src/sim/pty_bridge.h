#pragma once
// Puts a simulated device behind a pseudo-terminal, so that programs reach it through
// the real tty backend: bytes written to the terminal go to the device, the
// device's replies come out of it at the times the device schedules them.
//
// A device pulled out hangs the terminal up (programs that hold it see their reads
// and writes fail); plugged back, it comes on a fresh terminal. With a link path
// the device keeps one name across that, as an adapter plugged back comes back as
// the same /dev/ttyUSB0: a symbolic link that names the current terminal and is
// gone while the device is out.
//
// The bridge runs its own thread, by default in real time (tests may give a slower
// clock, so that the device's own time-outs stretch with the program's); everything
// the device does happens on that thread while the bridge runs: change the device
// only while it is stopped.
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
    // The device's time comes from clock, which must outlive the bridge.
    PtyBridge(std::shared_ptr<SimulatedDevice> device, Clock& clock);
    ~PtyBridge();
    PtyBridge(const PtyBridge&) = delete;
    PtyBridge& operator=(const PtyBridge&) = delete;

    // Opens the pseudo-terminal, and names it by linkPath when one is given; false
    // with a message in error() when it cannot.
    bool open(const std::string& linkPath = {});
    // The path programs open (e.g. /dev/pts/3, or the link path).
    const std::string& path() const { return linkPath_.empty() ? path_ : linkPath_; }
    const std::string& error() const { return error_; }
    // The OSTIL_EXTRA_DEVICES entry that lists this device: "description;serial;path".
    std::string extraDevicesEntry() const;

    // Runs the bridge on its own thread until stop() or destruction; the terminal
    // follows the device's plug before start() returns.
    void start();
    void stop();
    // One pass of the bridge at the clock's time; returns false when the terminal failed.
    bool pump(std::int64_t nowMicros);

    Clock& clock() { return clock_; }

private:
    void run();
    bool openTerminal();
    void closeTerminal();
    // Hangs up or opens a terminal as the device was pulled out or plugged back.
    bool followPlug();

    std::shared_ptr<SimulatedDevice> device_;
    SystemClock systemClock_;
    Clock& clock_;
    int master_ = -1;
    std::string path_;
    std::string linkPath_;
    std::string error_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace ostil::sim

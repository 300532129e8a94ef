#pragma once
// The simulated door phone on the line a benchmark measures: the simulated bus in
// the process, or a pseudo-terminal reached through the real tty backend.
#include "platform/clock.h"
#include "platform/serial_device.h"
#include "platform/tty_bus.h"
#include "sim/pty_bridge.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_door_phone.h"

#include <memory>
#include <string>

enum class Path { InProcess, Pty };

class DoorPhoneLine {
public:
    DoorPhoneLine(Path path, std::shared_ptr<ostil::sim::SimulatedDoorPhone> phone, ostil::Clock& clock) {
        if (path == Path::Pty) {
            bridge_ = std::make_unique<ostil::sim::PtyBridge>(phone);
            if (!bridge_->open()) return;
            bridge_->start();
            bus_ = std::make_unique<ostil::TtyBus>(bridge_->extraDevicesEntry());
        } else {
            auto simulated = std::make_unique<ostil::sim::SimulatedBus>(clock);
            simulated->attach(phone);
            bus_ = std::move(simulated);
        }
    }
    ~DoorPhoneLine() { stop(); }
    DoorPhoneLine(const DoorPhoneLine&) = delete;
    DoorPhoneLine& operator=(const DoorPhoneLine&) = delete;

    // False when no pseudo-terminal could be opened; error() says why.
    bool opened() const { return bus_ != nullptr; }
    std::string error() const { return bridge_ ? bridge_->error() : std::string(); }
    ostil::DeviceBus& bus() { return *bus_; }
    // Ends the pseudo-terminal's thread, before what uses the line goes.
    void stop() {
        if (bridge_) bridge_->stop();
    }

private:
    std::unique_ptr<ostil::sim::PtyBridge> bridge_;
    std::unique_ptr<ostil::DeviceBus> bus_;
};

#pragma once
// Under --simulate the door phone powers up holding what the selected model
// leaves the factory with: the model's defaults encoded as a write would send
// them, and its default phone numbers. So a first Read all shows sane values.
//
// OSTIL_SIM_EEPROM=blank powers it up blank instead (every byte 0xFF): the fault
// of a door phone whose memory was never programmed.
#include "document/document_observer.h"
#include "platform/serial_device.h"

#include <memory>

namespace ostil::sim {
class SimulatedDoorPhone;
}

namespace ostil::document {

class DocumentCore;

// Loads the window's current values into the door phone's memory, or erases it
// under OSTIL_SIM_EEPROM=blank. The day/night flag and the reset counter are the
// device's own and stay. False (memory untouched) when a value does not encode.
bool powerUpSimulatedDoorPhone(DocumentCore& window, sim::SimulatedDoorPhone& phone);

// The simulated door phone powers up during the window's start-up, once the
// model's defaults and template are in the controls (as long as this lives).
class SimulatorPowerUp : private DocumentObserver {
public:
    SimulatorPowerUp(DocumentCore& window, sim::SimulatedDoorPhone& phone);
    ~SimulatorPowerUp() override;
    SimulatorPowerUp(const SimulatorPowerUp&) = delete;
    SimulatorPowerUp& operator=(const SimulatorPowerUp&) = delete;

private:
    void modelApplied() override;

    DocumentCore& window_;
    sim::SimulatedDoorPhone& phone_;
};

// When bus is the simulated door phone's bus of --simulate, its door phone powers
// up in the window's start-up (keep the result as long as the window); any other
// bus is left alone (nullptr).
std::unique_ptr<SimulatorPowerUp> installSimulatorPowerUp(DocumentCore& window, DeviceBus& bus);

}  // namespace ostil::document

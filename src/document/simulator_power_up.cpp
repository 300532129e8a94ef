/*
 * Fills the simulated door phone's memory from the window's current values each time the document
 * reports modelApplied, for as long as a SimulatorPowerUp is alive. The parameter block and each
 * number record are encoded through the document's codecs and then copied byte by byte from the
 * transfer images. The device's day mode and reset count are read before the block is set and
 * written back afterwards.
 */
#include "document/simulator_power_up.h"

#include "document/document_core.h"
#include "sim/simulated_door_phone_bus.h"

#include <cstdlib>
#include <cstring>

namespace ostil::document {
namespace {

bool blankEepromAsked() {
    const char* v = std::getenv("OSTIL_SIM_EEPROM");
    // Only the exact value "blank" asks for an erased memory.
    return v && std::strcmp(v, "blank") == 0;
}

}  // namespace

bool powerUpSimulatedDoorPhone(DocumentCore& w, sim::SimulatedDoorPhone& phone) {
    sim::DoorPhoneMemory& memory = phone.memory();
    if (blankEepromAsked()) {
        memory.erase();
        return true;
    }
    params::EncodeResult encoded = w.codecs().EncodeParamBlock();
    // An encoding failure returns before any change to the memory.
    if (!encoded.ok) return false;
    sim::DoorPhoneMemory::ParamBlock block = memory.params();
    const bool day = memory.dayMode();
    const int resets = memory.resetCount();
    // Image position pos goes to block index pos-1, starting at 1, so OutgoingImage[0] is never
    // copied, block bytes that receive no image byte keep the values read from the memory, and
    // each value is cut to its low byte.
    for (int pos = 1; pos < sim::DoorPhoneMemory::kParamCount; ++pos)
        block[static_cast<size_t>(pos - 1)] = static_cast<std::uint8_t>(w.transferState().OutgoingImage[static_cast<size_t>(pos)] & 0xFF);
    memory.setParams(block);
    memory.setDayMode(day);
    memory.setResetCount(resets);
    // Indexes 1 to 199 are tried and only those isNumberIndex accepts are written; record byte i
    // comes from NumberImage[i+1].
    for (int index = 1; index <= 199; ++index) {
        if (!sim::DoorPhoneMemory::isNumberIndex(index)) continue;
        w.codecs().EncodeNumberRecord(index);
        sim::DoorPhoneMemory::NumberRecord record;
        for (int i = 0; i < sim::DoorPhoneMemory::kRecordSize; ++i)
            record[static_cast<size_t>(i)] = static_cast<std::uint8_t>(w.transferState().NumberImage[static_cast<size_t>(i + 1)] & 0xFF);
        memory.setNumberRecord(index, record);
    }
    return true;
}

SimulatorPowerUp::SimulatorPowerUp(DocumentCore& window, sim::SimulatedDoorPhone& phone) : window_(window), phone_(phone) {
    // The object registers here and unregisters in the destructor, so the window must outlive it.
    window_.addObserver(*this);
}

SimulatorPowerUp::~SimulatorPowerUp() { window_.removeObserver(*this); }

void SimulatorPowerUp::modelApplied() { powerUpSimulatedDoorPhone(window_, phone_); }

std::unique_ptr<SimulatorPowerUp> installSimulatorPowerUp(DocumentCore& w, DeviceBus& bus) {
    // A bus that is not the simulated door phone's bus gives nullptr and installs nothing.
    auto* simulated = dynamic_cast<sim::SimulatedDoorPhoneBus*>(&bus);
    if (!simulated) return nullptr;
    return std::make_unique<SimulatorPowerUp>(w, simulated->phone());
}

}  // namespace ostil::document

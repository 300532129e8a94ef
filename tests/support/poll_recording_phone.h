#pragma once
// The simulated door phone, noting when each status poll arrived. Behind a
// pseudo-terminal bridge, read the times only while the line is held: the
// bridge's thread writes them.
#include "link/door_phone_protocol.h"
#include "sim/simulated_door_phone.h"

#include <cstdint>
#include <vector>

namespace ostil {

struct PollRecordingPhone : sim::SimulatedDoorPhone {
    using SimulatedDoorPhone::SimulatedDoorPhone;
    std::vector<std::int64_t> polls;
    void received(std::uint8_t byte, std::int64_t now) override {
        if (byte == link::protocol::kStatusPoll) polls.push_back(now);
        SimulatedDoorPhone::received(byte, now);
    }
};

}  // namespace ostil

#pragma once
// A virtual clock for a host that is slow between two looks at the time (a loaded
// machine): each look costs lagMicros, so a device's reply may be in before the
// program has armed its wait for it. With no lag it is the plain virtual clock.
#include "platform/clock.h"

#include <cstdint>

namespace ostil {

class SlowHostClock : public VirtualClock {
public:
    std::int64_t nowMicros() override {
        advanceMicros(lagMicros);
        return VirtualClock::nowMicros();
    }
    std::int64_t lagMicros = 0;
};

}  // namespace ostil

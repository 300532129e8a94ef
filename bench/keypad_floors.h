#pragma once
// The keypad exchanges' floors, in seconds: every byte on the wire at 2400 baud 8N1
// plus the keypad's own time (the simulator's timing profile). A read or write opens
// the cable twice (before the version query and before the block, each open with
// two pauses) and releases it twice (each close with its pause): those are part of
// what a user waits for, and are added by the "with opens" and "with pauses" figures.
#include "keypad/keypad_protocol.h"
#include "sim/simulated_keypad.h"

namespace keypad_floors {

namespace proto = ostil::keypad::protocol;

inline constexpr double kByteSeconds = 10.0 / proto::kBaudRate;
// Two opens of the cable, each with its two pauses.
inline constexpr double kCableOpensSeconds = 2 * (2 * proto::kFirstOpenPauseMs) / 1000.0;
// Two releases, each followed by the 10 ms the driver needs after a close.
inline constexpr double kReleasesSeconds = 2 * 10 / 1000.0;

// Version query: "B" out, 8 bytes back. Read: "S" "M" out, 128 back.
inline double versionAndRead(const ostil::sim::KeypadTiming& t) {
    return (1 + 8 + 2 + 128) * kByteSeconds + 2 * t.commandMicros / 1e6;
}
// Write: "D" "M", 0x55 and 127 bytes out, a "D" or "Z" back after each of the last 128.
inline double versionAndWrite(const ostil::sim::KeypadTiming& t) {
    return (1 + 8 + 2 + 128 + 128) * kByteSeconds + (t.commandMicros + 128 * t.byteStoreMicros) / 1e6;
}

}  // namespace keypad_floors

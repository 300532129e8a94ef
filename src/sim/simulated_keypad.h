#pragma once
// The simulated code keypad on the Zemi cable ("ID-Interface", serial "XONiv"):
// the device side of the keypad protocol with its own 128-byte memory.
//
//   "B"                 -> "V" version, "X" 1, "T" 0, "N" 0 (four tag/value pairs)
//   "S" "M"             -> the 128 bytes of the memory
//   "D" "M" 0x55 b1..b127
//                       -> "D" after 0x55 and after b1..b126, "Z" after b127; each
//                          byte is stored as it comes
//
// Anything else is dropped; a block write that does not start with 0x55 is
// abandoned. A command left incomplete is abandoned after kSilenceResetMicros.
//
// Timing: bytes travel at the line's baud rate (2400 baud 8N1: 10 bits, about
// 4.17 ms a byte). A reply is ready commandMicros after the last byte of its
// command, a "D" or "Z" byteStoreMicros after the byte it acknowledges. The
// modelled times (1 ms each) are our own assumption, not measured on a keypad; the
// zero profile leaves only the wire. OSTIL_SIM_TIMING chooses, as for the door phone.
#include "sim/simulated_bus.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ostil::sim {

struct KeypadFaults {
    // Answers nothing and ignores every byte.
    bool silent = false;
    // The version reply carries no "X" pair (another device on the cable).
    bool noKeypadTag = false;
    // The next replies carry one byte more than they should.
    int wrongLengthReplies = 0;
    // Answers "D" instead of "Z" after the last byte of a block write.
    bool nextPleaseInsteadOfFinished = false;
    // Answers "Z" already after this block offset (1..126) and takes no more (0 = off).
    int finishedAfterOffset = 0;
    // The cable refuses the host's writes once this many bytes have come in (0 = off).
    int refuseWritesAfterBytes = 0;
    // The cable is pulled once this many bytes have come in (0 = off).
    int pullCableAfterBytes = 0;
    // A worn memory cell: the byte written at this block offset (1..127) is stored
    // with its lowest bit flipped, and acknowledged as if it were whole (0 = off).
    int flipBitAtOffset = 0;
};

struct KeypadTiming {
    std::int64_t commandMicros = 1'000;
    std::int64_t byteStoreMicros = 1'000;

    static constexpr KeypadTiming modelled() { return {}; }
    static constexpr KeypadTiming zero() { return {0, 0}; }
    // The profile OSTIL_SIM_TIMING names.
    static KeypadTiming fromEnvironment();
};

class SimulatedKeypad : public SimulatedDevice {
public:
    static constexpr std::int64_t kSilenceResetMicros = 200'000;
    static constexpr int kMemorySize = 128;

    explicit SimulatedKeypad(KeypadTiming timing = KeypadTiming::modelled());
    const KeypadTiming& timing() const { return timing_; }

    void received(std::uint8_t byte, std::int64_t nowMicros) override;

    std::array<std::uint8_t, kMemorySize>& memory() { return memory_; }
    const std::array<std::uint8_t, kMemorySize>& memory() const { return memory_; }
    std::uint8_t versionByte() const { return version_; }
    void setVersionByte(std::uint8_t v) { version_ = v; }
    // Bytes that came in since power-up (the faults count them).
    int bytesIn() const { return bytesIn_; }
    // Block writes completed ("Z" sent).
    int blocksWritten() const { return blocksWritten_; }

    KeypadFaults faults;

private:
    enum class Parse { Idle, ReadWhat, WriteWhat, Marker, Data };
    void reply(std::vector<std::uint8_t> bytes, std::int64_t readyMicros);
    KeypadTiming timing_;
    std::array<std::uint8_t, kMemorySize> memory_{};
    std::uint8_t version_ = 102;
    Parse state_ = Parse::Idle;
    int offset_ = 0;
    std::int64_t lastByteAt_ = 0;
    int bytesIn_ = 0;
    int blocksWritten_ = 0;
};

}  // namespace ostil::sim

#pragma once
// The firmware loader of the simulated door phone. The door phone hands it "F" and
// "x" in normal mode; "x" (after "F" when the door phone's version needs it) starts
// the loader, which boots, answers "w" with "Y", then takes 10-byte packets: "O"
// after bytes 1-9, "K" after byte 10 once the packet's four words are in its flash.
// The end packet (0x55, nine 0xFF) is answered "K" and restarts the door phone in
// normal mode. A packet left incomplete while the line is quiet for
// kPacketGapResetMicros is dropped, so a host that starts the packet again is
// understood. The loader stays running until the end packet: a door phone whose
// upgrade was stopped waits in its loader, and after such a quiet time a wake byte
// where a packet would begin is answered "Y" again, so the host can start over.
//
// The flash it keeps (byte address -> byte, in the HEX file's byte order) is what
// a test compares with the file.
#include <cstdint>
#include <map>
#include <optional>

namespace ostil::sim {

// When the loader's answers are ready, after the byte they answer has arrived.
// The modelled figures are our assumptions, not measurements of the device.
struct LoaderTiming {
    std::int64_t bootMicros = 0;        // from "x" until "w" is answered
    std::int64_t byteMicros = 0;        // before "O" and "Y"
    std::int64_t flashWriteMicros = 0;  // before "K"
    static LoaderTiming modelled();
    static LoaderTiming zero() { return {}; }
};

// Faults of the loader; packets are counted from 1 in the order they are accepted.
struct LoaderFaults {
    bool silent = false;          // never answers "w": no "Y"
    int resendAtPacket = 0;       // answers "P" to this packet's tenth byte ...
    int resendTimes = 1;          // ... this many times, then takes it
    int errorAtPacket = 0;        // answers "E" to this packet's tenth byte
    int finishAtPacket = 0;       // answers "Z" to this packet's tenth byte (an early end)
    int loseReplyToByte = 0;      // the answer to this packet byte (counted from 1 over the run) is lost
};

class SimulatedLoader {
public:
    static constexpr std::int64_t kPacketGapResetMicros = 400'000;

    struct Answer {
        std::uint8_t letter;
        std::int64_t readyMicros;
    };

    // The door phone's normal mode hands it the loader's start letters; true when
    // the loader has started.
    bool request(std::uint8_t byte, bool versionNeedsUnlock, std::int64_t t);
    // A byte for the running loader; its answer, if any.
    std::optional<Answer> received(std::uint8_t byte, std::int64_t t);
    // True once the end packet has been taken: the door phone runs its firmware again.
    bool restartDue() const { return restartDue_; }
    void restarted() { running_ = false; restartDue_ = false; }
    bool running() const { return running_; }

    // Program bytes written so far, by byte address.
    const std::map<int, std::uint8_t>& flash() const { return flash_; }
    bool endPacketSeen() const { return endSeen_; }

    LoaderTiming timing = LoaderTiming::modelled();
    LoaderFaults faults;

private:
    std::optional<Answer> packetComplete(std::int64_t t);

    bool unlocked_ = false;
    bool running_ = false;
    bool ready_ = false;  // "Y" given
    bool restartDue_ = false;
    std::int64_t bootedAt_ = 0;
    std::int64_t lastByteAt_ = 0;
    std::uint8_t packet_[10]{};
    int filled_ = 0;
    int bytesReceived_ = 0;
    int accepted_ = 0;
    bool endSeen_ = false;
    std::map<int, std::uint8_t> flash_;
};

}  // namespace ostil::sim

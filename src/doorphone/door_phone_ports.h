#pragma once
// What the door-phone engine works with besides the clock and the cable: the
// records it reads and writes (the face decodes and encodes them), the
// communication log, and whom it tells how a transfer goes.
#include "link/door_phone_protocol.h"
#include "link/engine_events.h"

#include <array>
#include <cstdint>
#include <string>

namespace ostil::doorphone {

// A parameter block ready to go out (positions 1-255), or why it cannot be.
struct OutgoingBlock {
    bool ok = false;
    std::string message;  // why not, ready to show; nothing was sent
    std::array<std::uint8_t, link::protocol::kParamWriteCount> bytes{};
};

using NumberRecordBytes = std::array<std::uint8_t, link::protocol::kNumberRecordLength>;

// The records as the face holds them: what was read goes in, what is to be written comes out.
class DoorPhoneRecords {
public:
    virtual ~DoorPhoneRecords() = default;
    // The 20-byte status record.
    virtual void takeStatus(const std::string& record) = 0;
    // The 256-byte parameter block; false when it was rejected (the face has said why).
    virtual bool takeParamBlock(const std::string& block) = 0;
    // The 24-byte number record `index` (1-99, 101-199); the number as text, for the log.
    virtual std::string takeNumberRecord(int index, const std::string& record) = 0;
    virtual OutgoingBlock paramBlockToSend() = 0;
    virtual NumberRecordBytes numberRecordToSend(int index) = 0;
};

// The communication log, as the engine writes it.
class TransferLog {
public:
    virtual ~TransferLog() = default;
    virtual void line(const std::string& text) = 0;
    // Reply bytes as they came, whatever they are.
    virtual void bytes(const std::string& raw) = 0;
};

// What the clock command sends through: the engine, or a test's recorder.
class ClockSender {
public:
    virtual ~ClockSender() = default;
    // Enters transfer mode with the clock command pending and drains the receive queue.
    virtual void beginClockSetting() = 0;
    // Sends one byte, then pauses pauseMs.
    virtual void send(std::uint8_t byte, int pauseMs) = 0;
    // Leaves transfer mode (no reply is awaited).
    virtual void endClockSetting() = 0;
};

// The steps of entering and leaving transfer mode, each between the pauses the
// door phone needs: the face locks its entry, shows and hides its progress.
enum class ModeStep {
    Entering,  // commands and fields are to be locked
    Shown,     // the progress shows; `cancelShows`: a Cancel button belongs with it
    Leaving,   // commands come back; `cancelShows`: the number half of an "all" command is still to come
    Hidden,    // the progress is gone
    Left,      // transfer mode is over; the supervisor may poll again
};

class DoorPhoneEvents : public link::EngineEvents {
public:
    virtual void transferMode(ModeStep /*step*/, bool /*cancelShows*/) {}
    // No transfer runs and none is to follow: fields and value commands may come back.
    virtual void idle() {}
    // A parameter block came in whole; accepted or not, the window's values may have changed.
    virtual void paramBlockRead(bool /*accepted*/) {}
    virtual void numberRecordRead(int /*index*/) {}
    // Number record `index` is about to be sent.
    virtual void numberRecordSending(int /*index*/) {}
    // A status reply came in short: the poll is answered later or not at all.
    virtual void statusShort() {}
};

}  // namespace ostil::doorphone

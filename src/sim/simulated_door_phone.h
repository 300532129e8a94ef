#pragma once
// The simulated door phone: the device side of the door-phone wire protocol, on
// the simulated bus behind either cable kind. It holds the parameter memory, the
// number records, a running clock, the day/night mode, the reset counter and the
// firmware version, and has switches for the faults a real line shows.
//
// Commands it answers (every byte from the host, replies as raw bytes):
//   "V"                    -> 20-byte status record: pairs V S N H R M D I J G
//   "R" "P"                -> the 256 parameter bytes, position 1 first
//   "R" "T" n              -> the 24 bytes of number record n (1-99, 101-199)
//   "W" "P" b1 ... b255    -> "D" after each of b1..b254, "Z" after b255; nothing
//                             is sent before b1 arrives; position 256 keeps its value
//   "W" "T" n b1 ... b24   -> "Z" once the record is stored
//   "W" "G"                -> toggles day/night; no reply
//   "W" "C" "S" s "N" m "H" h "R" y "M" mo "D" d "W" wd "~"
//                          -> sets the clock (BCD values, weekday 0 = Sunday); no reply;
//                             an invalid value leaves the clock as it was
//   "F", "x"               -> the firmware loader (simulated_loader.h): "x", after "F"
//                             when the version needs it, starts it; every byte then
//                             goes to the loader until its end packet restarts the
//                             door phone in normal mode
//
// Anything else, an invalid number index, or a wrong letter inside the clock
// sequence makes the device drop every byte until the line has been quiet for
// kSilenceResetMicros; it answers nothing. The same silence also abandons a
// command left incomplete. Dropping until silence keeps the data bytes of a
// command it did not understand from being read as commands.
//
// Timing: bytes travel at 9600 baud 8N1 (10 bits, about 1.04 ms a byte). A reply
// is ready the timing's commandMicros after the last command byte has arrived,
// plus recordMicros to reach a number record and eepromWriteMicros for every byte
// written to the EEPROM (one per parameter byte, 24 per number record, one for a
// day/night switch); then its bytes leave back to back at the line's speed. These
// processing times are our own assumption (DoorPhoneTiming); with the modelled
// profile a status reply arrives complete about 2 ms + 21 byte times after the
// host's "V" left the PC, with the zero profile 21 byte times after.
//
// All time comes from the bus (the nowMicros it passes in); the device never
// sleeps and never reads a clock of its own.
#include "link/cable_kinds.h"
#include "platform/clock.h"
#include "sim/door_phone_clock.h"
#include "sim/door_phone_memory.h"
#include "sim/door_phone_timing.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_loader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostil::sim {

// An "E" reply in place of the normal one. at = the parameter position (1-255) or
// the number index (1-199) it answers; 0 = off. times = how often it fires before
// switching itself off; 0 or less = every time.
struct ErrorReplyFault {
    int at = 0;
    int times = 1;
};

struct DoorPhoneFaults {
    // Answers nothing and ignores every byte.
    bool silent = false;
    // The next garbleReplies replies each have their byte at index garbleAt
    // (0-based, the last byte when the reply is shorter) inverted.
    int garbleReplies = 0;
    int garbleAt = 0;
    // The next extraByteReplies replies each carry one more byte, extraByte, at the end.
    int extraByteReplies = 0;
    std::uint8_t extraByte = 0x00;
    // The extra byte arrives in one piece with the reply's last byte, as an adapter
    // hands both over in one USB packet: no host ever sees the reply without it.
    // Otherwise it follows a byte time later, and a host that looks in between sees
    // the reply alone.
    bool extraByteWithLast = false;
    // The next shortReplies replies each lose their last byte.
    int shortReplies = 0;
    // The next splitReplies replies each come in two halves, the second splitPauseMicros
    // after the first has arrived.
    int splitReplies = 0;
    std::int64_t splitPauseMicros = 0;
    ErrorReplyFault errorAtParam;   // a parameter write answers "E" at that position and stops
    ErrorReplyFault errorAtNumber;  // a read or write of that number record answers "E"
    // Slow answers: added to the ready time of every reply.
    std::int64_t extraDelayMicros = 0;
    // Counts down with every byte on the cable (bytes received, and reply bytes as
    // they are queued); the byte that brings it to 0 is the last one through: the
    // cable is pulled (setPlugged(false)) when it has crossed. Reply bytes the host
    // has not read by then go with the adapter, later ones are never sent. 0 = off.
    // setPlugged(true) plugs the cable back; the host must close and reopen its port.
    int pullCableAfterBytes = 0;
    // A worn memory cell: the first byte of the number record with this index
    // (1-199) is stored with its lowest bit flipped; acknowledged as if it were
    // whole. 0 = off.
    int flipBitOfNumber = 0;
};

class SimulatedDoorPhone : public SimulatedDevice {
public:
    enum class Mode { Normal, Loader };

    // The modelled profile's processing times.
    static constexpr std::int64_t kCommandMicros = DoorPhoneTiming::modelled().commandMicros;
    static constexpr std::int64_t kRecordMicros = DoorPhoneTiming::modelled().recordMicros;
    static constexpr std::int64_t kEepromWriteMicros = DoorPhoneTiming::modelled().eepromWriteMicros;
    static constexpr std::int64_t kSilenceResetMicros = 200'000;
    static constexpr int kStatusRecordSize = 20;
    static constexpr int kParamWriteCount = 255;

    // Starts its clock from the host's local calendar time taken from this clock
    // (the program under --simulate).
    SimulatedDoorPhone(const link::CableKind& cable, Clock& clock);
    // Starts its clock at a fixed calendar time at startMicros of the bus clock (tests).
    SimulatedDoorPhone(const link::CableKind& cable, const DeviceDateTime& start, std::int64_t startMicros = 0);

    void received(std::uint8_t byte, std::int64_t nowMicros) override;

    // The device's own processing times (modelled unless set).
    const DoorPhoneTiming& timing() const { return timing_; }
    // The loader follows the profile: without processing times it has none either.
    void setTiming(const DoorPhoneTiming& t) {
        timing_ = t;
        const bool zero = t.commandMicros == 0 && t.recordMicros == 0 && t.eepromWriteMicros == 0;
        loader_.timing = zero ? LoaderTiming::zero() : LoaderTiming::modelled();
    }
    void advanceTo(std::int64_t nowMicros) override;

    // Device state, for tests and the command-line tool.
    DoorPhoneMemory& memory() { return memory_; }
    const DoorPhoneMemory& memory() const { return memory_; }
    DoorPhoneMemory::NumberRecord numberRecord(int index) const { return memory_.numberRecord(index); }

    DoorPhoneClock& clock() { return clock_; }
    DeviceDateTime clockAt(std::int64_t nowMicros) const { return clock_.at(nowMicros); }

    bool dayMode() const { return memory_.dayMode(); }
    void setDayMode(bool day) { memory_.setDayMode(day); }
    int resetCount() const { return memory_.resetCount(); }
    void setResetCount(int count) { memory_.setResetCount(count); }

    // The version as the status record carries it: one byte, shown as its first
    // digit, a point and the rest ("2.52" is 252, "2.5" is 25).
    std::uint8_t firmwareVersionByte() const { return version_; }
    std::string firmwareVersionText() const;
    void setFirmwareVersionByte(std::uint8_t v) { version_ = v; }
    // Accepts only texts that a byte shows exactly; false leaves the version as it was.
    bool setFirmwareVersion(const std::string& text);

    Mode mode() const { return mode_; }

    DoorPhoneFaults faults;

    // The firmware loader: its flash, timing and fault switches.
    SimulatedLoader& loader() { return loader_; }
    const SimulatedLoader& loader() const { return loader_; }

protected:
    // Queues a reply ready at readyMicros, through the fault switches.
    void reply(std::vector<std::uint8_t> bytes, std::int64_t readyMicros);

private:
    enum class Parse { Idle, ReadWhat, ReadIndex, WriteWhat, WriteIndex, RecordData, ParamData, ClockLetter, ClockValue, ClockEnd, Discard };

    void parse(std::uint8_t byte, std::int64_t t);
    void statusReply(std::int64_t t);
    void clockSequenceEnded(std::int64_t t);
    void pullCable();
    // In normal mode the loader's start bytes ("F", "x") come here; in loader mode every byte does.
    void loaderRequest(std::uint8_t byte, std::int64_t t);
    void loaderReceived(std::uint8_t byte, std::int64_t t);
    static bool fires(ErrorReplyFault& f, int where);

    DoorPhoneMemory memory_;
    DoorPhoneClock clock_;
    DoorPhoneTiming timing_;
    std::uint8_t version_ = 252;
    Mode mode_ = Mode::Normal;
    SimulatedLoader loader_;

    Parse state_ = Parse::Idle;
    std::int64_t lastByteAt_ = 0;
    int index_ = 0;      // number index or parameter position being written
    int dataCount_ = 0;  // record bytes received / clock fields received
    DoorPhoneMemory::NumberRecord record_{};
    std::uint8_t clockValues_[7]{};

    bool pullPending_ = false;
    std::int64_t pullAtMicros_ = 0;
};

}  // namespace ostil::sim

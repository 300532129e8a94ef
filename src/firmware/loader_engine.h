#pragma once
// The door phone's firmware loader engine: one upgrade run against the loader. The
// start bytes, the wake phase until "Y", then every packet byte by byte, each
// answered by one letter. It runs on the clock and the cable port, owns the run's
// state and reports through LoaderEvents; the firmware window, ostilctl, the
// benchmarks and the tests are faces on it.
//
//   LoaderEngine run(port, clock, packets, needsUnlock, &events);
//   run.start();                                   // "F" (when needed) and "x"
//   while (!run.ended()) {
//       wait until a byte is readable or run.nextStepMicros() has passed;
//       run.step();
//   }
//
// A step reads what has come, answers it and writes the next byte at once, so a
// run goes at the speed of the wire and the loader. The waits keep the wall-clock
// lengths of the timer steps the loader was first driven with (loader_protocol.h):
// a wake byte every step, an answer time-out of 51 steps.
//
// Answers (everything read in one step, compared as a whole; "Z" by its first
// character): "Y" connects; "O" after bytes 1-9 and "K" after byte 10 let the next
// byte go; "P" sends the packet again from its first byte (the packet whose tenth
// byte it answers, or the current one); "E", or "O" where a packet answer was due,
// ends with LoaderError; "Z" ends successfully on the next step. The run also ends
// successfully on the step after the last packet's tenth byte went out. A "K" clears
// the time-out count; more than ten time-outs end with Timeout; a hundred wake bytes
// without "Y" end with NoConnection. A failed write is tried again every step (for
// ever, or until the cable-back limit has passed: CableLost).
//
// Events: started() at start(); progress(packets through, packet count) after every
// step; stepDone(packet) when a packet's tenth byte went out; exchanged() for every
// step that read something (the firmware log); finished() with the outcome, once.
#include "link/engine_events.h"
#include "link/loader_protocol.h"
#include "platform/clock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostil::firmware {

namespace loader = link::loader;

// The cable as the run uses it.
class LoaderPort {
public:
    virtual ~LoaderPort() = default;
    // False when the byte did not go out.
    virtual bool writeByte(std::uint8_t byte) = 0;
    // Everything waiting to be read; reopens a lost cable when nothing can be read.
    virtual std::string readWaiting() = 0;
};

// How a run begins.
enum class LoaderStart {
    Upgrade,  // "F" (when the version needs it) and "x": the door phone starts its loader
    Wake,     // no start bytes: a loader already waiting (left by an interrupted upgrade) is woken
};

enum class LoaderEnd { Running, Finished, LoaderError, NoConnection, Timeout, CableLost, Cancelled };

// The colour of the status word: what the last event was.
enum class StatusMark { Normal, WriteFailed, SentAgain, TimedOut };

// The language file's "Message" keys of the texts that tell how a run ended.
inline constexpr int kFinishedMessage = 28;
inline constexpr int kTimeoutMessage = 30;
inline constexpr int kNoReadyAnswerMessage = 38;  // followed by Message 39 on a line of its own

// What the loader engine reports: the events every engine has, and each exchange.
class LoaderEvents : public link::EngineEvents {
public:
    // A step read something: the last byte written (two hex digits) and the bytes read.
    virtual void exchanged(const std::string& /*sentHex*/, const std::string& /*reply*/) {}
};

class LoaderEngine {
public:
    LoaderEngine(LoaderPort& port, Clock& clock, std::vector<loader::Packet> packets, bool needsUnlock,
                 LoaderEvents* events = nullptr);

    // Writes fail for longer than this: the run ends with CableLost. 0 (the window's
    // way): the byte is tried again until the run is closed.
    void setCableBackLimit(std::int64_t micros) { cableBackLimit_ = micros; }

    // Upgrade: writes "F" (when needed, then a 10 ms pause) and "x". Wake: writes nothing.
    void start(LoaderStart how = LoaderStart::Upgrade);
    // One step: reads, answers, writes. Does nothing once the run has ended.
    void step();
    // Stops the run between two of its steps; the loader keeps waiting.
    void cancel();
    // When the next step is due even if nothing is read (clock micros).
    std::int64_t nextStepMicros() const { return nextStepAt_; }

    bool ended() const { return end_ != LoaderEnd::Running; }
    LoaderEnd end() const { return end_; }
    // How the run ended, as every engine tells it (kind Ok while it runs).
    link::TransferOutcome outcome() const;
    bool connected() const { return connected_; }
    StatusMark mark() const { return mark_; }
    // 1-based; past the last packet once its tenth byte went out.
    int packetIndex() const { return packetIndex_; }
    // Position in the packet of the next byte to write, 1-10.
    int byteIndex() const { return byteIndex_; }
    int packetCount() const { return static_cast<int>(packets_.size()); }
    // Packets whose tenth byte went out (and were not asked for again).
    int packetsThrough() const;
    int wakeBytes() const { return wakeTries_; }
    int timeouts() const { return timeouts_; }
    // True while writes fail (the cable is gone); since when.
    bool writeFailing() const { return writeFailing_; }
    std::int64_t writeFailingSinceMicros() const { return writeFailingSince_; }

private:
    void connectStep(const std::string& reply, std::int64_t now);
    // Handles the answer to the last byte; false when the step must end here.
    bool handleAnswer(const std::string& reply, std::int64_t now);
    void writeNextByte(std::int64_t now);
    void finish(LoaderEnd end);

    LoaderPort& port_;
    Clock& clock_;
    std::vector<loader::Packet> packets_;
    bool needsUnlock_;
    LoaderEvents* events_;
    std::int64_t cableBackLimit_ = 0;

    LoaderEnd end_ = LoaderEnd::Running;
    bool connected_ = false;
    bool readyToSend_ = false;
    bool lastWriteWasTenth_ = false;
    bool finishing_ = false;  // "Z" came: the next step ends the run
    StatusMark mark_ = StatusMark::Normal;
    int packetIndex_ = 1;
    int byteIndex_ = 1;
    int wakeTries_ = 0;
    int timeouts_ = 0;
    std::string lastSentHex_;
    std::int64_t lastWriteAt_ = 0;
    std::int64_t nextStepAt_ = 0;
    bool writeFailing_ = false;
    std::int64_t writeFailingSince_ = 0;
};

// Two upper-case hex digits.
std::string byteHex(std::uint8_t byte);

}  // namespace ostil::firmware

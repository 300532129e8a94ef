#pragma once
// The keypad engine: the cable (open, read what waits, release) and the three
// exchanges with the keypad, below any window. It runs on the clock and the port,
// wakes through its receive watch, and tells its face what happens through
// link::EngineEvents; each command ends with a link::TransferOutcome.
//
//   "VER"  "B"              -> 8 bytes: four pairs of tag and value ("V" version, "X" keypad)
//   "PC"   "S" "M"          -> the 128-byte block
//   "PZ"   "D" "M", 0x55    -> "D" after each byte; offsets 1..127 follow one per "D";
//                              "Z" after the last
//
// Each exchange runs in one "exchange window": the face's runner lets it run to its
// end (Klavin shows its modal exchange window; ostilctl and tests wait on the watch).
// The cable is released at the end of every exchange and opened again by the next.
// Time-outs keep their wall-clock length (keypad_protocol.h). The watch wakes the
// engine as soon as a byte is in or a deadline passes, so each "D" is answered at
// once and nothing runs while nothing happens.
#include "keypad/keypad_image.h"
#include "link/engine_events.h"
#include "link/ft232.h"
#include "link/receive_watch.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ostil::keypad {

class KeypadEngine;

// How a face lets one exchange run to its end.
class KeypadExchangeRunner {
public:
    virtual ~KeypadExchangeRunner() = default;
    // Wakes engine.exchangeWatch() until the exchange has ended (exchangeEnded).
    virtual void runExchange(KeypadEngine& engine) = 0;
    // The exchange has ended, from inside a wake: a modal run returns.
    virtual void exchangeEnded() {}
};

// The runner without a window: waits on the clock and the port.
class WaitingExchangeRunner : public KeypadExchangeRunner {
public:
    explicit WaitingExchangeRunner(Clock& clock) : clock_(clock) {}
    void runExchange(KeypadEngine& engine) override;
    int exchangesRun() const { return exchanges_; }

protected:
    // Between two wakes, a safe point: true stops the command (a signal, the user).
    virtual bool stopRequested() { return false; }

private:
    Clock& clock_;
    int exchanges_ = 0;
};

struct KeypadReadResult {
    link::TransferOutcome outcome;
    // The block as read; meaningful when outcome.ok().
    KeypadBlock block{};
};

class KeypadEngine {
public:
    // The exchange window's progress bar runs 0..kProgressMax.
    static constexpr int kProgressMax = 130;

    KeypadEngine(DeviceBus& bus, Clock& clock, KeypadExchangeRunner& runner, link::EngineEvents& events);
    ~KeypadEngine();
    KeypadEngine(const KeypadEngine&) = delete;
    KeypadEngine& operator=(const KeypadEngine&) = delete;

    // ---- The cable -------------------------------------------------------------------
    // pripojporty: opens the cable (a port held before is replaced), two attempts.
    void openCable();
    bool connected() const { return connected_; }
    // "ID-Interface", "------------" or empty before the first open.
    const std::string& linkText() const { return linkText_; }
    // "1.02": the version the keypad last reported; empty before.
    const std::string& versionText() const { return versionText_; }

    // ---- Commands: each runs to its end and reports finished() ----------------------------
    // Version query, then the block read. A block without the marker is a Warning.
    KeypadReadResult read();
    // Version query, then the block written byte by byte. `done` of a failed or
    // cancelled outcome counts the block bytes that reached the cable.
    link::TransferOutcome write(const KeypadBlock& block);
    // Opens the cable and queries the version (Failed: NoCable, NoAnswer, WrongDevice, CableLost).
    link::TransferOutcome queryVersion();

    // ---- The window's automatic version query ------------------------------------------
    // Start-up: a query is pending, and its time-out is told to nobody.
    void startUp();
    // A status-bar click: the cable is opened again and, when it opened, a query is pending.
    void requestVersionQuery();
    bool versionQueryPending() const { return versionQueryPending_; }
    // The main window's tick: runs the pending query, if any.
    void runPendingVersionQuery();

    // ---- For the runner ------------------------------------------------------------------
    link::ReceiveWatch& exchangeWatch() { return watch_; }
    bool exchangeRunning() const { return showing_; }
    // Ends the running exchange now, at a safe point between wakes: nothing more is
    // sent; the command ends Cancelled.
    void cancel();

    // How the last command ended.
    const link::TransferOutcome& lastOutcome() const { return outcome_; }

private:
    enum class Exchange { None, Version, Read, Write };

    // One exchange window: opens (FormShow), runs until it closes itself.
    void runExchange();
    void beginExchange();
    void tick();
    void onWake();
    void armWatch();
    void release();
    std::vector<std::uint8_t> readWaiting();
    void replyIn(std::uint32_t waiting);
    void replyToWrite();
    void sendNextBlockByte();
    void endExchange();
    bool write(std::uint8_t byte);
    bool openAttempt(int pauseMs);
    void decodeVersionReply();
    void setProgress(int position);
    // The command failed; `messageId` is told unless zero.
    void fail(link::FailReason reason, int messageId, std::string detail = {});
    // The command ends: finished() with the outcome.
    link::TransferOutcome finish();
    // The command starts: a fresh outcome, started().
    void beginCommand(int total);
    // The command cannot go on (its version query failed, or it was cancelled).
    bool stopped() const;

    DeviceBus& bus_;
    Clock& clock_;
    KeypadExchangeRunner& runner_;
    link::EngineEvents& events_;
    link::ReceiveWatch watch_{[this] { return port_.get(); }, [this] { onWake(); }};
    bool showing_ = false;  // an exchange window is up
    bool busy_ = false;     // a command runs
    int progress_ = 0;

    // Link state.
    std::unique_ptr<link::TFT232> port_;
    bool connected_ = false;
    std::string linkText_;
    bool writeOk_ = true;

    // Exchange state.
    Exchange exchange_ = Exchange::None;
    int expectedLength_ = 0;
    bool active_ = false;
    bool failed_ = false;
    bool blockDone_ = false;
    std::int64_t progressAtMicros_ = 0;    // the exchange began, or the last "D" came
    std::uint32_t seen_ = 0;               // bytes the last wake saw waiting and left there
    std::uint32_t lastWaiting_ = 0;        // bytes waiting at the last wake of a read
    std::int64_t waitingSinceMicros_ = 0;  // ... and since when that many wait
    bool quietErrors_ = false;
    bool versionQueryPending_ = false;
    bool versionBeforeWrite_ = false;
    bool notKeypad_ = false;
    bool sendNext_ = false;
    bool letMessagesRun_ = false;  // a "D" came: the window's messages run after the next byte
    int writeIndex_ = 0;
    int bytesSent_ = 0;  // block bytes of the write that reached the cable
    std::vector<std::uint8_t> reply_;
    std::string versionText_;
    KeypadBlock image_{};
    link::TransferOutcome outcome_;
};

}  // namespace ostil::keypad

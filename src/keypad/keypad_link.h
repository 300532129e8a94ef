#pragma once
// The keypad link: the cable (open, read what waits, release) and the three
// exchanges with the keypad, each run inside the modal exchange window (TForm6),
// whose timer drives it. The main window starts exchanges from its menu commands,
// its status bar and its own timer, through the entry points at the end.
//
//   "VER"  "B"              -> 8 bytes: four pairs of tag and value ("V" version, "X" keypad)
//   "PC"   "S" "M"          -> the 128-byte block
//   "PZ"   "D" "M", 0x55    -> "D" after each byte; offsets 1..127 follow one per "D";
//                              "Z" after the last
//
// The cable is released at the end of every exchange and opened again by the next.
// Time-outs keep their wall-clock length (keypad_protocol.h). The exchange window's
// timer is a receive watch: its tick runs as soon as a byte is in or a deadline
// passes, so each "D" is answered at once and no tick runs while nothing happens.
#include "form/form.h"
#include "keypad/keypad_image.h"
#include "link/ft232.h"
#include "link/receive_watch.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ostil::keypad {

// What the link needs of the keypad window.
class KeypadLinkHost {
public:
    virtual ~KeypadLinkHost() = default;
    // The block the window's controls make, for a write.
    virtual KeypadBlock encodeBlock() = 0;
    // A block read from the keypad, into the controls.
    virtual void decodeBlock(std::span<const std::uint8_t, protocol::kBlockLength> block) = 0;
    // A message box with a text of the language file's section "Message".
    virtual void showMessageText(int messageKey, const std::string& suffix = {}) = 0;
    // Read1 and Zapsat1 are disabled while an exchange window is shown.
    virtual void enableExchangeCommands(bool enable) = 0;
    // Shows the exchange window modally: it runs Timer1Timer until it closes itself.
    virtual void runExchangeWindow() = 0;
    // Runs the main window's timer handler at once (Read runs its version query so).
    virtual void runMainTimer() = 0;
    // The exchange window has closed: the main window's timer runs again.
    virtual void exchangeWindowClosed() = 0;
    // Lets pending window messages run.
    virtual void processMessages() = 0;
};

enum class KeypadCommand { None, Version, Read, Write };

// How the user's last Read or Write ended.
enum class ExchangeEnd {
    NotRun,         // refused before the block exchange began (no cable, no keypad)
    Done,           // the block was read, or written to its last byte and acknowledged
    Failed,         // nothing of the block was read or written
    WriteCutShort,  // a write stopped after some bytes: the keypad may hold part of the block
};

class KeypadLink {
public:
    static constexpr int kProgressMax = 130;

    KeypadLink(DeviceBus& bus, Clock& clock, KeypadLinkHost& host);
    ~KeypadLink();
    KeypadLink(const KeypadLink&) = delete;
    KeypadLink& operator=(const KeypadLink&) = delete;

    // The exchange window (TForm6): Label1 and ProgressBar1.
    form::Form& exchangeForm() { return form_; }
    // What wakes its Timer1Timer; the window layer runs it while the window is shown.
    link::ReceiveWatch& exchangeWatch() { return watch_; }
    bool exchangeWindowShowing() const { return showing_; }

    // ---- The cable -------------------------------------------------------------------
    // pripojporty: opens the cable (a port held before is replaced), two attempts.
    void pripojporty();
    bool connected() const { return connected_; }
    // "ID-Interface", "------------" or empty before the first open.
    const std::string& linkText() const { return linkText_; }
    // "1.02": the version the keypad last reported; empty before.
    const std::string& versionText() const { return versionText_; }

    // ---- The exchange window ------------------------------------------------------------
    void FormShow();
    void Timer1Timer();

    // ---- Entry points of the main window ------------------------------------------------
    // Start-up: the first query is pending and fails without a message.
    void startUp();
    void Read1Click();
    void Zapsat1Click();
    void StatusBar1Click();
    // The main window's timer, after its status-bar work: runs a pending version query.
    void mainTimerTick();
    bool versionQueryPending() const { return versionQueryPending_; }

    // The outcome of the last exchange, for the command-line tool and tests.
    bool exchangeFailed() const { return failed_; }
    bool notKeypad() const { return notKeypad_; }
    ExchangeEnd lastEnd() const { return lastEnd_; }

private:
    void tick();
    void release();
    std::vector<std::uint8_t> ctiport();
    void Recived(std::uint32_t waiting);
    void replyToWrite();
    void sendNextBlockByte();
    void closeWindow();
    void FormClose();
    bool write(std::uint8_t byte);
    bool openAttempt(int pauseMs);
    void decodeVersionReply();
    void showExchange();
    void progressBy(int steps);
    // Arms the watch for the next tick: at once, on the next byte, or at the deadline.
    void armWatch();
    void setProgress(int position);

    DeviceBus& bus_;
    Clock& clock_;
    KeypadLinkHost& host_;
    form::Form form_{"TForm6"};
    link::ReceiveWatch watch_{[this] { return port_.get(); }, [this] { Timer1Timer(); }};
    bool showing_ = false;

    // Link state.
    std::unique_ptr<link::TFT232> port_;
    bool connected_ = false;
    std::string linkText_;
    bool writeOk_ = true;

    // Exchange state.
    KeypadCommand command_ = KeypadCommand::None;
    int expectedLength_ = 0;
    bool active_ = false;
    bool failed_ = false;
    bool blockDone_ = false;
    ExchangeEnd lastEnd_ = ExchangeEnd::NotRun;
    std::int64_t progressAtMicros_ = 0;  // the exchange began, or the last "D" came
    std::uint32_t lastWaiting_ = 0;      // bytes waiting at the last tick of a read
    std::int64_t waitingSinceMicros_ = 0;  // ... and since when that many wait
    bool quietErrors_ = false;
    bool versionQueryPending_ = false;
    bool versionBeforeWrite_ = false;
    bool notKeypad_ = false;
    bool sendNext_ = false;
    int writeIndex_ = 0;
    std::vector<std::uint8_t> reply_;
    std::string versionText_;
    KeypadBlock image_{};
};

}  // namespace ostil::keypad

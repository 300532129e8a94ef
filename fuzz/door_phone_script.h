#pragma once
// A door phone that answers from a script, for the sequencer harness, and one that
// writes such a script down from the simulated door phone, for its seeds.
//
// Script: for every byte the window sends, one entry: a two-byte length (high
// byte first) and that many reply bytes. Length 0xFFFF pulls the cable out, or
// plugs it back in. When the script is used up the door phone answers nothing.
#include "link/cable_kinds.h"
#include "mainwindow/main_window.h"
#include "document/timer_loop.h"
#include "sim/simulated_door_phone.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace ostil::fuzz {

constexpr std::uint16_t kPullOrPlug = 0xFFFF;
// Reply bytes are ready this long after the byte they answer.
constexpr std::int64_t kReplyDelayMicros = 2000;

class ScriptedDoorPhone : public sim::SimulatedDevice {
public:
    ScriptedDoorPhone() : SimulatedDevice(link::kVrdkCable.description, link::kVrdkCable.serialNumber) {}
    // Answers from now on from `script`, which must outlive the play; the cable is plugged in.
    void play(std::string_view script) {
        script_ = script;
        if (!plugged()) setPlugged(true);
    }
    void received(std::uint8_t, std::int64_t nowMicros) override {
        if (script_.size() < 2) {
            script_ = {};
            return;
        }
        const auto length = static_cast<std::uint16_t>(static_cast<std::uint8_t>(script_[0]) << 8 | static_cast<std::uint8_t>(script_[1]));
        script_.remove_prefix(2);
        if (length == kPullOrPlug) {
            setPlugged(!plugged());
            return;
        }
        const std::string_view reply = script_.substr(0, length);
        script_.remove_prefix(reply.size());
        for (char c : reply) send(static_cast<std::uint8_t>(c), nowMicros + kReplyDelayMicros);
    }

private:
    std::string_view script_;
};

// Passes every byte to the simulated door phone and its replies back, and keeps
// the script of what it answered.
class RecordingDoorPhone : public sim::SimulatedDevice {
public:
    explicit RecordingDoorPhone(std::shared_ptr<sim::SimulatedDoorPhone> phone)
        : SimulatedDevice(link::kVrdkCable.description, link::kVrdkCable.serialNumber), phone_(std::move(phone)) {}
    void received(std::uint8_t byte, std::int64_t nowMicros) override {
        phone_->received(byte, nowMicros);
        std::string reply;
        for (std::uint8_t b; phone_->take(std::numeric_limits<std::int64_t>::max(), b);) reply.push_back(static_cast<char>(b));
        script_.push_back(static_cast<char>(reply.size() >> 8));
        script_.push_back(static_cast<char>(reply.size() & 0xFF));
        script_ += reply;
        for (char c : reply) send(static_cast<std::uint8_t>(c), nowMicros + kReplyDelayMicros);
    }
    const std::string& script() const { return script_; }
    void clearScript() { script_.clear(); }

private:
    std::shared_ptr<sim::SimulatedDoorPhone> phone_;
    std::string script_;
};

// The commands a script answers, by number (taken modulo kCommandCount).
constexpr int kCommandCount = 8;
inline void runCommand(mainwindow::MainWindow& w, document::TimerLoop& loop, int command) {
    using document::TransferCommand;
    switch (command % kCommandCount) {
        case 0: w.startTransfer(TransferCommand::ReadParameters); break;
        case 1: w.startTransfer(TransferCommand::ReadNumbers); break;
        case 2: w.startTransfer(TransferCommand::ReadAll); break;
        case 3: w.startTransfer(TransferCommand::WriteParameters); break;
        case 4: w.startTransfer(TransferCommand::WriteNumbers); break;
        case 5: w.startTransfer(TransferCommand::WriteAll); break;
        case 6: w.switchDayNight(); break;
        default: w.form().userClick("Button1"); break;  // set the clock
    }
}


// Whether the command has ended, the second half of "Read all" and "Write all" too.
inline bool commandDone(mainwindow::MainWindow& w) {
    return !w.doorPhone().inTransferMode() && !w.doorPhone().numberHalfPending();
}

// Runs a command to its end; false when it did not end within an hour of its time.
inline bool runToEnd(mainwindow::MainWindow& w, document::TimerLoop& loop, int command) {
    runCommand(w, loop, command);
    return loop.runUntil([&] { return commandDone(w); }, 60 * 60 * 1000);
}

}  // namespace ostil::fuzz

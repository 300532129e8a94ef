#pragma once
// A session on the door phone's line, for the commands that talk to it: the
// door-phone document on the environment's bus, its timers run by a TimerLoop in the
// environment's time; a transfer's result is the door-phone engine's outcome.
#include "cli/cli_environment.h"
#include "cli/cli_commands.h"
#include "cli/cli_session.h"
#include "document/timer_loop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ostil::cli {

// Polls leave once a second: this leaves room for three.
constexpr std::int64_t kAnswerLimitMs = 3'500;
// Only a guard: the core's own time-outs end a dead transfer within seconds, and a
// complete Write all takes well under a minute.
constexpr std::int64_t kTransferLimitMs = 10 * 60 * 1000;

class DeviceSession : private document::DocumentObserver {
public:
    // Starts the document as OstilSet starts (Config.ini, language, model, the
    // cable); nothing is sent until the timers run.
    DeviceSession(const Invocation& inv, Streams& io);
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    Session& session() { return session_; }
    document::DoorPhoneDocument& document() { return session_.document(); }

    // The window's start-up on the line, without its idle waits: a status poll at
    // once (the window waits two seconds for its first), the supervisor's handling
    // of the reply as in its next tick (the log lines, the signalling list of the
    // door phone's firmware), and the reply to the poll that tick sends. The decoded
    // status is then in document().transferState(). False after telling the user.
    bool awaitStartUp();
    // Runs the timers until the door phone has answered the next status poll; the
    // decoded status is then in document().transferState(). False after telling the user.
    bool awaitStatus();
    // A status poll at once and its answer, for a command that needs nothing more of
    // the start-up; the decoded status is then in document().transferState(). False,
    // telling nothing, when no answer came.
    bool awaitFirstStatus();
    // Tells the user that no door phone answers, and what to check.
    void tellNoAnswer();

    enum class Outcome {
        Done,
        Declined,    // the user said no to the window's question; nothing was sent
        NotStarted,  // the command did not start (disabled for the model, link closed)
        Failed,      // the engine ended it Failed (what the window showed is in transferMessages)
        Stuck,       // still running at kTransferLimitMs
        Interrupted, // SIGINT or SIGTERM: stopped at the next safe point
    };
    // Clicks a transfer command ("Readall1", "Writeall1") and runs the timers until
    // it and its follow-up are over; shows the progress on a terminal. What the
    // core shows meanwhile is not printed but kept for the command's one line.
    Outcome runTransfer(const std::string& menuItem);
    // The messages the core showed in the last transfer ("" for none).
    const std::string& transferMessages() const { return transferMessages_; }
    // What a stopped transfer got through ("Read all: cancelled (5.8 s) - ...").
    const std::string& cancelNote() const { return cancelNote_; }

    // The cable the selected model uses, as detection names it.
    std::string cableName();
    DeviceBus& bus() { return *bus_; }

private:
    void statusReceived() override;
    void transferCancelled(const std::string& note) override { cancelNote_ = note; }
    void transferEnded(const link::TransferOutcome& outcome) override { outcome_ = outcome; }

    Outcome transfer(const std::string& menuItem);
    // Takes the model's cable for this process; false after telling the user when
    // another process holds it (quiet: without telling).
    bool claimCable(bool quiet = false);
    // The supervisor ticks now instead of at its next period.
    void superviseNow();
    bool awaitAnswer(const std::function<bool()>& answered);

    Streams& io_;
    std::unique_ptr<DeviceBus> bus_;
    Session session_;
    std::unique_ptr<document::TimerLoop> timers_;
    int statusReplies_ = 0;
    // How the last transfer ended; empty while none has.
    std::optional<link::TransferOutcome> outcome_;
    std::string transferMessages_;
    std::string cancelNote_;
};

}  // namespace ostil::cli

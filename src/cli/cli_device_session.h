#pragma once
// A session on the door phone's line, for the commands that talk to it: the
// headless window on the environment's bus, its timers run by a TimerLoop in the
// environment's time, and the rule that tells whether a transfer succeeded.
//
// The rule: a transfer succeeded when
//   - the core showed no message from the click until the transfer and its
//     follow-up were over (the core reports every failure it detects, a time-out,
//     an "E" reply, a rejected block, used-up retries, with a message, and shows
//     nothing else while a transfer runs), and
//   - every record the command moves went through the codecs: for Read all the
//     block was decoded and all 198 number records; for Write all all 198 number
//     records were encoded after the block went out. This catches a transfer that
//     ended early without a message.
// After the first failure the follow-up half (the phone numbers of Read all or
// Write all) is not started: the command has failed already, and a script gets
// its answer in seconds instead of after a second failing transfer.
#include "cli/cli.h"
#include "cli/cli_commands.h"
#include "cli/cli_session.h"
#include "mainwindow/timer_loop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace ostil::cli {

// Polls leave once a second: this leaves room for three.
constexpr std::int64_t kAnswerLimitMs = 3'500;
// Only a guard: the core's own time-outs end a dead transfer within seconds, and a
// complete Write all takes well under a minute.
constexpr std::int64_t kTransferLimitMs = 10 * 60 * 1000;

class DeviceSession : private mainwindow::MainWindowObserver {
public:
    // Starts the window as OstilSet starts (Config.ini, language, model, the
    // cable); nothing is sent until the timers run.
    DeviceSession(const Invocation& inv, Streams& io);
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    Session& session() { return session_; }
    mainwindow::MainWindow& window() { return session_.window(); }

    // The window's start-up on the line, without its idle waits: a status poll at
    // once (the window waits two seconds for its first), the supervisor's handling
    // of the reply as in its next tick (the log lines, the signalling list of the
    // door phone's firmware), and the reply to the poll that tick sends. The decoded
    // status is then in window().transferState(). False after telling the user.
    bool awaitStartUp();
    // Runs the timers until the door phone has answered the next status poll; the
    // decoded status is then in window().transferState(). False after telling the user.
    bool awaitStatus();
    // A status poll at once and its answer, for a command that needs nothing more of
    // the start-up; the decoded status is then in window().transferState(). False,
    // telling nothing, when no answer came.
    bool awaitFirstStatus();
    // Tells the user that no door phone answers, and what to check.
    void tellNoAnswer();

    enum class Outcome {
        Done,
        Declined,    // the user said no to the window's question; nothing was sent
        NotStarted,  // the command did not start (disabled for the model, link closed)
        Failed,      // the core showed a message, or records are missing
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

private:
    void statusReceived() override;
    void paramBlockDecoded() override;
    void numberRecordDecoded(int index) override;
    void numberRecordEncoded(int index) override;
    void transferCancelled(const std::string& note) override { cancelNote_ = note; }

    bool complete(const std::string& menuItem) const;
    Outcome transfer(const std::string& menuItem);
    // The supervisor ticks now instead of at its next period.
    void superviseNow();
    bool awaitAnswer(const std::function<bool()>& answered);

    Streams& io_;
    std::unique_ptr<DeviceBus> bus_;
    Session session_;
    std::unique_ptr<mainwindow::TimerLoop> timers_;
    // What went through the codecs.
    int statusReplies_ = 0;
    int blocksDecoded_ = 0;
    std::set<int> numbersDecoded_;
    std::set<int> numbersEncoded_;
    std::string transferMessages_;
    std::string cancelNote_;
};

}  // namespace ostil::cli

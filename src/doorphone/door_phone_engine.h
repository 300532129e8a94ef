#pragma once
// The door phone's transfer engine: the status poll, the six transfer commands,
// the day/night switch and the clock bytes, with their time-outs, retries,
// cancel and transfer mode, on the clock and the cable alone.
//
// The engine never looks at the receive queue on a fixed tick: after each step it
// arms its reply watch for the bytes that complete the awaited reply, with the
// reply's time-out as the deadline, and runs again the moment either comes.
// Time-outs keep their wall-clock lengths. The bytes of a command or record are
// paced from the first byte's start (absolute deadlines), so a sleep that
// overshoots does not delay the bytes after it.
//
// What it reads and writes goes through DoorPhoneRecords; how a transfer goes is
// told through DoorPhoneEvents, ending with a TransferOutcome:
//   Ok         the command went through (Read all / Write all: both halves);
//   Warning    it went through, but the block read was rejected (Rejected,
//              message 49): the face holds the model's defaults instead;
//   Failed     NoAnswer (message 9), RetriesUsedUp (8), Refused ("E", 53) or
//              Rejected (the block did not encode: nothing was sent; detail says why);
//   Cancelled  stopped at a safe point.
// wentThrough() says what reached the door phone or the window before the end. A
// failure is told before transfer mode is left (its message shows over the
// transfer); success and cancel after.
#include "doorphone/door_phone_ports.h"
#include "doorphone/pending_command.h"
#include "doorphone/transfer_command.h"
#include "link/link_state.h"
#include "link/receive_watch.h"
#include "platform/clock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ostil::doorphone {

// What a transfer got through before it ended.
struct WentThrough {
    bool params = false;  // the parameter block was read, or written whole
    // The block read did not decode (the face fell back to the model's defaults):
    // the command goes on, and ends as a Warning.
    bool blockRejected = false;
    int paramBytes = 0;   // parameter bytes the door phone took
    int numbers = 0;      // number records read or stored
};

class DoorPhoneEngine : public ClockSender {
public:
    DoorPhoneEngine(Clock& clock, link::TLinkState& link, DoorPhoneRecords& records, TransferLog& log,
                    DoorPhoneEvents& events);
    DoorPhoneEngine(const DoorPhoneEngine&) = delete;
    DoorPhoneEngine& operator=(const DoorPhoneEngine&) = delete;

    // Other records in place of the face's (tests); nullptr puts the face's back.
    void useRecords(DoorPhoneRecords* records) { records_ = records ? records : &ownRecords_; }

    // ---- Commands ------------------------------------------------------------------
    // Starts a transfer when the cable is connected and no transfer runs; true when
    // it has started. A parameter write whose block does not encode ends at once,
    // Failed/Rejected, with nothing sent. Read all and Write all leave their number
    // half to startNumberHalf.
    bool start(TransferCommand command);
    // The number half of Read all or Write all, once the parameter half has ended:
    // started, and true, when one is due.
    bool startNumberHalf();
    bool readAllPending() const { return readAllPending_; }
    bool writeAllPending() const { return writeAllPending_; }
    bool numberHalfPending() const { return readAllPending_ || writeAllPending_; }
    // Forgets a number half still to come.
    void dropNumberHalf();
    // The day/night switch; `toDay` is the mode asked for (it goes to the log).
    void switchDayNight(bool toDay);
    // The clock command: transfer mode, the clock bytes awaited as "CAS"; the bytes
    // go out with send, and endClockSetting leaves transfer mode.
    void beginClockSetting() override;
    void endClockSetting() override { leaveTransferMode(); }
    // Writes one byte to the cable (the result in lastWriteOk), then pauses; within a
    // paced run the pause ends pauseMs after the previous byte's deadline.
    void send(std::uint8_t byte, int pauseMs) override;

    // ---- The status poll -------------------------------------------------------------
    // Arms the wait for the 20-byte status record and sends "V".
    void pollStatus();
    // Whether the supervisor polls: off while a transfer runs or another window
    // drives the program, on once the cable is open.
    bool pollEnabled() const { return pollEnabled_; }
    void setPollEnabled(bool enabled) { pollEnabled_ = enabled; }

    // ---- Running ------------------------------------------------------------------------
    // The engine's wake: it runs when the port has received the bytes it waits for,
    // or at its deadline (see link::ReceiveWatch).
    link::ReceiveWatch& replyWatch() { return watch_; }
    // One step: collects replies, paces records, times out. The watch's handler.
    void tick();

    // The Cancel button: a read or write of parameters or phone numbers ends at its
    // next safe point, never inside a command or record: once the reply to what
    // went out is in, or kCancelReplyWaitMs after the cancel at the latest. Between
    // the two halves of Read all or Write all, the second is not started. The
    // day/night switch and the clock command run to their end.
    void cancel();

    // ---- What the transfer is at -----------------------------------------------------
    bool inTransferMode() const { return transferMode_; }
    PendingCommand pendingCommand() const { return pending_; }
    // The command whose transfer runs (Read all for both halves); empty between commands.
    std::optional<TransferCommand> command() const { return command_; }
    const WentThrough& wentThrough() const { return done_; }
    bool lastWriteOk() const { return lastWriteOk_; }
    // The number record in transfer (1-99, 101-199).
    int numberIndex() const { return numberIndex_; }
    // The next parameter position to write (1-255; 256 when all went out).
    int paramIndex() const { return paramIndex_; }
    // Retries of the current number record after an "E".
    int retryCount() const { return retryCount_; }

private:
    // Paces the bytes sent while it lives from the first one's start.
    class PacedRun {
    public:
        explicit PacedRun(DoorPhoneEngine& e);
        ~PacedRun();
        PacedRun(const PacedRun&) = delete;
        PacedRun& operator=(const PacedRun&) = delete;

    private:
        DoorPhoneEngine& e_;
    };

    void dispatchReply(std::uint32_t n);
    // Reads every waiting byte; reopens the cable when the port is closed or bytes are left over.
    std::string flushReceiveQueue();
    void enterTransferMode();
    void leaveTransferMode();
    void tellIdleWhenIdle();

    void startParamRead();
    void startNumberRead();
    bool startParamWrite();  // false when the block does not encode
    void startNumberWrite();

    void wakeNow();
    void waitForReply();
    std::string takeReplyTail();
    void openTransfer(PendingCommand command);
    void restartReplyWait();
    std::int64_t replyWaitMs() const;
    void handleTimeout();
    void onStatusReply(std::uint32_t n);
    void onParamBlockReply(std::uint32_t n);
    void onNumberRecordReply(std::uint32_t n);
    void onParamWriteReply(std::uint32_t n);
    void onNumberWriteReply();
    void finishTransfer(bool succeeded = true);
    void fail(link::FailReason reason, int messageId, const std::string& detail = {});
    link::TransferOutcome outcome(link::OutcomeKind kind) const;
    bool cancelDue() const;
    void endCancelled();

    bool readRecordStep();   // true when the read is complete
    bool writeRecordStep();  // true when the write is complete
    void writeNumberRecord();
    void requestNumberRecord();
    void paramByteStep();
    // The log line of a "D" and the window's messages, once the byte it allowed is out.
    void tellNextPlease();
    void sendNumberRecord();

    void setProgress(int position);
    void showNumberProgress();

    Clock& clock_;
    link::TLinkState& link_;
    DoorPhoneRecords& ownRecords_;
    DoorPhoneRecords* records_;
    TransferLog& log_;
    DoorPhoneEvents& events_;
    link::ReceiveWatch watch_{[this] { return link_.Port.get(); }, [this] { tick(); }};

    bool pollEnabled_ = false;
    bool transferMode_ = false;
    bool inTick_ = false;
    // The receive-queue count the last tick looked at; 0 once the queue is flushed.
    std::uint32_t seen_ = 0;
    // The bytes of the last reply taken from the queue.
    std::string received_;
    bool pacedRun_ = false;
    std::int64_t pacedUntil_ = 0;       // where the current paced byte's pause ends
    std::int64_t paramPauseUntil_ = 0;  // the earliest the next parameter byte may go
    int progress_ = 1;

    PendingCommand pending_ = PendingCommand::None;
    bool awaitingReply_ = false;
    int retryCount_ = 0;
    int numberIndex_ = 0;
    int paramIndex_ = 0;
    bool readRecordDue_ = false;
    bool writeRecordDue_ = false;
    bool writeParamDue_ = false;
    bool nextPleaseToTell_ = false;  // a "D" came: logged, and messages run, once the next byte is out
    bool lastWriteOk_ = false;
    OutgoingBlock block_;
    std::string sentValuesText_;
    bool readAllPending_ = false;
    bool writeAllPending_ = false;
    std::optional<TransferCommand> command_;
    std::int64_t transferStartMs_ = 0;
    WentThrough done_;
    bool cancelRequested_ = false;
    std::int64_t cancelByMs_ = 0;
    // When the current step began or the last reply arrived (clock ms); the time-out counts from here.
    std::int64_t replyWaitStartMs_ = 0;
};

}  // namespace ostil::doorphone

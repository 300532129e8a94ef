#pragma once
// The door-phone transfers of the main window: the commands that start them, the
// sequencer tick that collects replies and paces multi-record transfers, reply
// dispatch, time-outs and retries, and transfer mode.
//
// The sequencer never looks at the receive queue on a fixed tick: after each step it
// arms its wake (Timer1, a link::ReceiveWatch) for the bytes that complete the
// awaited reply, with the reply's time-out as the deadline, and runs again the moment
// either comes. Time-outs are measured on the window's clock, so they keep their
// wall-clock lengths. The bytes of a command or record are paced from the first
// byte's start (absolute deadlines), so a sleep that overshoots does not delay the
// bytes after it.
#include "form/user_interface.h"
#include "lang/door_phone_texts.h"
#include "mainwindow/pending_command.h"
#include "mainwindow/transfer_commands.h"
#include "mainwindow/transfer_entry_lock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ostil::mainwindow {

class LinkSupervisor;
class MainWindow;
class MainWindowObservers;
using form::MessageIcon;

class TransferSequencer {
public:
    // The supervisor's status poll is held off while a transfer runs.
    // What the transfers take in and send out, and how they end, goes to observers.
    TransferSequencer(MainWindow& window, LinkSupervisor& supervisor, const MainWindowObservers& observers)
        : w_(window), supervisor_(supervisor), observers_(observers) {}
    TransferSequencer(const TransferSequencer&) = delete;
    TransferSequencer& operator=(const TransferSequencer&) = delete;

    // ---- Commands ------------------------------------------------------------------
    // Starts a transfer when the cable is connected and no transfer runs. True when
    // it has started (a parameter write: not declined at the button-count question,
    // its block encoded). Read all and Write all leave their number half to
    // startNumberHalf.
    bool start(TransferCommand command);
    // The number half of Read all or Write all, once the parameter half has ended:
    // started, and true, when one is due.
    bool startNumberHalf();
    // Read all or Write all whose number half is still to come.
    bool readAllPending() const { return readAllPending_; }
    bool writeAllPending() const { return writeAllPending_; }
    bool numberHalfPending() const { return readAllPending_ || writeAllPending_; }
    // Forgets a number half still to come (its caller saw the parameter half fail).
    void dropNumberHalf();
    // The day/night switch, shared by both mode pictures.
    void switchDayNight();
    // The clock command: transfer mode, the clock bytes awaited as "CAS"; the bytes
    // go out with send, and endClockSetting leaves transfer mode (nothing is awaited).
    void beginClockSetting();
    void endClockSetting() { LeaveTransferMode(); }

    // ---- Ticks and plumbing ----------------------------------------------------------
    // The sequencer tick: Timer1's wake, when reply bytes came or a deadline passed.
    void Timer1Timer();
    // The supervisor's status poll: arms the wait for the 20-byte status record and sends "V".
    void sendStatusPoll();
    // Writes one byte to the cable (the result in lastWriteOk), then pauses; within a
    // PacedRun the pause ends pauseMs after the previous byte's deadline.
    void send(std::uint8_t byte, int pauseMs);
    bool inTransferMode() const { return transferMode_; }

    // ---- Stopping a transfer -------------------------------------------------------------
    // The Cancel button (or Esc): a read or write of parameters or phone numbers ends
    // at its next safe point, never inside a command or record: once the reply to what
    // went out is in, or kCancelReplyWaitMs after the cancel at the latest. What was
    // read stays in the window; the status bar (and, for a write, a message) says what
    // went through. Between the two halves of Read all or Write all, the second is not
    // started. The day/night switch and the clock command are one command each and
    // run to their end.
    void cancelTransfer();

    // ---- What the transfer is at ----------------------------------------------------
    PendingCommand pendingCommand() const { return pending_; }
    // Whether the last byte written reached the cable.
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
        explicit PacedRun(TransferSequencer& s);
        ~PacedRun();
        PacedRun(const PacedRun&) = delete;
        PacedRun& operator=(const PacedRun&) = delete;

    private:
        TransferSequencer& s_;
    };

    // Handles n bytes waiting in the receive queue, by the pending command.
    void DispatchReply(std::uint32_t n);
    // Reads every waiting byte; reopens the cable when the port is closed or
    // bytes are left over.
    std::string FlushReceiveQueue();
    void EnterTransferMode();
    void LeaveTransferMode();
    // The fields and value commands come back once no transfer runs and no number
    // half of Read all / Write all is still to come.
    void releaseEntryWhenIdle();

    // What each command sends once the opening they share (start) has passed.
    void startParamRead();
    void startNumberRead();
    bool startParamWrite();  // false when the block does not encode
    void startNumberWrite();
    // The question before a parameter write, when the button count shows: false
    // when the user declines it.
    bool confirmButtonCount();

    // A tick as soon as the window's events allow (after the command that started it).
    void wakeNow();
    // Arms Timer1 for the rest of the awaited reply, or its time-out.
    void waitForReply();
    // The bytes that follow within kErrorTailMicros (empty when none do).
    std::string takeReplyTail();
    // The opening every transfer command shares: progress at its start, transfer
    // mode, the command pending and its reply awaited from now.
    void openTransfer(PendingCommand command);
    void restartReplyWait();
    std::int64_t replyWaitMs() const;
    void handleTimeout();
    // One handler per reply kind; n bytes are waiting.
    void onStatusReply(std::uint32_t n);
    void onParamBlockReply(std::uint32_t n);
    void onNumberRecordReply(std::uint32_t n);
    void onParamWriteReply(std::uint32_t n);
    void onNumberWriteReply();
    std::string errorReplyMessage() const;
    // Ends a transfer: the short pause, then transfer mode is left; a transfer
    // that succeeded says so with its duration (transferSucceeded).
    void finishTransfer(bool succeeded = true);
    void reportDone();
    // How long the running command has taken so far ("12.3 s").
    std::string durationText() const;
    void failTransfer(const std::string& message, MessageIcon icon = MessageIcon::Information);
    // The cancel may act now: no reply is on its way, or it has waited long enough.
    bool cancelDue() const;
    void endCancelled();
    void reportCancelled();
    // The caption of the running command's menu item, without its mnemonic.
    std::string commandCaption() const;
    bool writing() const;
    // What went through so far ("parameters read, phone numbers read: 37 of 198"); empty for nothing.
    std::string doneSoFar() const;
    // Message 9 of a time-out, with what went through and what to do next.
    std::string notConnectedMessage() const;
    std::string ownText(lang::doorphone::TransferText text, const std::string& insert = {}) const;
    // The Cancel button shows while a command it can stop runs.
    void showCancelButton(bool visible);

    bool readRecordStep();   // true when the read is complete
    bool writeRecordStep();  // true when the write is complete
    void writeNumberRecord();
    // "R" "T" NumberIndex, paced, the receive queue flushed first.
    void requestNumberRecord();
    void paramByteStep();
    // Encodes and sends the number record NumberIndex after "W" "T" NumberIndex.
    void sendNumberRecord();

    void log(const std::string& line);
    void logBytes(const std::string& bytes);
    void setProgress(int position);
    void stepProgress(int by);
    int progress() const;
    // Progress of a number transfer: index x 4 / 3, rounded.
    void showNumberProgress();
    void focusStatusBar();
    void letMessagesRun();

    MainWindow& w_;
    LinkSupervisor& supervisor_;
    const MainWindowObservers& observers_;
    bool transferMode_ = false;
    TransferEntryLock entryLock_;
    bool inTick_ = false;
    // The receive-queue count the last tick looked at; 0 once the queue is flushed.
    std::uint32_t seen_ = 0;
    bool pacedRun_ = false;
    std::int64_t pacedUntil_ = 0;       // where the current paced byte's pause ends
    std::int64_t paramPauseUntil_ = 0;  // the earliest the next parameter byte may go

    PendingCommand pending_ = PendingCommand::None;
    bool awaitingReply_ = false;
    int retryCount_ = 0;
    int numberIndex_ = 0;
    int paramIndex_ = 0;
    bool readRecordDue_ = false;
    bool writeRecordDue_ = false;
    bool writeParamDue_ = false;
    bool lastWriteOk_ = false;
    std::string sentValuesText_;
    // The number half of Read all / Write all is still to come.
    bool readAllPending_ = false;
    bool writeAllPending_ = false;
    // The command whose transfer runs (Read all for both halves) and when it began.
    std::optional<TransferCommand> transferCommand_;
    std::int64_t transferStartMs_ = 0;
    // What went through in the command running: its parameter half, the number
    // records read or stored, the parameter bytes the door phone took.
    bool paramsDone_ = false;
    int numbersDone_ = 0;
    int paramBytesTaken_ = 0;
    // A cancel waits for the reply in flight until this moment (clock ms) at most.
    bool cancelRequested_ = false;
    std::int64_t cancelByMs_ = 0;
    // When the current step began or the last reply arrived (clock ms); the
    // time-out counts from here.
    std::int64_t replyWaitStartMs_ = 0;
};

}  // namespace ostil::mainwindow

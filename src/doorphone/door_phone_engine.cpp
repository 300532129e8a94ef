#include "doorphone/door_phone_engine.h"

#include "link/door_phone_protocol.h"

#include <algorithm>

namespace ostil::doorphone {

namespace protocol = link::protocol;
using link::FailReason;
using link::OutcomeKind;

namespace {

// Sets a flag for the length of a scope.
class Busy {
public:
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
};

constexpr int kProgressMax = 255;
// "Error in data reading - EEPROM", which the face showed when the block came in.
constexpr int kBlockRejectedMessage = 49;

}  // namespace

DoorPhoneEngine::DoorPhoneEngine(Clock& clock, link::TLinkState& link, DoorPhoneRecords& records, TransferLog& log,
                                 DoorPhoneEvents& events)
    : clock_(clock), link_(link), ownRecords_(records), records_(&records), log_(log), events_(events) {}

// ---- Commands ----------------------------------------------------------------------

bool DoorPhoneEngine::start(TransferCommand command) {
    if (transferMode_ || !link_.Connected) return false;
    clock_.processMessages();
    switch (command) {
        case TransferCommand::ReadParameters: startParamRead(); return true;
        case TransferCommand::ReadNumbers: startNumberRead(); return true;
        case TransferCommand::ReadAll:
            startParamRead();
            readAllPending_ = true;
            command_ = command;
            return true;
        case TransferCommand::WriteParameters: return startParamWrite();
        case TransferCommand::WriteNumbers: startNumberWrite(); return true;
        case TransferCommand::WriteAll:
            if (!startParamWrite()) return false;
            writeAllPending_ = true;
            command_ = command;
            return true;
    }
    return false;
}

bool DoorPhoneEngine::startNumberHalf() {
    // The half runs as the number half of its "all" command until it has started.
    if (readAllPending_) {
        start(TransferCommand::ReadNumbers);
        readAllPending_ = false;
        tellIdleWhenIdle();
        return true;
    }
    if (writeAllPending_) {
        start(TransferCommand::WriteNumbers);
        writeAllPending_ = false;
        tellIdleWhenIdle();
        return true;
    }
    return false;
}

void DoorPhoneEngine::dropNumberHalf() {
    readAllPending_ = false;
    writeAllPending_ = false;
    tellIdleWhenIdle();
}

void DoorPhoneEngine::tellIdleWhenIdle() {
    if (!transferMode_ && !numberHalfPending()) events_.idle();
}

void DoorPhoneEngine::startParamRead() {
    openTransfer(PendingCommand::ParamRead);
    log_.line(">>> Read parameters <<<");
    log_.line("R+P");
    received_ = flushReceiveQueue();
    PacedRun paced(*this);
    send(protocol::kRead, protocol::kBytePauseMs);
    send(protocol::kParams, protocol::kBytePauseMs);
}

void DoorPhoneEngine::startNumberRead() {
    log_.line(">>> Read buttons memory <<<");
    openTransfer(PendingCommand::NumberRead);
    numberIndex_ = protocol::kFirstNumberIndex;
    requestNumberRecord();
    log_.line("R+T+" + std::to_string(numberIndex_));
}

void DoorPhoneEngine::requestNumberRecord() {
    received_ = flushReceiveQueue();
    PacedRun paced(*this);
    send(protocol::kRead, protocol::kBytePauseMs);
    send(protocol::kNumberRecord, protocol::kBytePauseMs);
    send(static_cast<std::uint8_t>(numberIndex_), protocol::kBytePauseMs);
}

bool DoorPhoneEngine::startParamWrite() {
    // The block is built before anything goes out: a field that cannot be
    // converted stops the write with nothing sent.
    block_ = records_->paramBlockToSend();
    if (!block_.ok) {
        link::TransferOutcome refused;
        refused.kind = OutcomeKind::Failed;
        refused.reason = FailReason::Rejected;
        refused.detail = block_.message;
        events_.finished(refused);
        return false;
    }
    openTransfer(PendingCommand::ParamWrite);
    sentValuesText_.clear();
    paramIndex_ = 0;
    writeParamDue_ = true;
    log_.line(">>> Write parameters <<<");
    log_.line("W+P");
    received_ = flushReceiveQueue();
    {
        PacedRun paced(*this);
        send(protocol::kWrite, protocol::kBytePauseMs);
        send(protocol::kParams, protocol::kBytePauseMs);
    }
    retryCount_ = 0;
    setProgress(1);
    return true;
}

void DoorPhoneEngine::startNumberWrite() {
    log_.line(">>> Write buttons memory <<<");
    openTransfer(PendingCommand::NumberWrite);
    numberIndex_ = protocol::kFirstNumberIndex;
    writeNumberRecord();
}

void DoorPhoneEngine::switchDayNight(bool toDay) {
    if (!link_.Connected || transferMode_) return;
    setProgress(250);
    enterTransferMode();
    clock_.processMessages();
    received_ = flushReceiveQueue();
    {
        PacedRun paced(*this);
        send(protocol::kWrite, protocol::kDayNightFirstPauseMs);
        send(protocol::kDayNight, protocol::kDayNightSecondPauseMs);
    }
    leaveTransferMode();
    log_.line(">>> Day-Night <<<");
    log_.line(toDay ? "Day" : "Night");
}

void DoorPhoneEngine::beginClockSetting() {
    enterTransferMode();
    awaitingReply_ = true;
    pending_ = PendingCommand::ClockSet;
    received_ = flushReceiveQueue();
}

// ---- Small helpers ---------------------------------------------------------------------

void DoorPhoneEngine::openTransfer(PendingCommand command) {
    // The number half of Read all / Write all continues the transfer the parameter half began.
    const bool continuesAll = (command == PendingCommand::NumberRead && readAllPending_) ||
                              (command == PendingCommand::NumberWrite && writeAllPending_);
    if (!continuesAll) {
        transferStartMs_ = clock_.nowMs();
        command_ = command == PendingCommand::ParamRead    ? TransferCommand::ReadParameters
                   : command == PendingCommand::NumberRead ? TransferCommand::ReadNumbers
                   : command == PendingCommand::ParamWrite ? TransferCommand::WriteParameters
                                                           : TransferCommand::WriteNumbers;
        done_ = {};
        cancelRequested_ = false;
        events_.started();
    }
    setProgress(1);
    enterTransferMode();
    readRecordDue_ = false;
    writeParamDue_ = false;
    writeRecordDue_ = false;
    pending_ = command;
    restartReplyWait();
    awaitingReply_ = true;
}

void DoorPhoneEngine::restartReplyWait() { replyWaitStartMs_ = clock_.nowMs(); }

std::int64_t DoorPhoneEngine::replyWaitMs() const { return clock_.nowMs() - replyWaitStartMs_; }

void DoorPhoneEngine::send(std::uint8_t byte, int pauseMs) {
    const std::int64_t start = pacedRun_ ? pacedUntil_ : clock_.nowMicros();
    lastWriteOk_ = link_.Port && link_.Port->WriteByte(byte);
    if (pauseMs <= 0) return;
    if (!pacedRun_) {
        clock_.sleepMs(pauseMs);
        return;
    }
    pacedUntil_ = start + pauseMs * 1000LL;
    clock_.sleepUntilMicros(pacedUntil_);
}

DoorPhoneEngine::PacedRun::PacedRun(DoorPhoneEngine& e) : e_(e) {
    e_.pacedRun_ = true;
    e_.pacedUntil_ = e_.clock_.nowMicros();
}

DoorPhoneEngine::PacedRun::~PacedRun() { e_.pacedRun_ = false; }

void DoorPhoneEngine::wakeNow() { watch_.armAt(clock_.nowMicros()); }

void DoorPhoneEngine::waitForReply() {
    // The last moment the reply may still come: an unanswered status poll is left to
    // the supervisor's next poll, any other reply times out.
    const bool status = pending_ == PendingCommand::Status;
    const int limitMs = status ? protocol::kSupervisorPeriodMs : protocol::kReplyTimeoutMs;
    std::int64_t deadline = (replyWaitStartMs_ + limitMs + 1) * 1000;
    if (cancelRequested_) deadline = std::min(deadline, cancelByMs_ * 1000);
    // A record that is only recognised complete is awaited whole; a reply followed
    // byte by byte (the progress of a block read) or by its first letter wakes the
    // engine at each byte.
    std::uint32_t beyond = seen_;
    if (status) beyond = std::max<std::uint32_t>(beyond, protocol::kStatusRecordLength - 1);
    if (pending_ == PendingCommand::NumberRead) beyond = std::max<std::uint32_t>(beyond, protocol::kNumberRecordLength - 1);
    watch_.arm(beyond, deadline);
}

std::string DoorPhoneEngine::takeReplyTail() {
    link::TFT232* port = link_.Port.get();
    if (!port || port->WaitRxQueue(0, clock_.nowMicros() + protocol::kErrorTailMicros) == 0) return {};
    return flushReceiveQueue();
}

void DoorPhoneEngine::setProgress(int position) {
    progress_ = position;
    events_.progress(position, kProgressMax);
}

void DoorPhoneEngine::showNumberProgress() { setProgress((numberIndex_ * 4 + 1) / 3); }

// ---- Port plumbing ---------------------------------------------------------------------

std::string DoorPhoneEngine::flushReceiveQueue() {
    std::string bytes;
    seen_ = 0;
    if (link_.Port) {
        std::uint32_t n = link_.Port->RxQueueCount();
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint8_t b = 0;
            if (!link_.Port->ReadByte(b)) break;
            bytes.push_back(static_cast<char>(b));
        }
    }
    // The last status reply closed the port; bytes left over mean the line is in
    // a state worth reopening.
    if (!link_.Port || !link_.Port->isOpen() || link_.Port->RxQueueCount() > 0) link_.ConnectLink();
    return bytes;
}

void DoorPhoneEngine::enterTransferMode() {
    pollEnabled_ = false;
    watch_.stop();
    transferMode_ = true;
    events_.transferMode(ModeStep::Entering, false);
    clock_.sleepMs(protocol::kTransferModeFirstPauseMs);
    events_.transferMode(ModeStep::Shown, command_.has_value());
    clock_.processMessages();
    clock_.sleepMs(protocol::kTransferModeSecondPauseMs);
    wakeNow();
}

void DoorPhoneEngine::leaveTransferMode() {
    pollEnabled_ = true;
    events_.transferMode(ModeStep::Leaving, command_ && numberHalfPending());
    clock_.sleepMs(protocol::kTransferModeFirstPauseMs);
    progress_ = 1;
    events_.transferMode(ModeStep::Hidden, false);
    clock_.sleepMs(protocol::kTransferModeSecondPauseMs);
    watch_.stop();
    events_.transferMode(ModeStep::Left, false);
    // Only now may a new command start: the pauses above may let the window run.
    transferMode_ = false;
    tellIdleWhenIdle();
}

void DoorPhoneEngine::pollStatus() {
    awaitingReply_ = true;
    pending_ = PendingCommand::Status;
    received_ = flushReceiveQueue();
    send(protocol::kStatusPoll, 0);
    restartReplyWait();
    // Nothing went out (the cable is gone), so nothing can come back.
    if (lastWriteOk_) waitForReply();
    else watch_.stop();
}

link::TransferOutcome DoorPhoneEngine::outcome(OutcomeKind kind) const {
    link::TransferOutcome o;
    o.kind = kind;
    o.elapsedMs = clock_.nowMs() - transferStartMs_;
    o.done = done_.numbers;
    o.total = protocol::kLastNumberIndex - 1;
    return o;
}

void DoorPhoneEngine::finishTransfer(bool succeeded) {
    // A cancel that comes as the last reply of the whole command is in leaves it done;
    // after the parameter half of an "all" command, the numbers are not started.
    const bool followUp = readAllPending_ || writeAllPending_;
    const bool cancelled = cancelRequested_ && (followUp || !succeeded);
    if (cancelled) {
        readAllPending_ = false;
        writeAllPending_ = false;
    }
    clock_.sleepMs(protocol::kTransferEndPauseMs);
    leaveTransferMode();
    if (cancelled) events_.finished(outcome(OutcomeKind::Cancelled));
    // The parameter half of an "all" command is not the end yet.
    else if (succeeded && !numberHalfPending() && command_) {
        link::TransferOutcome ended = outcome(done_.blockRejected ? OutcomeKind::Warning : OutcomeKind::Ok);
        if (done_.blockRejected) {
            ended.reason = FailReason::Rejected;
            ended.messageId = kBlockRejectedMessage;
        }
        events_.finished(ended);
    }
    if (!numberHalfPending()) {
        command_.reset();
        cancelRequested_ = false;
    }
}

void DoorPhoneEngine::fail(FailReason reason, int messageId, const std::string& detail) {
    // The failure says how it ended; a cancel asked for meanwhile adds nothing.
    cancelRequested_ = false;
    link::TransferOutcome failed = outcome(OutcomeKind::Failed);
    failed.reason = reason;
    failed.messageId = messageId;
    failed.detail = detail;
    events_.finished(failed);
    finishTransfer(false);
}

// ---- Cancel ----------------------------------------------------------------------------

void DoorPhoneEngine::cancel() {
    if (!command_) return;  // nothing that a cancel stops is running
    if (!transferMode_) {
        // Between the halves of Read all / Write all: the second does not start.
        if (!numberHalfPending()) return;
        readAllPending_ = false;
        writeAllPending_ = false;
        tellIdleWhenIdle();
        events_.finished(outcome(OutcomeKind::Cancelled));
        command_.reset();
        return;
    }
    if (cancelRequested_) return;
    cancelRequested_ = true;
    cancelByMs_ = clock_.nowMs() + protocol::kCancelReplyWaitMs;
    // The next tick ends it, or re-arms the wait for the reply in flight with the
    // cancel's limit.
    if (!inTick_) wakeNow();
}

bool DoorPhoneEngine::cancelDue() const {
    // Between records or bytes nothing is on its way.
    if (readRecordDue_ || writeRecordDue_ || writeParamDue_) return true;
    return clock_.nowMs() >= cancelByMs_ || replyWaitMs() > protocol::kReplyTimeoutMs;
}

void DoorPhoneEngine::endCancelled() {
    awaitingReply_ = false;
    readRecordDue_ = false;
    writeRecordDue_ = false;
    writeParamDue_ = false;
    // A reply still on its way is dropped by the flush that starts the next command.
    finishTransfer(false);
}

// ---- The tick --------------------------------------------------------------------------

void DoorPhoneEngine::tick() {
    if (inTick_) return;  // a tick never runs inside another
    Busy busy(inTick_);

    watch_.stop();
    if (!link_.Port) return;  // no port was ever opened
    if (!link_.Connected) {
        link_.Port->Close();
        return;
    }

    std::uint32_t n = link_.Port->RxQueueCount();
    seen_ = n;  // a flush in the dispatcher or a step clears it
    if (n > 0) dispatchReply(n);

    // Whichever way this tick ends, a "D" it took in is logged before anything else.
    struct TellNextPlease {
        DoorPhoneEngine& e;
        ~TellNextPlease() { e.tellNextPlease(); }
    } tellAtTheEnd{*this};

    if (cancelRequested_ && transferMode_ && awaitingReply_ && cancelDue()) {
        tellNextPlease();
        endCancelled();
        return;
    }

    // Nothing awaited: the engine rests until a poll or a command starts it.
    if (!awaitingReply_) return;
    // An unanswered status poll is simply re-sent by the next supervisor tick.
    if (pending_ == PendingCommand::Status && replyWaitMs() > protocol::kSupervisorPeriodMs) return;

    if (readRecordDue_ && readRecordStep()) return;
    if (writeRecordDue_ && writeRecordStep()) return;

    if (replyWaitMs() > protocol::kReplyTimeoutMs) {
        handleTimeout();
        return;
    }
    if (writeParamDue_) paramByteStep();
    tellNextPlease();
    // Bytes that came during this tick's pauses wake the next one at once.
    waitForReply();
}

void DoorPhoneEngine::tellNextPlease() {
    if (!nextPleaseToTell_) return;
    nextPleaseToTell_ = false;
    log_.line("D");
    clock_.processMessages();
}

bool DoorPhoneEngine::readRecordStep() {
    numberIndex_ += 1;
    if (numberIndex_ == protocol::kSkippedNumberIndex) numberIndex_ += 1;
    if (numberIndex_ > protocol::kLastNumberIndex) {
        awaitingReply_ = false;
        readRecordDue_ = false;
        finishTransfer();
        return true;
    }
    showNumberProgress();
    clock_.processMessages();
    requestNumberRecord();
    readRecordDue_ = false;
    log_.line("R+T+" + std::to_string(numberIndex_));
    return false;
}

// "W" "T" n and the record, logged; then on to the next number index.
void DoorPhoneEngine::writeNumberRecord() {
    received_ = flushReceiveQueue();
    PacedRun paced(*this);
    send(protocol::kWrite, protocol::kBytePauseMs);
    send(protocol::kNumberRecord, protocol::kBytePauseMs);
    send(static_cast<std::uint8_t>(numberIndex_), protocol::kBytePauseMs);
    log_.line("W+T+" + std::to_string(numberIndex_));
    sendNumberRecord();
    numberIndex_ += 1;
    log_.line(sentValuesText_);
}

bool DoorPhoneEngine::writeRecordStep() {
    writeRecordDue_ = false;
    showNumberProgress();
    clock_.processMessages();
    writeNumberRecord();
    if (numberIndex_ == protocol::kSkippedNumberIndex) numberIndex_ += 1;
    if (numberIndex_ > protocol::kLastNumberIndex) {
        // The last record's "Z" is not awaited; the next flush drops it.
        awaitingReply_ = false;
        writeRecordDue_ = false;
        finishTransfer();
        return true;
    }
    return false;
}

void DoorPhoneEngine::sendNumberRecord() {
    const NumberRecordBytes record = records_->numberRecordToSend(numberIndex_);
    events_.numberRecordSending(numberIndex_);
    sentValuesText_.clear();
    for (std::uint8_t b : record) {
        send(b, protocol::kBytePauseMs);
        sentValuesText_ += "-" + std::to_string(b);
    }
}

void DoorPhoneEngine::paramByteStep() {
    // The block was encoded when the command started; position 1 goes out on the
    // first tick without waiting for a reply, every further one after a "D".
    if (paramIndex_ == 0) paramIndex_ = 1;
    if (paramIndex_ <= protocol::kParamWriteCount) {
        const std::uint8_t b = block_.bytes[static_cast<std::size_t>(paramIndex_ - 1)];
        // The pause after a parameter byte runs while its "D" is on its way: the next
        // byte goes when both are over, without a sleep of its own after the reply.
        clock_.sleepUntilMicros(paramPauseUntil_);
        paramPauseUntil_ = clock_.nowMicros() + protocol::kBytePauseMs * 1000LL;
        send(b, 0);
        const bool password = paramIndex_ >= protocol::kPasswordFirst && paramIndex_ <= protocol::kPasswordLast;
        sentValuesText_ += password ? std::string("-*") : "-" + std::to_string(b);
        paramIndex_ += 1;
    }
    writeParamDue_ = false;
}

void DoorPhoneEngine::handleTimeout() {
    const bool numberTransfer = pending_ == PendingCommand::NumberRead || pending_ == PendingCommand::NumberWrite;
    if (numberTransfer && !received_.empty() && received_[0] == protocol::kError) {
        retryCount_ += 1;
        if (retryCount_ > protocol::kMaxNumberRetries) {
            awaitingReply_ = false;
            writeParamDue_ = false;
            writeRecordDue_ = false;
            fail(FailReason::RetriesUsedUp, 8);
            return;
        }
        // The record step runs again for the same record. After record 99 the
        // index has already jumped to 101, so going back one lands on 99, never 100.
        numberIndex_ -= 1;
        if (numberIndex_ == protocol::kSkippedNumberIndex) numberIndex_ -= 1;
        awaitingReply_ = true;
        if (pending_ == PendingCommand::NumberRead) readRecordDue_ = true;
        else writeRecordDue_ = true;
        restartReplyWait();
        wakeNow();
        return;
    }
    awaitingReply_ = false;
    writeParamDue_ = false;
    writeRecordDue_ = false;
    readRecordDue_ = false;
    writeAllPending_ = false;
    readAllPending_ = false;
    fail(FailReason::NoAnswer, 9);
}

// ---- Reply dispatch --------------------------------------------------------------------

void DoorPhoneEngine::dispatchReply(std::uint32_t n) {
    switch (pending_) {
        case PendingCommand::Status: onStatusReply(n); return;
        case PendingCommand::ParamRead: onParamBlockReply(n); return;
        case PendingCommand::NumberRead: onNumberRecordReply(n); return;
        case PendingCommand::ParamWrite: onParamWriteReply(n); return;
        case PendingCommand::NumberWrite: onNumberWriteReply(); return;
        case PendingCommand::ClockSet:
        case PendingCommand::None: return;  // nothing is taken
    }
}

void DoorPhoneEngine::onStatusReply(std::uint32_t n) {
    if (n == static_cast<std::uint32_t>(protocol::kStatusRecordLength)) {
        received_ = flushReceiveQueue();
        awaitingReply_ = false;
        records_->takeStatus(received_);
        events_.statusReceived();
        if (link_.Port) link_.Port->Close();
        pollEnabled_ = true;
    } else {
        events_.statusShort();
    }
}

void DoorPhoneEngine::onParamBlockReply(std::uint32_t n) {
    if (n == static_cast<std::uint32_t>(protocol::kParamBlockLength)) {
        received_ = flushReceiveQueue();
        awaitingReply_ = false;
        watch_.stop();
        setProgress(250);
        clock_.processMessages();
        done_.params = records_->takeParamBlock(received_);
        done_.blockRejected = !done_.params;
        events_.paramBlockRead(done_.params);
        setProgress(255);
        clock_.processMessages();
        finishTransfer();
    } else {
        // The bar follows the bytes in so far, short of the decoding's 250.
        setProgress(std::max(progress_, static_cast<int>(std::min<std::uint32_t>(n, 249))));
        clock_.processMessages();
    }
}

void DoorPhoneEngine::onNumberRecordReply(std::uint32_t n) {
    if (n != static_cast<std::uint32_t>(protocol::kNumberRecordLength)) return;
    received_ = flushReceiveQueue();
    restartReplyWait();
    received_ = records_->takeNumberRecord(numberIndex_, received_);
    done_.numbers += 1;
    events_.numberRecordRead(numberIndex_);
    readRecordDue_ = true;
    log_.bytes(received_);
}

void DoorPhoneEngine::onParamWriteReply(std::uint32_t n) {
    if (n != 1) return;
    restartReplyWait();
    received_ = flushReceiveQueue();
    if (received_ == std::string(1, protocol::kNextPlease)) {
        done_.paramBytes += 1;
        setProgress(progress_ + 1);
        writeParamDue_ = true;
        // Its log line and the window's messages wait until the next byte is out.
        nextPleaseToTell_ = true;
    } else if (received_ == std::string(1, protocol::kError)) {
        flushReceiveQueue();
        awaitingReply_ = false;
        writeParamDue_ = false;
        // The door phone refused the block: Write all must not go on to the numbers.
        writeAllPending_ = false;
        fail(FailReason::Refused, 53, "  ...E");
    } else if (received_ == std::string(1, protocol::kFinished)) {
        done_.paramBytes = protocol::kParamWriteCount;
        done_.params = true;
        setProgress(255);
        clock_.processMessages();
        log_.line("Z");
        log_.line(sentValuesText_);
        flushReceiveQueue();
        awaitingReply_ = false;
        writeParamDue_ = false;
        finishTransfer();
    } else {
        log_.bytes(received_);
    }
}

void DoorPhoneEngine::onNumberWriteReply() {
    restartReplyWait();
    received_ = flushReceiveQueue();
    // The engine wakes at a reply's first byte: bytes right behind an "E" belong
    // to the same reply, and make it a garbled one that is sent again.
    if (received_ == std::string(1, protocol::kError)) received_ += takeReplyTail();
    if (received_ == std::string(1, protocol::kFinished)) {
        done_.numbers += 1;
        writeRecordDue_ = true;
        log_.line("Z");
    } else if (received_ == std::string(1, protocol::kError)) {
        flushReceiveQueue();
        awaitingReply_ = false;
        writeRecordDue_ = false;
        fail(FailReason::Refused, 53, "  ...E");
    } else {
        log_.bytes(received_);
    }
}

}  // namespace ostil::doorphone

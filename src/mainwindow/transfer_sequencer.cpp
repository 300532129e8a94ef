#include "mainwindow/transfer_sequencer.h"

#include "lang/door_phone_texts.h"
#include "link/door_phone_protocol.h"
#include "mainwindow/link_supervisor.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_observer.h"
#include "params/door_phone_controls.h"

#include <algorithm>

namespace ostil::mainwindow {

namespace protocol = link::protocol;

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

}  // namespace

// ---- Commands ----------------------------------------------------------------------

bool TransferSequencer::start(TransferCommand command) {
    // The opening every command shares: nothing while a transfer runs or without a
    // connected cable (a parameter write then restarts the supervisor), the
    // button-count question before a parameter write, the status bar focused.
    const bool writesParams = command == TransferCommand::WriteParameters || command == TransferCommand::WriteAll;
    if (transferMode_) return false;
    if (!w_.link().Connected) {
        if (writesParams) w_.supervisorTimer().start();
        return false;
    }
    if (writesParams) {
        if (!confirmButtonCount()) return false;
        w_.supervisorTimer().start();
    }
    focusStatusBar();
    letMessagesRun();
    switch (command) {
        case TransferCommand::ReadParameters: startParamRead(); return true;
        case TransferCommand::ReadNumbers: startNumberRead(); return true;
        case TransferCommand::ReadAll:
            startParamRead();
            readAllPending_ = true;
            transferCommand_ = command;
            return true;
        case TransferCommand::WriteParameters: return startParamWrite();
        case TransferCommand::WriteNumbers: startNumberWrite(); return true;
        case TransferCommand::WriteAll:
            if (!startParamWrite()) return false;
            writeAllPending_ = true;
            transferCommand_ = command;
            return true;
    }
    return false;
}

bool TransferSequencer::startNumberHalf() {
    // The half runs as the number half of its "all" command until it has started.
    if (readAllPending_) {
        start(TransferCommand::ReadNumbers);
        readAllPending_ = false;
        releaseEntryWhenIdle();
        return true;
    }
    if (writeAllPending_) {
        start(TransferCommand::WriteNumbers);
        writeAllPending_ = false;
        releaseEntryWhenIdle();
        return true;
    }
    return false;
}

void TransferSequencer::dropNumberHalf() {
    readAllPending_ = false;
    writeAllPending_ = false;
    releaseEntryWhenIdle();
}

void TransferSequencer::releaseEntryWhenIdle() {
    if (!transferMode_ && !numberHalfPending()) entryLock_.unlock(w_.form());
}

bool TransferSequencer::confirmButtonCount() {
    form::Form& form = w_.form();
    form::Control* buttons = form.find(params::controls::kBasicButtonsField);
    if (!buttons || !buttons->visible()) return true;
    std::string question = buttonCountQuestion(w_.text("Message", 59, "Are you sure, that number of buttons on basic modul is OK"),
                                               form.edit(params::controls::kBasicButtonsField).text());
    if (w_.ui().askYesNo({question, w_.text("Message", 60, "Atention!!!"), MessageIcon::None, Answer::No})) return true;
    writeAllPending_ = false;
    w_.supervisorTimer().start();
    w_.TreeView1Change(0);
    // The tree marks the page shown, then the field to check takes the focus.
    form.requestFocus(lang::doorphone::treeItemName(0));
    form.requestFocus(params::controls::kBasicButtonsField);
    return false;
}

void TransferSequencer::startParamRead() {
    openTransfer(PendingCommand::ParamRead);
    log(">>> Read parameters <<<");
    log("R+P");
    w_.transferState().ReceiveBuffer = FlushReceiveQueue();
    PacedRun paced(*this);
    send(protocol::kRead, protocol::kBytePauseMs);
    send(protocol::kParams, protocol::kBytePauseMs);
}

void TransferSequencer::startNumberRead() {
    log(">>> Read buttons memory <<<");
    openTransfer(PendingCommand::NumberRead);
    numberIndex_ = protocol::kFirstNumberIndex;
    requestNumberRecord();
    log("R+T+" + std::to_string(numberIndex_));
}

void TransferSequencer::requestNumberRecord() {
    w_.transferState().ReceiveBuffer = FlushReceiveQueue();
    PacedRun paced(*this);
    send(protocol::kRead, protocol::kBytePauseMs);
    send(protocol::kNumberRecord, protocol::kBytePauseMs);
    send(static_cast<std::uint8_t>(numberIndex_), protocol::kBytePauseMs);
}

bool TransferSequencer::startParamWrite() {
    // The block is built before anything goes out: a field that cannot be
    // converted stops the write with nothing sent.
    if (params::EncodeOutcome outcome = w_.transferCodecs().encodeParamBlock(); !outcome.ok) {
        w_.showMessage(outcome.message, MessageIcon::Error);
        return false;
    }
    openTransfer(PendingCommand::ParamWrite);
    sentValuesText_.clear();
    paramIndex_ = 0;
    writeParamDue_ = true;
    log(">>> Write parameters <<<");
    log("W+P");
    w_.transferState().ReceiveBuffer = FlushReceiveQueue();
    {
        PacedRun paced(*this);
        send(protocol::kWrite, protocol::kBytePauseMs);
        send(protocol::kParams, protocol::kBytePauseMs);
    }
    retryCount_ = 0;
    setProgress(1);
    return true;
}

void TransferSequencer::startNumberWrite() {
    log(">>> Write buttons memory <<<");
    openTransfer(PendingCommand::NumberWrite);
    numberIndex_ = protocol::kFirstNumberIndex;
    writeNumberRecord();
}

void TransferSequencer::switchDayNight() {
    if (!w_.link().Connected || transferMode_) return;
    form::Form& form = w_.form();
    params::TransferState& t = w_.transferState();
    focusStatusBar();
    letMessagesRun();
    t.DayModeFlag = !t.DayModeFlag;
    // Both pictures stay hidden until a status reply tells the mode in force.
    form.image(params::controls::kNightImage).setVisible(false);
    form.image(params::controls::kDayImage).setVisible(false);
    setProgress(250);
    EnterTransferMode();
    letMessagesRun();
    t.ReceiveBuffer = FlushReceiveQueue();
    {
        PacedRun paced(*this);
        send(protocol::kWrite, protocol::kDayNightFirstPauseMs);
        send(protocol::kDayNight, protocol::kDayNightSecondPauseMs);
    }
    LeaveTransferMode();
    log(">>> Day-Night <<<");
    log(t.DayModeFlag ? "Day" : "Night");
}

// ---- Small helpers ---------------------------------------------------------------------

void TransferSequencer::openTransfer(PendingCommand command) {
    // The number half of Read all / Write all continues the transfer the parameter half began.
    const bool continuesAll = (command == PendingCommand::NumberRead && readAllPending_) ||
                              (command == PendingCommand::NumberWrite && writeAllPending_);
    if (!continuesAll) {
        transferStartMs_ = w_.clock().nowMs();
        transferCommand_ = command == PendingCommand::ParamRead    ? TransferCommand::ReadParameters
                           : command == PendingCommand::NumberRead ? TransferCommand::ReadNumbers
                           : command == PendingCommand::ParamWrite ? TransferCommand::WriteParameters
                                                                   : TransferCommand::WriteNumbers;
        paramsDone_ = false;
        numbersDone_ = 0;
        paramBytesTaken_ = 0;
        cancelRequested_ = false;
        observers_.notify([](MainWindowObserver& o) { o.transferStarted(); });
    }
    setProgress(1);
    EnterTransferMode();
    readRecordDue_ = false;
    writeParamDue_ = false;
    writeRecordDue_ = false;
    pending_ = command;
    restartReplyWait();
    awaitingReply_ = true;
}

void TransferSequencer::beginClockSetting() {
    EnterTransferMode();
    awaitingReply_ = true;
    pending_ = PendingCommand::ClockSet;
    w_.transferState().ReceiveBuffer = FlushReceiveQueue();
}

void TransferSequencer::restartReplyWait() { replyWaitStartMs_ = w_.clock().nowMs(); }

std::int64_t TransferSequencer::replyWaitMs() const { return w_.clock().nowMs() - replyWaitStartMs_; }

void TransferSequencer::send(std::uint8_t byte, int pauseMs) {
    Clock& clock = w_.clock();
    const std::int64_t start = pacedRun_ ? pacedUntil_ : clock.nowMicros();
    lastWriteOk_ = w_.link().Port && w_.link().Port->WriteByte(byte);
    if (pauseMs <= 0) return;
    if (!pacedRun_) {
        clock.sleepMs(pauseMs);
        return;
    }
    pacedUntil_ = start + pauseMs * 1000LL;
    clock.sleepUntilMicros(pacedUntil_);
}

TransferSequencer::PacedRun::PacedRun(TransferSequencer& s) : s_(s) {
    s_.pacedRun_ = true;
    s_.pacedUntil_ = s_.w_.clock().nowMicros();
}

TransferSequencer::PacedRun::~PacedRun() { s_.pacedRun_ = false; }

void TransferSequencer::wakeNow() { w_.replyWatch().armAt(w_.clock().nowMicros()); }

void TransferSequencer::waitForReply() {
    // The last moment the reply may still come: an unanswered status poll is left to
    // the supervisor's next poll, any other reply times out.
    const bool status = pending_ == PendingCommand::Status;
    const int limitMs = status ? protocol::kSupervisorPeriodMs : protocol::kReplyTimeoutMs;
    std::int64_t deadline = (replyWaitStartMs_ + limitMs + 1) * 1000;
    if (cancelRequested_) deadline = std::min(deadline, cancelByMs_ * 1000);
    // A record that is only recognised complete is awaited whole; a reply the
    // dispatcher follows byte by byte (the progress of a block read) or by its first
    // letter wakes it at each byte.
    std::uint32_t beyond = seen_;
    if (status) beyond = std::max<std::uint32_t>(beyond, protocol::kStatusRecordLength - 1);
    if (pending_ == PendingCommand::NumberRead) beyond = std::max<std::uint32_t>(beyond, protocol::kNumberRecordLength - 1);
    w_.replyWatch().arm(beyond, deadline);
}

std::string TransferSequencer::takeReplyTail() {
    link::TFT232* port = w_.link().Port.get();
    if (!port || port->WaitRxQueue(0, w_.clock().nowMicros() + protocol::kErrorTailMicros) == 0) return {};
    return FlushReceiveQueue();
}

void TransferSequencer::log(const std::string& line) { w_.log().WriteLogLine(line); }

// Reply bytes go to the log as they came, whatever they are.
void TransferSequencer::logBytes(const std::string& bytes) { w_.log().WriteLogBytes(bytes); }

int TransferSequencer::progress() const { return w_.form().progressBar("pbPB").position(); }

void TransferSequencer::setProgress(int position) { w_.form().progressBar("pbPB").setPosition(position); }

void TransferSequencer::stepProgress(int by) { setProgress(progress() + by); }

void TransferSequencer::showNumberProgress() { setProgress((numberIndex_ * 4 + 1) / 3); }

void TransferSequencer::focusStatusBar() { w_.form().requestFocus(params::controls::kStatusBar); }

void TransferSequencer::letMessagesRun() { w_.clock().processMessages(); }

// ---- Port plumbing ---------------------------------------------------------------------

std::string TransferSequencer::FlushReceiveQueue() {
    link::TLinkState& link = w_.link();
    std::string bytes;
    seen_ = 0;
    if (link.Port) {
        std::uint32_t n = link.Port->RxQueueCount();
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint8_t b = 0;
            if (!link.Port->ReadByte(b)) break;
            bytes.push_back(static_cast<char>(b));
        }
    }
    // The last status reply closed the port; bytes left over mean the line is in
    // a state worth reopening.
    if (!link.Port || !link.Port->isOpen() || link.Port->RxQueueCount() > 0) link.ConnectLink();
    return bytes;
}

void TransferSequencer::EnterTransferMode() {
    form::Form& form = w_.form();
    supervisor_.setPollEnabled(false);
    w_.replyWatch().stop();
    w_.supervisorTimer().stop();
    transferMode_ = true;
    entryLock_.lock(form);
    w_.EnableLinkCommands(false);
    if (form::Control* model = form.find(params::controls::kModelList)) model->setEnabled(false);
    w_.clock().sleepMs(protocol::kTransferModeFirstPauseMs);
    form.progressBar("pbPB").setVisible(true);
    showCancelButton(transferCommand_.has_value());
    letMessagesRun();
    w_.clock().sleepMs(protocol::kTransferModeSecondPauseMs);
    wakeNow();
}

void TransferSequencer::LeaveTransferMode() {
    form::Form& form = w_.form();
    supervisor_.setPollEnabled(true);
    showCancelButton(transferCommand_ && numberHalfPending());
    w_.EnableLinkCommands(true);
    if (form::Control* model = form.find(params::controls::kModelList)) model->setEnabled(true);
    w_.clock().sleepMs(protocol::kTransferModeFirstPauseMs);
    auto& bar = form.progressBar("pbPB");
    bar.setVisible(false);
    bar.setPosition(1);
    w_.clock().sleepMs(protocol::kTransferModeSecondPauseMs);
    w_.replyWatch().stop();
    w_.supervisorTimer().start();
    // Only now may a new command start: the pauses above may let the window run.
    transferMode_ = false;
    releaseEntryWhenIdle();
}

void TransferSequencer::sendStatusPoll() {
    params::TransferState& t = w_.transferState();
    awaitingReply_ = true;
    pending_ = PendingCommand::Status;
    t.ReceiveBuffer = FlushReceiveQueue();
    send(protocol::kStatusPoll, 0);
    restartReplyWait();
    // Nothing went out (the cable is gone), so nothing can come back.
    if (lastWriteOk_) waitForReply();
    else w_.replyWatch().stop();
}

void TransferSequencer::finishTransfer(bool succeeded) {
    // A cancel that comes as the last reply of the whole command is in leaves it done;
    // after the parameter half of an "all" command, the numbers are not started.
    const bool followUp = readAllPending_ || writeAllPending_;
    const bool cancelled = cancelRequested_ && (followUp || !succeeded);
    if (cancelled) {
        readAllPending_ = false;
        writeAllPending_ = false;
    }
    w_.clock().sleepMs(protocol::kTransferEndPauseMs);
    LeaveTransferMode();
    if (cancelled) reportCancelled();
    // The parameter half of an "all" command is not the end yet.
    else if (succeeded && !numberHalfPending() && transferCommand_) reportDone();
    if (!numberHalfPending()) {
        transferCommand_.reset();
        cancelRequested_ = false;
    }
}

std::string TransferSequencer::durationText() const {
    const std::int64_t tenths = (w_.clock().nowMs() - transferStartMs_ + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

void TransferSequencer::reportDone() {
    const std::string note = commandCaption() + ": OK (" + durationText() + ")";
    observers_.notify([&note](MainWindowObserver& o) { o.transferSucceeded(note); });
}

void TransferSequencer::failTransfer(const std::string& message, MessageIcon icon) {
    // The failure's message says how it ended; a cancel asked for meanwhile adds nothing.
    cancelRequested_ = false;
    showCancelButton(false);
    w_.showMessage(message, icon);
    finishTransfer(false);
}

// ---- Cancel ----------------------------------------------------------------------------

void TransferSequencer::cancelTransfer() {
    if (!transferCommand_) return;  // nothing that a cancel stops is running
    if (!transferMode_) {
        // Between the halves of Read all / Write all: the second does not start.
        if (!readAllPending_ && !writeAllPending_) return;
        readAllPending_ = false;
        writeAllPending_ = false;
        releaseEntryWhenIdle();
        showCancelButton(false);
        reportCancelled();
        transferCommand_.reset();
        return;
    }
    if (cancelRequested_) return;
    cancelRequested_ = true;
    cancelByMs_ = w_.clock().nowMs() + protocol::kCancelReplyWaitMs;
    // The next tick ends it, or re-arms the wait for the reply in flight with the
    // cancel's limit.
    if (!inTick_) wakeNow();
}

bool TransferSequencer::cancelDue() const {
    // Between records or bytes nothing is on its way.
    if (readRecordDue_ || writeRecordDue_ || writeParamDue_) return true;
    return w_.clock().nowMs() >= cancelByMs_ || replyWaitMs() > protocol::kReplyTimeoutMs;
}

void TransferSequencer::endCancelled() {
    awaitingReply_ = false;
    readRecordDue_ = false;
    writeRecordDue_ = false;
    writeParamDue_ = false;
    // A reply still on its way is dropped by the flush that starts the next command.
    finishTransfer(false);
}

void TransferSequencer::showCancelButton(bool visible) {
    if (form::Control* cancel = w_.form().find(lang::doorphone::kCancelTransferButton)) cancel->setVisible(visible);
}

std::string TransferSequencer::ownText(lang::doorphone::TransferText text, const std::string& insert) const {
    return w_.text(lang::doorphone::transferText(text), insert);
}

std::string TransferSequencer::commandCaption() const {
    if (!transferCommand_) return {};
    std::string caption = w_.form().menuItem(std::string(transferMenuItem(*transferCommand_))).caption();
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

bool TransferSequencer::writing() const {
    return transferCommand_ == TransferCommand::WriteParameters || transferCommand_ == TransferCommand::WriteNumbers ||
           transferCommand_ == TransferCommand::WriteAll;
}

std::string TransferSequencer::doneSoFar() const {
    using lang::doorphone::TransferText;
    std::string done;
    auto add = [&done](const std::string& part) { done += (done.empty() ? "" : ", ") + part; };
    if (paramsDone_) add(ownText(writing() ? TransferText::ParamsWritten : TransferText::ParamsRead));
    else if (writing() && paramBytesTaken_ > 0)
        add(ownText(TransferText::ParamBytesWritten, std::to_string(paramBytesTaken_)));
    if (numbersDone_ > 0)
        add(ownText(writing() ? TransferText::NumbersWritten : TransferText::NumbersRead, std::to_string(numbersDone_)));
    return done;
}

void TransferSequencer::reportCancelled() {
    using lang::doorphone::TransferText;
    const std::string caption = commandCaption();
    const std::string done = doneSoFar();
    const std::string nothing = ownText(writing() ? TransferText::NothingWritten : TransferText::NothingRead);
    const std::string note =
        caption + ": " + ownText(TransferText::Cancelled) + " (" + durationText() + ") - " + (done.empty() ? nothing : done);
    observers_.notify([&note](MainWindowObserver& o) { o.transferCancelled(note); });
    // The door phone holds part of what was sent: say so, and how to make it whole.
    if (writing() && !done.empty())
        w_.showMessage(caption + ": " + ownText(TransferText::Cancelled) + ".\n\n" +
                           ownText(TransferText::DoneBeforeStop, done) + "\n" +
                           ownText(TransferText::RestKeepsOldValues, caption),
                       MessageIcon::Warning);
}

std::string TransferSequencer::notConnectedMessage() const {
    using lang::doorphone::TransferText;
    std::string message = w_.text("Message", 9, "Communication error - Ostil DoorPhone is not connect");
    const std::string caption = commandCaption();
    if (caption.empty()) return message;
    message += "\n\n";
    if (const std::string done = doneSoFar(); !done.empty()) message += ownText(TransferText::DoneBeforeStop, done) + "\n";
    const bool cablePresent = w_.link().cableAvailable();
    return message + ownText(cablePresent ? TransferText::CheckTheCable : TransferText::CableDisconnected, caption);
}

// ---- The sequencer tick ----------------------------------------------------------------

void TransferSequencer::Timer1Timer() {
    if (inTick_) return;  // a tick never runs inside another
    Busy busy(inTick_);
    link::TLinkState& link = w_.link();

    w_.replyWatch().stop();
    if (!link.Port) return;  // no port was ever opened
    if (!link.Connected) {
        link.Port->Close();
        return;
    }

    std::uint32_t n = link.Port->RxQueueCount();
    seen_ = n;  // a flush in the dispatcher or a step clears it
    if (n > 0) DispatchReply(n);

    if (cancelRequested_ && transferMode_ && awaitingReply_ && cancelDue()) {
        endCancelled();
        return;
    }

    // Nothing awaited: the sequencer rests until a poll or a command starts it.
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
    // Bytes that came during this tick's pauses wake the next one at once.
    waitForReply();
}

bool TransferSequencer::readRecordStep() {
    numberIndex_ += 1;
    if (numberIndex_ == protocol::kSkippedNumberIndex) numberIndex_ += 1;
    if (numberIndex_ > protocol::kLastNumberIndex) {
        awaitingReply_ = false;
        readRecordDue_ = false;
        finishTransfer();
        return true;
    }
    showNumberProgress();
    letMessagesRun();
    requestNumberRecord();
    readRecordDue_ = false;
    log("R+T+" + std::to_string(numberIndex_));
    return false;
}

// "W" "T" n and the record, logged; then on to the next number index.
void TransferSequencer::writeNumberRecord() {
    w_.transferState().ReceiveBuffer = FlushReceiveQueue();
    PacedRun paced(*this);
    send(protocol::kWrite, protocol::kBytePauseMs);
    send(protocol::kNumberRecord, protocol::kBytePauseMs);
    send(static_cast<std::uint8_t>(numberIndex_), protocol::kBytePauseMs);
    log("W+T+" + std::to_string(numberIndex_));
    sendNumberRecord();
    numberIndex_ += 1;
    log(sentValuesText_);
}

bool TransferSequencer::writeRecordStep() {
    writeRecordDue_ = false;
    showNumberProgress();
    letMessagesRun();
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

void TransferSequencer::sendNumberRecord() {
    params::TransferState& t = w_.transferState();
    w_.transferCodecs().encodeNumberRecord(numberIndex_);
    observers_.notify([this](MainWindowObserver& o) { o.numberRecordEncoded(numberIndex_); });
    sentValuesText_.clear();
    for (int i = 1; i <= protocol::kNumberRecordLength; ++i) {
        auto b = static_cast<std::uint8_t>(t.NumberImage[static_cast<std::size_t>(i)] & 0xFF);
        send(b, protocol::kBytePauseMs);
        sentValuesText_ += "-" + std::to_string(b);
    }
}

void TransferSequencer::paramByteStep() {
    // The block was encoded when the command started; position 1 goes out on the
    // first tick without waiting for a reply, every further one after a "D".
    if (paramIndex_ == 0) paramIndex_ = 1;
    if (paramIndex_ <= protocol::kParamWriteCount) {
        int slot = w_.transferState().OutgoingImage[static_cast<std::size_t>(paramIndex_)];
        auto b = static_cast<std::uint8_t>(slot & 0xFF);
        // The pause after a parameter byte runs while its "D" is on its way: the next
        // byte goes when both are over, without a sleep of its own after the reply.
        Clock& clock = w_.clock();
        clock.sleepUntilMicros(paramPauseUntil_);
        paramPauseUntil_ = clock.nowMicros() + protocol::kBytePauseMs * 1000LL;
        send(b, 0);
        bool password = paramIndex_ >= protocol::kPasswordFirst && paramIndex_ <= protocol::kPasswordLast;
        sentValuesText_ += password ? std::string("-*") : "-" + std::to_string(b);
        paramIndex_ += 1;
    }
    writeParamDue_ = false;
}

void TransferSequencer::handleTimeout() {
    const std::string& received = w_.transferState().ReceiveBuffer;
    bool numberTransfer = pending_ == PendingCommand::NumberRead || pending_ == PendingCommand::NumberWrite;
    if (numberTransfer && !received.empty() && received[0] == protocol::kError) {
        retryCount_ += 1;
        if (retryCount_ > protocol::kMaxNumberRetries) {
            awaitingReply_ = false;
            writeParamDue_ = false;
            writeRecordDue_ = false;
            failTransfer(w_.text("Message", 8, "Error in communication of phone numbers"));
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
    // The status bar tells at once whether the cable is still there.
    w_.refreshStatusBar();
    failTransfer(notConnectedMessage(), MessageIcon::Warning);
}

// ---- Reply dispatch --------------------------------------------------------------------

void TransferSequencer::DispatchReply(std::uint32_t n) {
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

std::string TransferSequencer::errorReplyMessage() const {
    return w_.text("Message", 53, "Error in communication") + "  ...E";
}

void TransferSequencer::onStatusReply(std::uint32_t n) {
    if (n == static_cast<std::uint32_t>(protocol::kStatusRecordLength)) {
        w_.transferState().ReceiveBuffer = FlushReceiveQueue();
        awaitingReply_ = false;
        w_.transferCodecs().decodeStatusRecord();
        observers_.notify([](MainWindowObserver& o) { o.statusReceived(); });
        if (w_.link().Port) w_.link().Port->Close();
        supervisor_.setPollEnabled(true);
    } else if (form::Control* model = w_.form().find(params::controls::kModelList)) {
        model->setEnabled(true);
    }
}

void TransferSequencer::onParamBlockReply(std::uint32_t n) {
    if (n == static_cast<std::uint32_t>(protocol::kParamBlockLength)) {
        w_.transferState().ReceiveBuffer = FlushReceiveQueue();
        awaitingReply_ = false;
        w_.replyWatch().stop();
        setProgress(250);
        letMessagesRun();
        paramsDone_ = w_.transferCodecs().decodeParamBlock();
        if (paramsDone_) observers_.notify([](MainWindowObserver& o) { o.paramBlockDecoded(); });
        w_.setModified(true);
        setProgress(255);
        letMessagesRun();
        finishTransfer();
    } else {
        // The bar follows the bytes in so far, short of the decoding's 250.
        setProgress(std::max(progress(), static_cast<int>(std::min<std::uint32_t>(n, 249))));
        letMessagesRun();
    }
}

void TransferSequencer::onNumberRecordReply(std::uint32_t n) {
    if (n != static_cast<std::uint32_t>(protocol::kNumberRecordLength)) return;
    params::TransferState& t = w_.transferState();
    t.ReceiveBuffer = FlushReceiveQueue();
    restartReplyWait();
    w_.transferCodecs().decodeNumberRecord(numberIndex_);
    numbersDone_ += 1;
    w_.setModified(true);
    observers_.notify([this](MainWindowObserver& o) { o.numberRecordDecoded(numberIndex_); });
    readRecordDue_ = true;
    logBytes(t.ReceiveBuffer);
}

void TransferSequencer::onParamWriteReply(std::uint32_t n) {
    if (n != 1) return;
    params::TransferState& t = w_.transferState();
    restartReplyWait();
    t.ReceiveBuffer = FlushReceiveQueue();
    if (t.ReceiveBuffer == std::string(1, protocol::kNextPlease)) {
        paramBytesTaken_ += 1;
        stepProgress(1);
        letMessagesRun();
        writeParamDue_ = true;
        log("D");
    } else if (t.ReceiveBuffer == std::string(1, protocol::kError)) {
        FlushReceiveQueue();
        awaitingReply_ = false;
        writeParamDue_ = false;
        // The door phone refused the block: Write all must not go on to the numbers
        // after the error message, as it would if the follow-up stayed pending.
        writeAllPending_ = false;
        failTransfer(errorReplyMessage());
    } else if (t.ReceiveBuffer == std::string(1, protocol::kFinished)) {
        paramBytesTaken_ = protocol::kParamWriteCount;
        paramsDone_ = true;
        setProgress(255);
        letMessagesRun();
        log("Z");
        log(sentValuesText_);
        FlushReceiveQueue();
        awaitingReply_ = false;
        writeParamDue_ = false;
        finishTransfer();
    } else {
        logBytes(t.ReceiveBuffer);
    }
}

void TransferSequencer::onNumberWriteReply() {
    params::TransferState& t = w_.transferState();
    restartReplyWait();
    t.ReceiveBuffer = FlushReceiveQueue();
    // The sequencer wakes at a reply's first byte: bytes right behind an "E" belong
    // to the same reply, and make it a garbled one that is sent again.
    if (t.ReceiveBuffer == std::string(1, protocol::kError)) t.ReceiveBuffer += takeReplyTail();
    if (t.ReceiveBuffer == std::string(1, protocol::kFinished)) {
        numbersDone_ += 1;
        writeRecordDue_ = true;
        log("Z");
    } else if (t.ReceiveBuffer == std::string(1, protocol::kError)) {
        FlushReceiveQueue();
        awaitingReply_ = false;
        writeRecordDue_ = false;
        failTransfer(errorReplyMessage());
    } else {
        logBytes(t.ReceiveBuffer);
    }
}

}  // namespace ostil::mainwindow

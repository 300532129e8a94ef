// The transfer sequencer's commands: the menu commands that start door-phone
// transfers, and the day/night switch.
#include "link/door_phone_protocol.h"
#include "mainwindow/main_window.h"
#include "mainwindow/transfer_sequencer.h"

#include <cmath>

namespace ostil::mainwindow {

namespace protocol = link::protocol;

namespace {

// Characters of a UTF-8 text (each is one byte in the program's files).
std::size_t characterCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The question before a parameter write: the message, two line ends, and the
// button count of the basic module set off below the middle of the message.
std::string buttonCountQuestion(const std::string& message, const std::string& buttons) {
    // Half the length, rounded to the nearest integer with ties to even, plus 7.
    auto indent = static_cast<std::size_t>(std::nearbyint(static_cast<double>(characterCount(message)) / 2.0)) + 7;
    return message + "\r\r" + std::string(indent, ' ') + "-->>>  " + buttons + "  <<<--";
}

}  // namespace

void TransferSequencer::Readparameters1Click() {
    if (!w_.link().Connected || transferMode_) return;
    focusStatusBar();
    letMessagesRun();
    openTransfer(PendingCommand::ParamRead);
    log(">>> Read parameters <<<");
    log("R+P");
    w_.transfer.ReceiveBuffer = FlushReceiveQueue();
    PacedRun paced(*this);
    send(protocol::kRead, protocol::kBytePauseMs);
    send(protocol::kParams, protocol::kBytePauseMs);
}

void TransferSequencer::Readphonenumbers1Click() {
    if (!w_.link().Connected || transferMode_) return;
    focusStatusBar();
    letMessagesRun();
    log(">>> Read buttons memory <<<");
    openTransfer(PendingCommand::NumberRead);
    numberIndex_ = protocol::kFirstNumberIndex;
    w_.transfer.ReceiveBuffer = FlushReceiveQueue();
    {
        PacedRun paced(*this);
        send(protocol::kRead, protocol::kBytePauseMs);
        send(protocol::kNumberRecord, protocol::kBytePauseMs);
        send(static_cast<std::uint8_t>(numberIndex_), protocol::kBytePauseMs);
    }
    log("R+T+" + std::to_string(numberIndex_));
}

void TransferSequencer::Readall1Click() {
    bool started = w_.link().Connected && !transferMode_;
    Readparameters1Click();
    // The numbers follow only a read that has started.
    if (started) {
        w_.ReadAllPending = true;
        transferCommand_ = "Readall1";
    }
}

bool TransferSequencer::Writeparameters1Click() {
    if (transferMode_) return false;
    if (!w_.link().Connected) {
        w_.Timer2.start();
        return false;
    }
    form::Form& form = w_.form();
    if (form::Control* buttons = form.find("Edit91"); buttons && buttons->visible()) {
        std::string question = buttonCountQuestion(
            w_.text("Message", 59, "Are you sure, that number of buttons on basic modul is OK"), form.edit("Edit91").text());
        if (!w_.ui().askYesNo({question, w_.text("Message", 60, "Atention!!!"), MessageIcon::None, Answer::Yes})) {
            w_.WriteAllPending = false;
            w_.Timer2.start();
            w_.TreeView1Change(0);
            form.requestFocus("Edit91");
            return false;
        }
    }
    w_.Timer2.start();
    focusStatusBar();
    letMessagesRun();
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
    w_.transfer.ReceiveBuffer = FlushReceiveQueue();
    {
        PacedRun paced(*this);
        send(protocol::kWrite, protocol::kBytePauseMs);
        send(protocol::kParams, protocol::kBytePauseMs);
    }
    retryCount_ = 0;
    setProgress(1);
    return true;
}

void TransferSequencer::Writephonenumbers1Click() {
    if (!w_.link().Connected || transferMode_) return;
    focusStatusBar();
    letMessagesRun();
    log(">>> Write buttons memory <<<");
    openTransfer(PendingCommand::NumberWrite);
    numberIndex_ = protocol::kFirstNumberIndex;
    writeNumberRecord();
}

void TransferSequencer::Writeall1Click() {
    if (Writeparameters1Click()) {
        w_.WriteAllPending = true;
        transferCommand_ = "Writeall1";
    }
}

void TransferSequencer::Image2Click() {
    if (!w_.link().Connected || transferMode_) return;
    form::Form& form = w_.form();
    params::TransferState& t = w_.transfer;
    focusStatusBar();
    letMessagesRun();
    t.DayModeFlag = !t.DayModeFlag;
    // Both pictures stay hidden until a status reply tells the mode in force.
    form.image("Image1").setVisible(false);
    form.image("Image2").setVisible(false);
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

}  // namespace ostil::mainwindow

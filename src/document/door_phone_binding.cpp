/*
 * Turns the door-phone engine's callbacks into window effects and moves record data between the
 * engine and the form's controls. Events lock and unlock entry, show or hide the progress bar and
 * Cancel button, switch the link commands and model list, stop and restart the supervisor timer,
 * and pass notices to the window's observers. Records go through the shared TransferState:
 * incoming text is put in ReceiveBuffer before a decoder runs, and outgoing bytes are copied from
 * the image the encoder fills. Messages and notes ask the bound engine for its command and what
 * went through, so bind() must come before any transfer ends.
 */
#include "document/door_phone_binding.h"

#include "document/document_observer.h"
#include "document/transfer_commands.h"
#include "params/door_phone_controls.h"
#include "params/number_record_codec.h"
#include "params/param_block_codec.h"
#include "params/status_record_codec.h"

#include <algorithm>

namespace ostil::document {

namespace controls = params::controls;
using doorphone::ModeStep;
using lang::doorphone::TransferText;
using link::FailReason;
using link::OutcomeKind;

namespace {

// progress() and transferMode() both look the bar up by this one name, so they always act on the
// same control.
constexpr const char* kProgressBar = "pbPB";

}  // namespace

// Rounds to the nearest tenth of a second by adding 50 ms before the integer division: 12345 ms
// gives 123 tenths, "12.3 s"; 12350 ms gives 124, "12.4 s".
std::string durationText(long long elapsedMs) {
    const long long tenths = (elapsedMs + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// ---- Events ----------------------------------------------------------------------------

void DoorPhoneBinding::started() {
    p_.observers.notify([](DocumentObserver& o) { o.transferStarted(); });
}

// Only the position is used; the maximum is ignored here.
void DoorPhoneBinding::progress(int position, int) { p_.form.progressBar(kProgressBar).setPosition(position); }

void DoorPhoneBinding::statusReceived() {
    p_.observers.notify([](DocumentObserver& o) { o.statusReceived(); });
}

// Entering undoes what Leaving and Left restore: the supervisor timer is stopped, then restarted
// at Left. Entry is locked here and unlocked only in idle(). Hidden sets the bar back to position
// 1, so the next transfer starts from the beginning.
void DoorPhoneBinding::transferMode(ModeStep step, bool cancelShows) {
    form::Form& form = p_.form;
    auto enableModelList = [&form](bool enable) {
        if (form::Control* model = form.find(controls::kModelList)) model->setEnabled(enable);
    };
    switch (step) {
        case ModeStep::Entering:
            p_.supervisorTimer.stop();
            entryLock_.lock(form);
            p_.window.EnableLinkCommands(false);
            enableModelList(false);
            return;
        case ModeStep::Shown:
            form.progressBar(kProgressBar).setVisible(true);
            showCancelButton(cancelShows);
            return;
        case ModeStep::Leaving:
            showCancelButton(cancelShows);
            p_.window.EnableLinkCommands(true);
            enableModelList(true);
            return;
        case ModeStep::Hidden: {
            auto& bar = form.progressBar(kProgressBar);
            bar.setVisible(false);
            bar.setPosition(1);
            return;
        }
        case ModeStep::Left: p_.supervisorTimer.start(); return;
    }
}

void DoorPhoneBinding::idle() { entryLock_.unlock(p_.form); }

// The window is marked modified even when the block was not accepted; observers hear only of
// accepted blocks.
void DoorPhoneBinding::paramBlockRead(bool accepted) {
    if (accepted) p_.observers.notify([](DocumentObserver& o) { o.paramBlockDecoded(); });
    p_.window.setModified(true);
}

void DoorPhoneBinding::numberRecordRead(int index) {
    p_.window.setModified(true);
    p_.observers.notify([index](DocumentObserver& o) { o.numberRecordDecoded(index); });
}

void DoorPhoneBinding::numberRecordSending(int index) {
    p_.observers.notify([index](DocumentObserver& o) { o.numberRecordEncoded(index); });
}

// Re-enables only the model list; link commands stay as they are.
void DoorPhoneBinding::statusShort() {
    if (form::Control* model = p_.form.find(controls::kModelList)) model->setEnabled(true);
}

// Observers always get transferEnded first, and the kind-specific note or message follows. Ok and
// Warning give the same "OK" note.
void DoorPhoneBinding::finished(const link::TransferOutcome& outcome) {
    p_.observers.notify([&outcome](DocumentObserver& o) { o.transferEnded(outcome); });
    switch (outcome.kind) {
        case OutcomeKind::Ok:
        case OutcomeKind::Warning: {
            const std::string note = commandCaption() + ": OK (" + durationText(outcome.elapsedMs) + ")";
            p_.observers.notify([&note](DocumentObserver& o) { o.transferSucceeded(note); });
            return;
        }
        case OutcomeKind::Cancelled:
            showCancelButton(false);
            reportCancelled(outcome);
            return;
        case OutcomeKind::Failed:
            // Returns before the Cancel button is hidden, and the message is the outcome's own
            // detail text.
            if (outcome.reason == FailReason::Rejected) {
                // Nothing went out: the block did not encode.
                p_.window.showMessage(outcome.detail, form::MessageIcon::Error);
                return;
            }
            showCancelButton(false);
            // The status bar tells at once whether the cable is still there.
            if (outcome.reason == FailReason::NoAnswer) p_.window.refreshStatusBar();
            // Only a missing answer gets the warning icon; every other failure is shown as
            // information.
            p_.window.showMessage(failureMessage(outcome),
                           outcome.reason == FailReason::NoAnswer ? form::MessageIcon::Warning : form::MessageIcon::Information);
            return;
    }
}

std::string DoorPhoneBinding::failureMessage(const link::TransferOutcome& outcome) const {
    switch (outcome.reason) {
        case FailReason::NoAnswer: return notConnectedMessage();
        case FailReason::RetriesUsedUp: return p_.window.text("Message", 8, "Error in communication of phone numbers");
        // The outcome's detail is appended directly after the language text.
        default: return p_.window.text("Message", 53, "Error in communication") + outcome.detail;
    }
}

void DoorPhoneBinding::showCancelButton(bool visible) {
    if (form::Control* cancel = p_.form.find(lang::doorphone::kCancelTransferButton)) cancel->setVisible(visible);
}

std::string DoorPhoneBinding::ownText(TransferText text, const std::string& insert) const {
    return p_.window.text(lang::doorphone::transferText(text), insert);
}

// Empty when the engine has no command. Every '&' is removed, so "&Read all" becomes "Read all".
// engine_ is dereferenced, so bind() must have run.
std::string DoorPhoneBinding::commandCaption() const {
    const auto command = engine_->command();
    if (!command) return {};
    std::string caption = p_.form.menuItem(std::string(transferMenuItem(*command))).caption();
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

bool DoorPhoneBinding::writing() const {
    const auto command = engine_->command();
    return command && doorphone::writes(*command);
}

// Whole parameters give the parameters text. Otherwise a write that sent some bytes reports the
// byte count. A non-zero number count is added after it, with ", " between the parts.
std::string DoorPhoneBinding::doneSoFar() const {
    const doorphone::WentThrough& done = engine_->wentThrough();
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (done.params) add(ownText(writing() ? TransferText::ParamsWritten : TransferText::ParamsRead));
    else if (writing() && done.paramBytes > 0)
        add(ownText(TransferText::ParamBytesWritten, std::to_string(done.paramBytes)));
    if (done.numbers > 0)
        add(ownText(writing() ? TransferText::NumbersWritten : TransferText::NumbersRead, std::to_string(done.numbers)));
    return text;
}

void DoorPhoneBinding::reportCancelled(const link::TransferOutcome& outcome) {
    const std::string caption = commandCaption();
    const std::string done = doneSoFar();
    // Used only when doneSoFar() is empty, so the note always says what went through or that
    // nothing did.
    const std::string nothing = ownText(writing() ? TransferText::NothingWritten : TransferText::NothingRead);
    const std::string note = caption + ": " + ownText(TransferText::Cancelled) + " (" + durationText(outcome.elapsedMs) +
                             ") - " + (done.empty() ? nothing : done);
    p_.observers.notify([&note](DocumentObserver& o) { o.transferCancelled(note); });
    // The door phone holds part of what was sent: say so, and how to make it whole.
    if (writing() && !done.empty())
        p_.window.showMessage(caption + ": " + ownText(TransferText::Cancelled) + ".\n\n" + ownText(TransferText::DoneBeforeStop, done) +
                           "\n" + ownText(TransferText::RestKeepsOldValues, caption),
                       form::MessageIcon::Warning);
}

std::string DoorPhoneBinding::notConnectedMessage() const {
    std::string message = p_.window.text("Message", 9, "Communication error - Ostil DoorPhone is not connect");
    const std::string caption = commandCaption();
    // Without a running command there is no caption to put in the advice, so only message 9 is
    // returned.
    if (caption.empty()) return message;
    message += "\n\n";
    if (const std::string done = doneSoFar(); !done.empty()) message += ownText(TransferText::DoneBeforeStop, done) + "\n";
    // The closing advice depends on whether the cable is there now: check it if present, otherwise
    // report it disconnected.
    const bool cablePresent = p_.link.cableAvailable();
    return message + ownText(cablePresent ? TransferText::CheckTheCable : TransferText::CableDisconnected, caption);
}

// ---- Records ---------------------------------------------------------------------------

void DoorPhoneBinding::takeStatus(const std::string& record) {
    // The decoder reads the record from the shared state, so the buffer has to be filled before it
    // is called.
    p_.state.ReceiveBuffer = record;
    params::DecodeStatusRecord(p_.state);
}

bool DoorPhoneBinding::takeParamBlock(const std::string& block) {
    p_.state.ReceiveBuffer = block;
    return params::DecodeParamBlock(p_.form, p_.state, *this);
}

std::string DoorPhoneBinding::takeNumberRecord(int index, const std::string& record) {
    params::TransferState& t = p_.state;
    t.ReceiveBuffer = record;
    params::DecodeNumberRecord(p_.form, p_.state, index);
    // Returns whatever the decoder left in ReceiveBuffer, not necessarily the record passed in.
    return t.ReceiveBuffer;
}

doorphone::OutgoingBlock DoorPhoneBinding::paramBlockToSend() {
    doorphone::OutgoingBlock block;
    const params::EncodeResult r = params::EncodeParamBlock(p_.form, p_.state);
    if (!r.ok) {
        // A field that is not a number (possible after loading a settings file) stops the
        // write before anything is sent: the door phone would get a wrong value otherwise.
        block.message = "The value \"" + r.text + "\" of \"" + r.field + "\" on the page \"" + r.pageTitle +
                        "\" is not a number.\r\nCorrect it and write again; nothing was sent.";
        return block;
    }
    block.ok = true;
    const auto& image = p_.state.OutgoingImage;
    // The image is read from index 1 on: image[1] becomes bytes[0]. Each value is cut to its low 8
    // bits.
    for (std::size_t i = 0; i < block.bytes.size(); ++i) block.bytes[i] = static_cast<std::uint8_t>(image[i + 1] & 0xFF);
    return block;
}

doorphone::NumberRecordBytes DoorPhoneBinding::numberRecordToSend(int index) {
    params::EncodeNumberRecord(p_.form, p_.state, index);
    const auto& image = p_.state.NumberImage;
    doorphone::NumberRecordBytes record{};
    // The same shift as for the parameter block: NumberImage[i + 1] fills record[i], keeping the
    // low 8 bits.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(image[i + 1] & 0xFF);
    return record;
}

// ---- Log -------------------------------------------------------------------------------

void DoorPhoneBinding::line(const std::string& text) { p_.log.WriteLogLine(text); }

// Both this and line() are also reached from the codecs, through logBytes() and logLine().
void DoorPhoneBinding::bytes(const std::string& raw) { p_.log.WriteLogBytes(raw); }

}  // namespace ostil::document

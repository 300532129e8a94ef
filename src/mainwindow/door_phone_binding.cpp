/*
 * Connects the door-phone engine to the main window. Engine events become form changes, observer
 * notifications and message boxes. Records received are decoded through the window's codecs, and
 * records to send are encoded by them and copied out of the transfer state's images. Decoding and
 * encoding share TransferState's ReceiveBuffer, OutgoingImage and NumberImage, so each take or
 * encode call must finish before the next one uses them. Log lines and raw bytes go straight to
 * the window's communication log.
 */
#include "mainwindow/door_phone_binding.h"

#include "mainwindow/main_window.h"
#include "mainwindow/main_window_observer.h"
#include "params/door_phone_controls.h"

#include <algorithm>

namespace ostil::mainwindow {

namespace controls = params::controls;
using doorphone::ModeStep;
using lang::doorphone::TransferText;
using link::FailReason;
using link::OutcomeKind;

namespace {

constexpr const char* kProgressBar = "pbPB";

}  // namespace

std::string durationText(long long elapsedMs) {
    // Rounds to the nearest tenth of a second: 1234 ms gives (1234+50)/100 = 12 tenths, shown as
    // "1.2 s", while 1250 gives 13 tenths, "1.3 s".
    const long long tenths = (elapsedMs + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// ---- Events ----------------------------------------------------------------------------

void DoorPhoneBinding::started() {
    observers_.notify([](MainWindowObserver& o) { o.transferStarted(); });
}

// Only the position is used; the bar's range is not set from the engine's maximum.
void DoorPhoneBinding::progress(int position, int) { w_.form().progressBar(kProgressBar).setPosition(position); }

void DoorPhoneBinding::statusReceived() {
    observers_.notify([](MainWindowObserver& o) { o.statusReceived(); });
}

void DoorPhoneBinding::transferMode(ModeStep step, bool cancelShows) {
    form::Form& form = w_.form();
    // The model list may be absent from the form; a null from find skips it.
    auto enableModelList = [&form](bool enable) {
        if (form::Control* model = form.find(controls::kModelList)) model->setEnabled(enable);
    };
    switch (step) {
        case ModeStep::Entering:
            // The supervisor timer is stopped for the whole transfer and restarted only at Left.
            w_.supervisorTimer().stop();
            // The entry lock stays held past Leaving; idle is what releases it.
            entryLock_.lock(form);
            w_.EnableLinkCommands(false);
            enableModelList(false);
            return;
        case ModeStep::Shown:
            form.progressBar(kProgressBar).setVisible(true);
            showCancelButton(cancelShows);
            return;
        case ModeStep::Leaving:
            showCancelButton(cancelShows);
            w_.EnableLinkCommands(true);
            enableModelList(true);
            return;
        case ModeStep::Hidden: {
            auto& bar = form.progressBar(kProgressBar);
            bar.setVisible(false);
            bar.setPosition(1);
            return;
        }
        case ModeStep::Left: w_.supervisorTimer().start(); return;
    }
}

void DoorPhoneBinding::idle() { entryLock_.unlock(w_.form()); }

void DoorPhoneBinding::paramBlockRead(bool accepted) {
    // The window is marked modified even when the block was not accepted.
    if (accepted) observers_.notify([](MainWindowObserver& o) { o.paramBlockDecoded(); });
    w_.setModified(true);
}

void DoorPhoneBinding::numberRecordRead(int index) {
    w_.setModified(true);
    observers_.notify([index](MainWindowObserver& o) { o.numberRecordDecoded(index); });
}

void DoorPhoneBinding::numberRecordSending(int index) {
    observers_.notify([index](MainWindowObserver& o) { o.numberRecordEncoded(index); });
}

// Re-enables only the model list, without touching the link commands.
void DoorPhoneBinding::statusShort() {
    if (form::Control* model = w_.form().find(controls::kModelList)) model->setEnabled(true);
}

void DoorPhoneBinding::finished(const link::TransferOutcome& outcome) {
    // Observers hear of every outcome before the kind-specific handling below.
    observers_.notify([&outcome](MainWindowObserver& o) { o.transferEnded(outcome); });
    switch (outcome.kind) {
        case OutcomeKind::Ok:
        case OutcomeKind::Warning: {
            const std::string note = commandCaption() + ": OK (" + durationText(outcome.elapsedMs) + ")";
            observers_.notify([&note](MainWindowObserver& o) { o.transferSucceeded(note); });
            return;
        }
        case OutcomeKind::Cancelled:
            showCancelButton(false);
            reportCancelled(outcome);
            return;
        case OutcomeKind::Failed:
            // A Rejected failure leaves the cancel button alone and shows only the encoder's
            // detail as an error.
            if (outcome.reason == FailReason::Rejected) {
                // Nothing went out: the block did not encode.
                w_.showMessage(outcome.detail, form::MessageIcon::Error);
                return;
            }
            showCancelButton(false);
            // The status bar tells at once whether the cable is still there.
            if (outcome.reason == FailReason::NoAnswer) w_.refreshStatusBar();
            // NoAnswer shows a warning; every other failure shows an information box.
            w_.showMessage(failureMessage(outcome),
                           outcome.reason == FailReason::NoAnswer ? form::MessageIcon::Warning : form::MessageIcon::Information);
            return;
    }
}

std::string DoorPhoneBinding::failureMessage(const link::TransferOutcome& outcome) const {
    switch (outcome.reason) {
        case FailReason::NoAnswer: return notConnectedMessage();
        // RetriesUsedUp gets its own text without the detail; every other reason appends
        // outcome.detail to message 53.
        case FailReason::RetriesUsedUp: return w_.text("Message", 8, "Error in communication of phone numbers");
        default: return w_.text("Message", 53, "Error in communication") + outcome.detail;
    }
}

void DoorPhoneBinding::showCancelButton(bool visible) {
    if (form::Control* cancel = w_.form().find(lang::doorphone::kCancelTransferButton)) cancel->setVisible(visible);
}

std::string DoorPhoneBinding::ownText(TransferText text, const std::string& insert) const {
    return w_.text(lang::doorphone::transferText(text), insert);
}

std::string DoorPhoneBinding::commandCaption() const {
    const auto command = w_.doorPhone().command();
    if (!command) return {};
    // The menu caption without its accelerator ampersands, so "&Read all" becomes "Read all".
    std::string caption = w_.form().menuItem(std::string(transferMenuItem(*command))).caption();
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

bool DoorPhoneBinding::writing() const {
    const auto command = w_.doorPhone().command();
    return command && doorphone::writes(*command);
}

std::string DoorPhoneBinding::doneSoFar() const {
    const doorphone::WentThrough& done = w_.doorPhone().wentThrough();
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    // Whole parameters are named when done.params is set; otherwise a partial byte count is named,
    // and only for writes.
    if (done.params) add(ownText(writing() ? TransferText::ParamsWritten : TransferText::ParamsRead));
    else if (writing() && done.paramBytes > 0)
        add(ownText(TransferText::ParamBytesWritten, std::to_string(done.paramBytes)));
    if (done.numbers > 0)
        add(ownText(writing() ? TransferText::NumbersWritten : TransferText::NumbersRead, std::to_string(done.numbers)));
    // Parts are joined with ", ", so parameters plus some numbers give two parts.
    return text;
}

void DoorPhoneBinding::reportCancelled(const link::TransferOutcome& outcome) {
    const std::string caption = commandCaption();
    const std::string done = doneSoFar();
    // The "nothing" text is used only when doneSoFar is empty.
    const std::string nothing = ownText(writing() ? TransferText::NothingWritten : TransferText::NothingRead);
    const std::string note = caption + ": " + ownText(TransferText::Cancelled) + " (" + durationText(outcome.elapsedMs) +
                             ") - " + (done.empty() ? nothing : done);
    observers_.notify([&note](MainWindowObserver& o) { o.transferCancelled(note); });
    // The door phone holds part of what was sent: say so, and how to make it whole.
    if (writing() && !done.empty())
        w_.showMessage(caption + ": " + ownText(TransferText::Cancelled) + ".\n\n" + ownText(TransferText::DoneBeforeStop, done) +
                           "\n" + ownText(TransferText::RestKeepsOldValues, caption),
                       form::MessageIcon::Warning);
}

std::string DoorPhoneBinding::notConnectedMessage() const {
    std::string message = w_.text("Message", 9, "Communication error - Ostil DoorPhone is not connect");
    const std::string caption = commandCaption();
    // With no current command, the plain message stands alone.
    if (caption.empty()) return message;
    message += "\n\n";
    // Whatever went through before the stop is listed above the cable hint.
    if (const std::string done = doneSoFar(); !done.empty()) message += ownText(TransferText::DoneBeforeStop, done) + "\n";
    // cableAvailable decides between asking the user to check the cable and saying it is
    // disconnected.
    const bool cablePresent = w_.link().cableAvailable();
    return message + ownText(cablePresent ? TransferText::CheckTheCable : TransferText::CableDisconnected, caption);
}

// ---- Records ---------------------------------------------------------------------------

void DoorPhoneBinding::takeStatus(const std::string& record) {
    w_.transferState().ReceiveBuffer = record;
    // The decoder reads the record from ReceiveBuffer, so the buffer is set first.
    w_.codecs().DecodeStatusRecord();
}

bool DoorPhoneBinding::takeParamBlock(const std::string& block) {
    w_.transferState().ReceiveBuffer = block;
    return w_.codecs().DecodeParamBlock();
}

std::string DoorPhoneBinding::takeNumberRecord(int index, const std::string& record) {
    params::TransferState& t = w_.transferState();
    t.ReceiveBuffer = record;
    w_.codecs().DecodeNumberRecord(index);
    // The decoder may rewrite ReceiveBuffer; its content afterwards is what the engine gets back.
    return t.ReceiveBuffer;
}

doorphone::OutgoingBlock DoorPhoneBinding::paramBlockToSend() {
    doorphone::OutgoingBlock block;
    const params::EncodeResult r = w_.codecs().EncodeParamBlock();
    // On failure block.ok stays false and only message is filled, from the encoder's field, page
    // title and text.
    if (!r.ok) {
        // A field that is not a number (possible after loading a settings file) stops the
        // write before anything is sent: the door phone would get a wrong value otherwise.
        block.message = "The value \"" + r.text + "\" of \"" + r.field + "\" on the page \"" + r.pageTitle +
                        "\" is not a number.\r\nCorrect it and write again; nothing was sent.";
        return block;
    }
    block.ok = true;
    const auto& image = w_.transferState().OutgoingImage;
    // The image is indexed from 1, so byte i of the block is image position i+1, and each value is
    // cut to its low byte.
    for (std::size_t i = 0; i < block.bytes.size(); ++i) block.bytes[i] = static_cast<std::uint8_t>(image[i + 1] & 0xFF);
    return block;
}

doorphone::NumberRecordBytes DoorPhoneBinding::numberRecordToSend(int index) {
    w_.codecs().EncodeNumberRecord(index);
    const auto& image = w_.transferState().NumberImage;
    doorphone::NumberRecordBytes record{};
    // The same 1-based copy as the parameter block, one image position per record byte.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(image[i + 1] & 0xFF);
    return record;
}

// ---- Log -------------------------------------------------------------------------------

void DoorPhoneBinding::line(const std::string& text) { w_.log().WriteLogLine(text); }

// Raw bytes skip the CP1250 conversion that WriteLogLine applies.
void DoorPhoneBinding::bytes(const std::string& raw) { w_.log().WriteLogBytes(raw); }

}  // namespace ostil::mainwindow

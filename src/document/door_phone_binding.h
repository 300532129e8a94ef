#pragma once
// The door-phone document's face on the engine: the engine's events become the
// progress bar, the Cancel button, locked entry, messages and the window's
// observers; the records it reads and writes are the window's controls, through
// the door-phone codecs; its log lines go to the communication log.
#include "doorphone/door_phone_engine.h"
#include "doorphone/door_phone_ports.h"
#include "form/form.h"
#include "form/timer_control.h"
#include "form/user_interface.h"
#include "lang/door_phone_texts.h"
#include "link/link_state.h"
#include "document/comm_log.h"
#include "document/transfer_entry_lock.h"
#include "params/codec_hooks.h"
#include "params/transfer_state.h"

#include <string>

namespace ostil::document {

class DocumentObservers;

// What the binding asks of the window beyond its controls.
class TransferWindow {
public:
    virtual ~TransferWindow() = default;
    // One of our own texts in the language in use, with insert in place of its "%1".
    virtual std::string text(const lang::doorphone::OwnText& ownText, const std::string& insert = {}) const = 0;
    // A text of the language table with its built-in default.
    virtual std::string text(const std::string& section, int key, const std::string& builtIn) const = 0;
    virtual void showMessage(const std::string& text, form::MessageIcon icon) = 0;
    virtual void EnableLinkCommands(bool enable) = 0;
    virtual void setModified(bool modified) = 0;
    virtual void refreshStatusBar() = 0;
    // The selected model's defaults into the controls (a block read that does not decode).
    virtual void applyModelDefaults() = 0;
};

// The window's parts the binding works on.
struct TransferWindowParts {
    TransferWindow& window;
    form::Form& form;
    form::TimerControl& supervisorTimer;
    link::TLinkState& link;
    TCommLog& log;
    params::TransferState& state;
    const DocumentObservers& observers;
};

class DoorPhoneBinding : public doorphone::DoorPhoneEvents,
                         public doorphone::DoorPhoneRecords,
                         public doorphone::TransferLog,
                         public params::CodecHooks {
public:
    explicit DoorPhoneBinding(TransferWindowParts parts) : p_(parts) {}
    // The engine the events come from (asked what its command is and what went through).
    void bind(const doorphone::DoorPhoneEngine& engine) { engine_ = &engine; }

    // ---- Events ------------------------------------------------------------------------
    void started() override;
    void progress(int position, int maximum) override;
    void statusReceived() override;
    void finished(const link::TransferOutcome& outcome) override;
    void transferMode(doorphone::ModeStep step, bool cancelShows) override;
    void idle() override;
    void paramBlockRead(bool accepted) override;
    void numberRecordRead(int index) override;
    void numberRecordSending(int index) override;
    void statusShort() override;

    // ---- Records -------------------------------------------------------------------------
    void takeStatus(const std::string& record) override;
    bool takeParamBlock(const std::string& block) override;
    std::string takeNumberRecord(int index, const std::string& record) override;
    doorphone::OutgoingBlock paramBlockToSend() override;
    doorphone::NumberRecordBytes numberRecordToSend(int index) override;

    // ---- Log -------------------------------------------------------------------------------
    void line(const std::string& text) override;
    void bytes(const std::string& raw) override;

    // ---- What the codecs ask for ------------------------------------------------------------
    void logLine(const std::string& text) override { line(text); }
    void logBytes(const std::string& raw) override { bytes(raw); }
    void message(const std::string& text) override { p_.window.showMessage(text, form::MessageIcon::Information); }
    std::string text(const std::string& section, int key, const std::string& builtIn) const override {
        return p_.window.text(section, key, builtIn);
    }
    void restoreDefaults() override { p_.window.applyModelDefaults(); }

private:
    // What went through so far ("parameters read, phone numbers read: 37 of 198"); empty for nothing.
    std::string doneSoFar() const;
    std::string ownText(lang::doorphone::TransferText text, const std::string& insert = {}) const;
    // The caption of the running command's menu item, without its mnemonic.
    std::string commandCaption() const;
    bool writing() const;
    // Message 9 of a time-out, with what went through and what to do next.
    std::string notConnectedMessage() const;
    std::string failureMessage(const link::TransferOutcome& outcome) const;
    void reportCancelled(const link::TransferOutcome& outcome);
    void showCancelButton(bool visible);

    TransferWindowParts p_;
    const doorphone::DoorPhoneEngine* engine_ = nullptr;
    TransferEntryLock entryLock_;
};

// "12.3 s".
std::string durationText(long long elapsedMs);

}  // namespace ostil::document

#pragma once
// The main window's face on the door-phone engine: the engine's events become the
// progress bar, the Cancel button, locked entry, messages and the window's
// observers; the records it reads and writes are the window's controls, through
// the door-phone codecs; its log lines go to the communication log.
#include "doorphone/door_phone_ports.h"
#include "lang/door_phone_texts.h"
#include "mainwindow/transfer_entry_lock.h"

#include <string>

namespace ostil::mainwindow {

class MainWindow;
class MainWindowObservers;

class DoorPhoneBinding : public doorphone::DoorPhoneEvents,
                         public doorphone::DoorPhoneRecords,
                         public doorphone::TransferLog {
public:
    DoorPhoneBinding(MainWindow& window, const MainWindowObservers& observers) : w_(window), observers_(observers) {}

    // What went through so far ("parameters read, phone numbers read: 37 of 198"); empty for nothing.
    std::string doneSoFar() const;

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

private:
    std::string ownText(lang::doorphone::TransferText text, const std::string& insert = {}) const;
    // The caption of the running command's menu item, without its mnemonic.
    std::string commandCaption() const;
    bool writing() const;
    // Message 9 of a time-out, with what went through and what to do next.
    std::string notConnectedMessage() const;
    std::string failureMessage(const link::TransferOutcome& outcome) const;
    void reportCancelled(const link::TransferOutcome& outcome);
    void showCancelButton(bool visible);

    MainWindow& w_;
    const MainWindowObservers& observers_;
    TransferEntryLock entryLock_;
};

// "12.3 s".
std::string durationText(long long elapsedMs);

}  // namespace ostil::mainwindow

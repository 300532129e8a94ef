#pragma once
// The door-phone document: the core with its parts composed, started as OstilSet
// starts (Config.ini, language, model defaults and template, the cable, a settings
// file named on the command line) and closed as it closes (the save question,
// Config.ini, the log's tail). ostilctl runs it without a window; OstilSet's
// window core (mainwindow::MainWindow) builds on it.
#include "document/document_core.h"
#include "document/link_supervisor.h"
#include "document/transfer_commands.h"

#include <memory>
#include <string>
#include <vector>

namespace ostil::document {

class WriteSafeguards;

class DoorPhoneDocument : public DocumentCore {
public:
    explicit DoorPhoneDocument(DocumentServices services);
    ~DoorPhoneDocument() override;

    // ---- Start-up and closing ----------------------------------------------------
    // Runs when the program starts. args are the command-line arguments after the
    // program name.
    void Forw(const std::vector<std::string>& args);
    // Asks the save question, writes Config.ini and closes the log. Cancel at the
    // question (or a Save as that wrote nothing) keeps everything: false.
    bool FormClose();

    // ---- Link supervisor and transfers ------------------------------------------------
    // The supervisor's tick; a log that failed since the last one is told of first.
    void Timer2Timer();
    LinkSupervisor& supervisor() { return supervisor_; }
    const LinkSupervisor& supervisor() const { return supervisor_; }
    // A transfer as its menu entry starts it: nothing while a transfer runs or
    // without a connected cable (a parameter write then restarts the supervisor),
    // the button-count question before a parameter write. True when it has started.
    bool startTransfer(TransferCommand command);
    // The menu entries' handlers.
    void Readparameters1Click() { startTransfer(TransferCommand::ReadParameters); }
    void Readphonenumbers1Click() { startTransfer(TransferCommand::ReadNumbers); }
    void Readall1Click() { startTransfer(TransferCommand::ReadAll); }
    void Writeparameters1Click() { startTransfer(TransferCommand::WriteParameters); }
    void Writephonenumbers1Click() { startTransfer(TransferCommand::WriteNumbers); }
    void Writeall1Click() { startTransfer(TransferCommand::WriteAll); }
    // "Verify after writing" and "Keep a copy before writing" around the writes.
    WriteSafeguards& safeguards() { return *safeguards_; }

    // ---- The model and the settings file -------------------------------------------------
    ModelCommands& models() override { return *models_; }
    void applyModelDefaults() override;
    void applyModelTemplate() override;
    void loadSettingsFile(const std::string& path) override;
    bool saveSettingsAs() override;

private:
    void wireHandlers();
    void modelTableRead(const lang::ModelTable& models) override;
    // The question before a parameter write, when the button count shows: false
    // when the user declines it.
    bool confirmButtonCount();
    void readOrCreateConfig();
    void handleCommandLine(const std::vector<std::string>& args);

    std::unique_ptr<ModelCommands> models_;
    std::unique_ptr<WriteSafeguards> safeguards_;
    LinkSupervisor supervisor_{*this, doorPhone()};
};

}  // namespace ostil::document

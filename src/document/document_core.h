#pragma once
// What the door-phone document's parts work on: its Form (the parameter controls
// in the window's frame), Config.ini's program folder and language, the settings
// file's name and state, the communication log, the cable, the door-phone engine
// and its binding. No window: ostilctl runs it as it stands, OstilSet's window
// builds on it. The parts that need more (the model commands, the settings-file
// commands, the link supervisor, the write safeguards) are composed by
// DoorPhoneDocument; the core reaches the model commands through models().
#include "document/comm_log.h"
#include "document/document_observer.h"
#include "document/door_phone_binding.h"
#include "document/program_config.h"
#include "document/schedule_state.h"
#include "doorphone/door_phone_engine.h"
#include "form/form.h"
#include "form/timer_control.h"
#include "form/user_interface.h"
#include "lang/door_phone_language.h"
#include "lang/door_phone_texts.h"
#include "lang/translating_user_interface.h"
#include "link/link_state.h"
#include "params/door_phone_codecs.h"
#include "params/transfer_state.h"
#include "platform/clock.h"
#include "platform/program_file.h"
#include "platform/serial_device.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostil::document {

using form::Answer;
using form::MessageIcon;
using form::Question;
using form::UserInterface;

class ModelCommands;

struct DocumentServices {
    Clock& clock;
    DeviceBus& bus;
    UserInterface& ui;
    // The executable's folder, with a trailing separator.
    std::string programFolder;
    // Starts a program by path; replaced in tests.
    std::function<bool(const std::string&)> startProgram;
    // True for a document that only reads the program folder (ostilctl's file
    // commands): Config.ini is never created or deleted and no log is opened.
    bool leaveFolderAlone = false;
};

class DocumentCore : public TransferWindow, private lang::DoorPhoneLanguageHost {
public:
    // The application title: the caption of the program's message boxes.
    static constexpr const char* kApplicationTitle = "Ostil Set";

    explicit DocumentCore(DocumentServices services);
    ~DocumentCore() override;
    DocumentCore(const DocumentCore&) = delete;
    DocumentCore& operator=(const DocumentCore&) = delete;

    form::Form& form() { return form_; }
    link::TLinkState& link() { return link_; }
    TCommLog& log() { return log_; }
    Clock& clock() { return services_.clock; }
    DeviceBus& bus() { return services_.bus; }
    UserInterface& ui() { return services_.ui; }

    // ---- Menu and tree handlers that change the document -----------------------------
    void LogFile1Click();
    void Language1Click();
    // Entry i of the Language menu (0 = az11).
    void LanguageEntryClick(int entry);
    void TreeView1Change(int treeIndex);

    // ---- Transfers ------------------------------------------------------------------------
    // The door-phone engine's wake.
    void Timer1Timer() { engine_.tick(); }
    void EnableLinkCommands(bool enable) override;
    // Both day/night pictures switch the door phone's mode.
    void switchDayNight();
    void Image2Click() { switchDayNight(); }
    // Tells the observers a later word on the transfer that ended (transferNoted).
    void noteTransfer(const std::string& note);
    // The door phone's transfers, polls and clock bytes.
    doorphone::DoorPhoneEngine& doorPhone() { return engine_; }
    const doorphone::DoorPhoneEngine& doorPhone() const { return engine_; }
    // The records the transfers read and write: the controls through the codecs.
    doorphone::DoorPhoneRecords& transferRecords() { return binding_; }

    // Those who follow the transfers, the document and the language; removed before they go.
    void addObserver(DocumentObserver& observer) { observers_.add(observer); }
    void removeObserver(DocumentObserver& observer) { observers_.remove(observer); }

    // ---- Language texts ---------------------------------------------------------------
    // A text of the language table with its built-in default.
    std::string text(const std::string& section, int key, const std::string& builtIn) const override;
    // One of our own texts, with insert in place of its "%1".
    std::string text(const lang::doorphone::OwnText& ownText, const std::string& insert = {}) const override;

    const lang::DoorPhoneLanguage& language() const { return language_; }
    // The block, status and number codecs working on this document's controls and transfer state.
    params::DoorPhoneCodecs& codecs() { return codecs_; }
    // Other windows register their forms so that the language reaches them too.
    void addLanguageForm(form::Form& f);
    // Reads the language file in use and applies it to every registered form.
    void applyLanguage();

    // ---- The model and the settings file -------------------------------------------------
    // The model list, picture, template and defaults, with MaxBasicButtons and LabelKind.
    virtual ModelCommands& models() = 0;
    // The selected model's defaults, and its template.
    void applyModelDefaults() override = 0;
    void applyModelTemplate() override = 0;
    // Loads a settings file into the controls; a file that does not load whole is
    // refused with a message and the current file stays.
    virtual void loadSettingsFile(const std::string& path) = 0;
    // Save as: asks for a name (the current one proposed when proposesFileName);
    // true when the file was written.
    virtual bool saveSettingsAs() = 0;

    // Choices made outside Config.ini (the command-line tool): applied right after it is read.
    void overrideModel(int model) { modelOverride_ = model; }
    void overrideLanguage(const std::string& languageFile) { languageOverride_ = languageFile; }

    // ---- State ---------------------------------------------------------------------
    // The executable's folder, with a trailing separator.
    const std::string& programFolder() const { return programFolder_; }
    // The language file in use (read at start-up, or chosen in the Language menu).
    const std::string& languageFile() const { return languageFile_; }
    void setLanguageFile(const std::string& path) { languageFile_ = path; }
    // The language files the Language menu's entries stand for (empty: none).
    const std::array<std::string, 20>& languageMenuPaths() const { return languagePaths_; }
    // The current settings file; empty when none is.
    const std::string& settingsFileName() const { return settingsFileName_; }
    void setSettingsFileName(const std::string& path) { settingsFileName_ = path; }
    // Save as proposes the current file's name (when the close question asks to save).
    bool proposesFileName() const { return proposeFileName_; }
    // The model selected at start (Config.ini's "Communicator").
    int startModelIndex() const { return startModelIndex_; }
    void setStartModelIndex(int index) { startModelIndex_ = index; }
    // Reply bytes, images to write and the decoded door-phone status.
    params::TransferState& transferState() { return transfer_; }
    const params::TransferState& transferState() const { return transfer_; }
    // The timetable's clipboard and selection.
    ScheduleState& scheduleState() { return schedule_; }
    const ScheduleState& scheduleState() const { return schedule_; }

    // The engine's wake: it runs when the port has received the bytes it waits for,
    // or at its deadline, never on a fixed tick (see link::ReceiveWatch).
    link::ReceiveWatch& replyWatch() { return engine_.replyWatch(); }
    // The supervisor's tick (Timer2Timer), once a second.
    form::TimerControl& supervisorTimer() { return supervisorTimer_; }

    // The program title with the first four characters of the version ("OstilSet   V2.06").
    std::string windowTitle(const std::string& programTitle) const;
    // PC clock text "DD.MM.YYYY / hh:mm:ss".
    std::string pcClockText();
    // Status-bar panel 2: the file-name part of the settings file.
    void refreshStatusBar() override;
    std::string configPath() const { return configFilePath(programFolder_, TProgramConfig::kFileName); }
    std::string logPath() const { return stateFilePath(programFolder_, TCommLog::kFileName); }
    // A modal message box with the program's title.
    void showMessage(const std::string& text, MessageIcon icon = MessageIcon::Information) override;

    // ---- The settings as a document ---------------------------------------------------
    // Unsaved changes: set by user edits and by reads from the door phone, cleared by
    // New, Open and Save.
    bool modified() const { return modified_; }
    void setModified(bool modified) override;
    // Before New and Open throw the values away: with unsaved changes, asks the
    // close's save question with Cancel; Yes runs Save as. True when the values may
    // go (saved, discarded, or nothing unsaved).
    bool mayDiscardChanges();
    // Where the file dialogs start: the folder of the last settings file opened or
    // saved, else the program folder.
    std::string settingsFolder() const;

protected:
    const DocumentServices& services() const { return services_; }
    DocumentObservers& observers() { return observers_; }
    void fillLanguageMenu();
    // The save question (Message 44, Yes preselected) with Cancel.
    Answer askToSave();
    // Save as with the current file proposed; true when the file was written.
    bool saveProposingCurrentFile();
    // False when the log file cannot be created (the log stays off).
    bool openLog();
    void tellLogNotWritten(const std::string& reason);
    // Writes Config.ini; a failure is told once a session.
    void saveConfig(const TProgramConfig& config);
    // Texts the program composes from the language: the log switch, the title, the
    // status bar, the page title and the check at the language in use.
    void refreshLanguageTexts();
    // A log failure not yet told (the supervisor's tick tells it); empty for none.
    std::string takeLogFailure() { return std::exchange(logFailure_, {}); }
    bool logFailurePending() const { return !logFailure_.empty(); }

    // Start-up state that the document's start-up sets.
    void restoreProgramFolder() { programFolder_ = services_.programFolder; }
    void setProposesFileName(bool propose) { proposeFileName_ = propose; }
    const std::optional<int>& modelOverride() const { return modelOverride_; }
    const std::optional<std::string>& languageOverride() const { return languageOverride_; }

    // What applying a language tells the document.
    void languageMessage(const std::string& text) override;
    void languageLogLine(const std::string& line) override;

private:
    void wireLanguage();
    void logFailed(const std::string& reason);
    // The log switch's caption and check follow the log.
    void refreshLogSwitch();
    static DocumentServices withUi(DocumentServices services, UserInterface& ui);

    // Every message in the language in use; what the services' ui is.
    lang::TranslatingUserInterface translatingUi_;
    DocumentServices services_;
    std::string programFolder_;
    std::string languageFile_;
    std::array<std::string, 20> languagePaths_;
    std::string settingsFileName_;
    bool proposeFileName_ = false;
    int startModelIndex_ = 0;
    std::optional<int> modelOverride_;
    std::optional<std::string> languageOverride_;
    params::TransferState transfer_;
    ScheduleState schedule_;
    form::TimerControl supervisorTimer_{2000, true};
    form::Form form_;
    link::TLinkState link_;
    TCommLog log_;
    lang::DoorPhoneLanguage language_;
    params::DoorPhoneCodecs codecs_{form_, transfer_, binding_};
    DocumentObservers observers_;
    std::vector<form::Form*> forms_;
    bool modified_ = false;
    bool configNoticeGiven_ = false;
    std::string logFailure_;  // a log failure not yet told
    std::string lastSettingsFolder_;
    int treeIndex_ = 0;
    DoorPhoneBinding binding_{{*this, form_, supervisorTimer_, link_, log_, transfer_, observers_}};
    doorphone::DoorPhoneEngine engine_{services_.clock, link_, binding_, binding_, binding_};
};

}  // namespace ostil::document

#pragma once
// The door-phone program's main window, without any drawing: start-up, the page
// tree, menus, Config.ini, the communication log, the link supervisor and closing.
// The window layer shows its Form and calls the handlers below.
#include "form/form.h"
#include "form/modal_windows.h"
#include "lang/door_phone_language.h"
#include "lang/door_phone_texts.h"
#include "lang/translating_user_interface.h"
#include "link/link_state.h"
#include "doorphone/door_phone_engine.h"
#include "mainwindow/comm_log.h"
#include "mainwindow/door_phone_binding.h"
#include "mainwindow/field_rules.h"
#include "mainwindow/link_supervisor.h"
#include "mainwindow/main_window_display.h"
#include "mainwindow/main_window_observer.h"
#include "mainwindow/program_config.h"
#include "mainwindow/schedule.h"
#include "form/timer_control.h"
#include "mainwindow/transfer_commands.h"
#include "form/user_interface.h"
#include "platform/clock.h"
#include "platform/program_file.h"
#include "params/door_phone_codecs.h"
#include "params/encode_outcome.h"
#include "params/transfer_state.h"
#include "platform/serial_device.h"

#include <array>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostil::about {
class AboutWindow;
class HelpWindow;
}  // namespace ostil::about
namespace ostil::print {
class PrintHost;
}  // namespace ostil::print
namespace ostil::firmware {
class FirmwareWindow;
}  // namespace ostil::firmware

namespace ostil::mainwindow {

using form::Answer;
using form::MessageIcon;
using form::Question;
using form::UserInterface;

class ModelCommands;
class LabelWindows;
class ToneSamples;
class WriteSafeguards;

struct MainWindowServices {
    Clock& clock;
    DeviceBus& bus;
    UserInterface& ui;
    // The executable's folder, with a trailing separator.
    std::string programFolder;
    // Starts a program by path; replaced in tests.
    std::function<bool(const std::string&)> startProgram;
    // True for a window that only reads the program folder (ostilctl's file
    // commands): Config.ini is never created or deleted and no log is opened.
    bool leaveFolderAlone = false;
};

class MainWindow : public TransferWindow, private lang::DoorPhoneLanguageHost {
public:
    // The application title: the caption of the program's message boxes.
    static constexpr const char* kApplicationTitle = "Ostil Set";

    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    form::Form& form() { return form_; }
    link::TLinkState& link() { return link_; }
    TCommLog& log() { return log_; }
    Clock& clock() { return services_.clock; }
    DeviceBus& bus() { return services_.bus; }
    UserInterface& ui() { return services_.ui; }

    // ---- Start-up and closing ----------------------------------------------------
    // Runs when the window is first shown. args are the command-line arguments
    // after the program name.
    void Forw(const std::vector<std::string>& args);
    // Asks the save question, writes Config.ini, closes the log and starts the
    // keypad program when that was asked for. Cancel at the question keeps the
    // window open: false, and nothing else happens.
    bool FormClose();

    // ---- Menu and tree handlers ---------------------------------------------------
    void LogFile1Click();
    void Language1Click();
    // Entry i of the Language menu (0 = az11).
    void LanguageEntryClick(int entry);
    void TreeView1Change(int treeIndex);
    void Packtree1Click();
    void Unpacktree1Click();
    void key1Click();
    void Exit1Click();

    // ---- Link supervisor and transfers ------------------------------------------------
    // The supervisor's tick; a log that failed since the last one is told of first.
    void Timer2Timer();
    LinkSupervisor& supervisor() { return supervisor_; }
    const LinkSupervisor& supervisor() const { return supervisor_; }
    // The door-phone engine's wake.
    void Timer1Timer() { engine_.tick(); }
    void EnableLinkCommands(bool enable) override;
    // A transfer as its menu entry starts it: nothing while a transfer runs or
    // without a connected cable (a parameter write then restarts the supervisor),
    // the button-count question before a parameter write. True when it has started.
    bool startTransfer(TransferCommand command);
    // Both day/night pictures switch the door phone's mode.
    void switchDayNight();
    // The menu entries' handlers.
    void Readparameters1Click() { startTransfer(TransferCommand::ReadParameters); }
    void Readphonenumbers1Click() { startTransfer(TransferCommand::ReadNumbers); }
    void Readall1Click() { startTransfer(TransferCommand::ReadAll); }
    void Writeparameters1Click() { startTransfer(TransferCommand::WriteParameters); }
    void Writephonenumbers1Click() { startTransfer(TransferCommand::WriteNumbers); }
    void Writeall1Click() { startTransfer(TransferCommand::WriteAll); }
    void Image2Click() { switchDayNight(); }
    // "Verify after writing" and "Keep a copy before writing" around the writes.
    WriteSafeguards& safeguards() { return *safeguards_; }
    // Tells the observers a later word on the transfer that ended (transferNoted).
    void noteTransfer(const std::string& note);
    // The door phone's transfers, polls and clock bytes.
    doorphone::DoorPhoneEngine& doorPhone() { return engine_; }
    const doorphone::DoorPhoneEngine& doorPhone() const { return engine_; }
    // The records the transfers read and write: the window's controls through the codecs.
    doorphone::DoorPhoneRecords& transferRecords() { return binding_; }

    // Those who follow the transfers, the document and the language; removed before they go.
    void addObserver(MainWindowObserver& observer) { observers_.add(observer); }
    void removeObserver(MainWindowObserver& observer) { observers_.remove(observer); }

    // ---- Language texts ---------------------------------------------------------------
    // A text of the language table with its built-in default.
    std::string text(const std::string& section, int key, const std::string& builtIn) const override;
    // One of our own texts, with insert in place of its "%1".
    std::string text(const lang::doorphone::OwnText& ownText, const std::string& insert = {}) const override;

    const lang::DoorPhoneLanguage& language() const { return language_; }
    // The block, status and number codecs working on this window's controls and transfer state.
    params::DoorPhoneCodecs& codecs() { return codecs_; }
    // Other windows register their forms so that the language reaches them too.
    void addLanguageForm(form::Form& f);
    // Reads the language file in use and applies it to every registered form.
    void applyLanguage();

    // ---- The model and the settings file -------------------------------------------------
    // The model list, picture, template and defaults, with MaxBasicButtons and LabelKind.
    ModelCommands& models() { return *models_; }
    // The selected model's defaults, and its template.
    void applyModelDefaults() override;
    void applyModelTemplate() override;
    // Loads a settings file into the controls; a file that does not load whole is
    // refused with a message and the current file stays.
    void loadSettingsFile(const std::string& path);
    // Save as: asks for a name (the current one proposed when proposesFileName);
    // true when the file was written.
    bool saveSettingsAs();

    // ---- The window layer and other windows ---------------------------------------------
    // The window layer, once it shows this window; nullptr takes it away.
    void setDisplay(MainWindowDisplay* display) { display_ = display; }
    MainWindowDisplay* display() const { return display_; }
    // How other windows show, the label windows' included; nullptr: they show nothing.
    void setModalWindows(form::ModalWindows* windows);
    form::ModalWindows* modalWindows() const { return modalWindows_; }
    // Another window's form (by its name), modally, when a window layer shows this one.
    void showModal(const std::string& formName);
    // The print dialog and the busy cursor of the window layer; nullptr without one.
    print::PrintHost* printHost() const;
    // The About window (TForm2) and the help window (TForm3).
    about::AboutWindow& aboutWindow() { return *aboutWindow_; }
    about::HelpWindow& helpWindow() { return *helpWindow_; }
    // The label windows of Print labels (TForm14, TForm7, TForm5).
    LabelWindows& labelWindows() { return *labelWindows_; }
    // The firmware upgrade window (TForm4).
    firmware::FirmwareWindow& firmwareWindow() { return *firmwareWindow_; }
    // The tone-sample window of Sample of tones (TForm6).
    ToneSamples& toneSamples() { return *toneSamples_; }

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
    // The keypad program starts when the window has closed (File > Keypad).
    bool startsKeypadOnClose() const { return startKeypadOnClose_; }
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

    // ---- The settings in the window as a document ---------------------------------------
    // Unsaved changes: set by user edits and by reads from the door phone, cleared by
    // New, Open and Save.
    bool modified() const { return modified_; }
    void setModified(bool modified) override;
    // Before New and Open throw the window's values away: with unsaved changes, asks
    // the close's save question with Cancel; Yes runs Save as. True when the values
    // may go (saved, discarded, or nothing unsaved).
    bool mayDiscardChanges();
    // Where the file dialogs start: the folder of the last settings file opened or
    // saved, else the program folder.
    std::string settingsFolder() const;

private:
    void wireHandlers();
    void wireLanguage();
    // What applying a language tells the window.
    void languageMessage(const std::string& text) override;
    void languageLogLine(const std::string& line) override;
    void modelTableRead(const lang::ModelTable& models) override;
    // The question before a parameter write, when the button count shows: false
    // when the user declines it.
    bool confirmButtonCount();
    void fillLanguageMenu();
    void readOrCreateConfig();
    void handleCommandLine(const std::vector<std::string>& args);
    void startKeypadProgram();
    // The save question (Message 44, Yes preselected) with Cancel.
    Answer askToSave();
    // Save as with the current file proposed; true when the file was written.
    bool saveProposingCurrentFile();
    // False when the log file cannot be created (the log stays off).
    bool openLog();
    void tellLogNotWritten(const std::string& reason);
    void logFailed(const std::string& reason);
    // Writes Config.ini; a failure is told once a session.
    void saveConfig(const TProgramConfig& config);
    // Texts the program composes from the language: the log switch, the title, the
    // status bar, the page title and the check at the language in use.
    void refreshLanguageTexts();
    // The log switch's caption and check follow the log.
    void refreshLogSwitch();
    static MainWindowServices withUi(MainWindowServices services, UserInterface& ui);

    // Every message in the language in use; what the services' ui is.
    lang::TranslatingUserInterface translatingUi_;
    MainWindowServices services_;
    std::string programFolder_;
    std::string languageFile_;
    std::array<std::string, 20> languagePaths_;
    bool startKeypadOnClose_ = false;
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
    MainWindowObservers observers_;
    MainWindowDisplay* display_ = nullptr;
    form::ModalWindows* modalWindows_ = nullptr;
    // The parts composed into the window, made in the constructor in this order.
    std::unique_ptr<ModelCommands> models_;
    std::unique_ptr<LabelWindows> labelWindows_;
    std::unique_ptr<ToneSamples> toneSamples_;
    std::unique_ptr<about::AboutWindow> aboutWindow_;
    std::unique_ptr<about::HelpWindow> helpWindow_;
    std::unique_ptr<firmware::FirmwareWindow> firmwareWindow_;
    std::unique_ptr<WriteSafeguards> safeguards_;
    std::vector<form::Form*> forms_;
    bool modified_ = false;
    bool configNoticeGiven_ = false;
    std::string logFailure_;  // a log failure not yet told
    std::string lastSettingsFolder_;
    int treeIndex_ = 0;
    DoorPhoneBinding binding_{{*this, form_, supervisorTimer_, link_, log_, transfer_, observers_}};
    doorphone::DoorPhoneEngine engine_{services_.clock, link_, binding_, binding_, binding_};
    LinkSupervisor supervisor_{*this, engine_};
};

}  // namespace ostil::mainwindow

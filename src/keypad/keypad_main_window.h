#pragma once
// The keypad program's main window (TForm1) without any drawing: start-up, the
// main timer, the menu, Config.ini, the entry and enabling rules, the language
// and closing. The parameter set lives in its Form; the keypad engine runs the
// exchanges, and this core is its face: it binds the engine's events to the
// exchange window (TForm6), the menu commands and the messages. The window layer
// shows the Forms and implements KeypadWindowHost.
#include "form/form.h"
#include "form/modal_windows.h"
#include "keypad/colour_window.h"
#include "keypad/keypad_about_window.h"
#include "keypad/keypad_config.h"
#include "keypad/keypad_file_commands.h"
#include "keypad/keypad_language.h"
#include "keypad/keypad_engine.h"
#include "keypad/keypad_write_safeguards.h"
#include "lang/translating_user_interface.h"
#include "form/timer_control.h"
#include "form/user_interface.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostil::print {
class PrintHost;
}

namespace ostil::keypad {

struct KeypadServices {
    Clock& clock;
    DeviceBus& bus;
    form::UserInterface& ui;
    // The process's current folder, asked afresh before each use.
    std::function<std::string()> workingFolder;
    // Starts a program by path (no shell).
    std::function<bool(const std::string&)> startProgram;
};

// What the window layer does for the core.
class KeypadWindowHost {
public:
    virtual ~KeypadWindowHost() = default;
    // Shows the exchange window modally; it wakes the engine's watch until the
    // exchange has ended (exchangeWindowClosed).
    virtual void runExchangeWindow(KeypadEngine& engine) = 0;
    // The intro window goes and the main window takes input.
    virtual void closeIntro() = 0;
    // Closes the real window, which then calls FormClose.
    virtual void closeWindow() = 0;
    // The exchange has ended: the exchange window closes (the modal run ends).
    virtual void exchangeWindowClosed() {}
    // A language file has been applied (at start-up and on a choice from the menu).
    virtual void languageApplied() {}
};

class KeypadMainWindow : private link::EngineEvents, private KeypadExchangeRunner {
public:
    static constexpr const char* kApplicationTitle = "Zemi Keyboard";
    static constexpr int kFirstTickMs = 4000;
    static constexpr int kTickMs = 300;

    KeypadMainWindow(KeypadServices services, KeypadWindowHost& host);
    KeypadMainWindow(const KeypadMainWindow&) = delete;
    KeypadMainWindow& operator=(const KeypadMainWindow&) = delete;

    form::Form& form() { return form_; }
    form::Form& introForm() { return intro_; }
    ColourWindow& colourWindow() { return colours_; }
    KeypadAboutWindow& aboutWindow() { return about_; }
    KeypadEngine& engine() { return engine_; }
    // The exchange window (TForm6): Label1 and ProgressBar1.
    form::Form& exchangeForm() { return exchange_; }
    form::TimerControl& timer() { return timer_; }
    const KeypadLanguage& language() const { return language_; }
    const KeypadWriteSafeguards& safeguards() const { return safeguards_; }

    // ---- Start-up, timer, closing ----------------------------------------------------
    // When the window is first shown; args are the command-line arguments.
    void FormShow(const std::vector<std::string>& args);
    void Timer1Timer();
    // Asks the save question (with Cancel), writes Config.ini, starts the door-phone
    // program when asked for. Cancel, or Yes and then no file written, keeps the
    // window open: false, and nothing else happens.
    bool FormClose();
    // Unsaved changes: set by user edits and reads from the keypad, cleared by New,
    // Open and Save.
    bool modified() const { return modified_; }
    bool introShowing() const { return introShowing_; }
    // A file handed over by a second start: opened as File > Open opens the chosen
    // file, after the same question about unsaved changes.
    void openHandedFile(const std::string& path) {
        if (mayDiscardChanges() && files_.openChosen(path)) modified_ = false;
    }

    // ---- State the window layer and tests look at ----------------------------------------
    const std::string& languageFile() const { return languageFile_; }
    const std::string& settingsFile() const { return files_.settingsFile(); }
    std::string workingFolder() const { return services_.workingFolder(); }
    std::string configPath() const;

    // The print dialog and the busy cursor; without one, the print command does nothing.
    void setPrintHost(print::PrintHost* host) { printHost_ = host; }

    // ---- Colours and the About window (keypad_windows_commands.cpp) -----------------
    // Gives every window of the program the checked colour of the colour window.
    void ApplyColourScheme();
    int schemeColour() const { return schemeColour_; }
    // How the colour and About windows show and close; nullptr: they show nothing.
    void setModalWindows(form::ModalWindows* windows) { modalWindows_ = windows; }
    form::ModalWindows* modalWindows() const { return modalWindows_; }

private:
    // link::EngineEvents: the exchange window's bar, the commands, the messages.
    void started() override { enableExchangeCommands(false); }
    void progress(int position, int maximum) override;
    void finished(const link::TransferOutcome& outcome) override;
    // KeypadExchangeRunner: the window layer shows the exchange window.
    void runExchange(KeypadEngine& engine) override { host_.runExchangeWindow(engine); }
    void exchangeEnded() override {
        timer_.start();
        host_.exchangeWindowClosed();
    }
    // A block read from the keypad, into the controls.
    void decodeBlock(const KeypadBlock& block);
    void enableExchangeCommands(bool enable);

    void installMenu();
    void installColoursAndAbout();
    void Barvy1Click();
    void Oprogramu2Click();
    void installEntryRules();
    void Novy1Click();
    // Before New and Open: with unsaved changes, the save question with Cancel; Yes
    // runs Save as. True when the values may go.
    bool mayDiscardChanges();
    // The close question of the Part (Message 147, Yes preselected), with Cancel.
    form::Answer askToSave();
    // Value-changing commands and the fields take no input while an exchange runs.
    void lockDuringExchange(bool locked);
    // After Read or Write: a message when the block went through, or when a write
    // stopped part-way (finished() has already said why an exchange failed).
    void tellExchangeEnd(bool write, const link::TransferOutcome& outcome);
    // Write: the copy before it and the read-back after it, when the Option menu asks for them.
    void Zapsat1Click();
    // Prints the settings on the printer chosen in the print dialog.
    void isk1Click();
    void applyEnablingRules();
    void fillLanguageMenu();
    void languageEntryClick(int entry);
    void applyLanguage();
    void refreshCaption();
    void refreshStatusBar();
    void readConfig();
    // A Config.ini that cannot be written is told of once a session.
    void tellConfigNotSaved(const std::string& reason);
    bool handleCommandLine(const std::vector<std::string>& args);
    void showMessage(const std::string& text);
    std::string file(const std::string& name) const;

    // Every message in the language in use; what the services' ui is.
    lang::TranslatingUserInterface translatingUi_;
    KeypadServices services_;
    KeypadWindowHost& host_;
    form::Form form_{"TForm1"};
    form::Form intro_{"TForm8"};
    KeypadLanguage language_;
    form::Form exchange_{"TForm6"};
    KeypadEngine engine_;
    KeypadFileCommands files_;
    KeypadWriteSafeguards safeguards_;
    ColourWindow colours_;
    KeypadAboutWindow about_;
    form::TimerControl timer_{kFirstTickMs};

    std::string languageFile_;
    std::array<std::string, 11> languagePaths_;
    int schemeColour_ = kSchemeColours[0];
    bool fileFromCommandLine_ = false;
    bool startDoorPhoneProgram_ = false;
    bool introShowing_ = true;
    bool modified_ = false;
    print::PrintHost* printHost_ = nullptr;
    form::ModalWindows* modalWindows_ = nullptr;
    bool configNoticeGiven_ = false;
};

}  // namespace ostil::keypad

#pragma once
// What the commands build on: the bus (a cable or the simulated door phone), the
// clock, and the door-phone document, started exactly as OstilSet starts it.
#include "cli/cli_environment.h"
#include "cli/cli_commands.h"
#include "document/door_phone_document.h"
#include "document/simulator_power_up.h"
#include "form/user_interface.h"
#include "platform/clock.h"
#include "platform/serial_device.h"

#include <functional>
#include <memory>
#include <string>

namespace ostil::cli {

// The process's real clock.
Clock* defaultClock();
// The simulated door phone on its cable when --simulate is given, else the tty bus.
std::unique_ptr<DeviceBus> makeBus(const GlobalOptions& options, Clock& clock);
// The system clock and makeBus: what the program runs on.
const Environment& systemEnvironment();

// Messages go to standard error; questions are asked on the terminal, answered
// yes by --yes, and refused when nobody can answer.
class TerminalUserInterface : public form::UserInterface {
public:
    TerminalUserInterface(Streams& io, bool assumeYes) : io_(io), assumeYes_(assumeYes) {}
    void showMessage(const std::string& text, const std::string& caption, form::MessageIcon icon) override;
    // Nothing typed is No (a script never overwrites or writes by accident); Cancel is never chosen.
    form::Answer ask(const form::Question& question) override;
    std::optional<std::string> chooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFileToSave(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // Messages shown so far (a command decides from them whether it failed).
    int messageCount() const { return messages_; }
    const std::string& lastMessage() const { return last_; }
    // Questions answered no (or that nobody could answer).
    int declinedCount() const { return declined_; }
    // Runs before anything is written to standard error (a progress line ends first).
    std::function<void()> beforeOutput;
    // From here, messages are counted and kept instead of printed: a failed transfer
    // is told in one line, its message with what it means for the user.
    void holdMessages() { holding_ = true; }
    // Prints from here on again; the messages kept, joined by "; " ("" for none).
    std::string releaseMessages();

private:
    bool yesOrNo(const std::string& text);
    Streams& io_;
    bool assumeYes_;
    int messages_ = 0;
    int declined_ = 0;
    std::string last_;
    bool holding_ = false;
    std::string held_;
};

// What a session may do to the program folder.
enum class FolderUse {
    ReadWrite,  // as OstilSet: Config.ini created when missing, the log written
    ReadOnly,   // file commands: the folder is read and nothing in it changes
};

// The door-phone document without a window: the same start-up as OstilSet (Config.ini,
// language, model defaults and template, the cable), on the given bus.
class Session {
public:
    Session(const Invocation& inv, Streams& io, DeviceBus& bus, Clock& clock, FolderUse use = FolderUse::ReadWrite);
    document::DoorPhoneDocument& document() { return *document_; }
    TerminalUserInterface& ui() { return ui_; }
    // Runs the start-up as OstilSet does.
    void start();
    // Ends the session: the communication log gets its tail lines.
    ~Session();

private:
    bool yesOrNo(const std::string& text);
    const Invocation& inv_;
    Streams& io_;
    FolderUse use_;
    TerminalUserInterface ui_;
    std::unique_ptr<document::DoorPhoneDocument> document_;
    std::unique_ptr<document::SimulatorPowerUp> simulatorPowerUp_;
};

// A bus with nothing attached, for commands that never touch a device.
std::unique_ptr<DeviceBus> makeEmptyBus(Clock& clock);

}  // namespace ostil::cli

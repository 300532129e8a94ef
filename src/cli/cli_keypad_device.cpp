// ostilctl keypad status / read / write: the keypad window's core on the line,
// its exchanges run without a window.
#include "cli/cli_commands.h"
#include "cli/cli_json.h"
#include "cli/cli_session.h"
#include "cli/cli_settings.h"

#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_main_window.h"
#include "params/parameter_access.h"
#include "platform/host.h"
#include "sim/simulated_keypad_bus.h"

#include <ostream>

namespace ostil::cli {
namespace {

// Messages go to standard error; every question is answered No without asking
// (the start question of the window has no place in a script).
class KeypadTerminal : public form::UserInterface {
public:
    explicit KeypadTerminal(Streams& io) : io_(io) {}
    void showMessage(const std::string& text, const std::string&, form::MessageIcon) override {
        ++messages_;
        io_.err << "ostilctl: " << terminalText(text) << "\n";
    }
    form::Answer ask(const form::Question&) override { return form::Answer::No; }
    std::optional<std::string> chooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFileToSave(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int messages() const { return messages_; }

private:
    Streams& io_;
    int messages_ = 0;
};

// The keypad window started as Klavin starts it, and its first tick (the quiet version query).
class KeypadDeviceSession {
public:
    KeypadDeviceSession(const Invocation& inv, Streams& io)
        : clock_(inv.env->clock),
          bus_(inv.global.simulate.empty() ? inv.env->makeBus(inv.global) : sim::makeSimulatedKeypadBus(clock_)),
          ui_(io),
          host_(clock_),
          window_(keypad::KeypadServices{clock_, *bus_, ui_,
                                         [folder = inv.global.folder] { return folder.empty() ? executableFolder() : folder; },
                                         [](const std::string&) { return false; }},
                  host_) {
        window_.FormShow({});
        // What start-up said (a Config.ini that cannot be written) is no failure of the line.
        startUpMessages_ = ui_.messages();
        window_.Timer1Timer();
    }
    keypad::KeypadMainWindow& window() { return window_; }
    bool failed() {
        return ui_.messages() > startUpMessages_ || window_.link().exchangeFailed() || window_.link().notKeypad() ||
               window_.link().versionText().empty();
    }

private:
    Clock& clock_;
    std::unique_ptr<DeviceBus> bus_;
    KeypadTerminal ui_;
    keypad::HeadlessKeypadHost host_;
    keypad::KeypadMainWindow window_;
    int startUpMessages_ = 0;
};

bool isKeypadFile(const std::string& path, Streams& io) {
    if (upperExtension(path) == keypad::kKeypadFileExtension) return true;
    io.err << "ostilctl: " << terminalText(path) << ": a keypad settings file ends in .KDI\n";
    return false;
}

}  // namespace

int commandKeypadStatus(const Invocation& inv, Streams& io) {
    KeypadDeviceSession session(inv, io);
    auto& link = session.window().link();
    if (link.exchangeFailed() || link.notKeypad() || link.versionText().empty()) {
        io.err << "ostilctl: no keypad answered (" << terminalText(link.linkText()) << ")\n";
        return kExitDevice;
    }
    if (inv.hasFlag("--json")) io.out << "{\n  \"firmware\": " << jsonString(link.versionText()) << "\n}\n";
    else io.out << "Firmware: " << terminalText(link.versionText()) << "\n";
    return kExitOk;
}

int commandKeypadRead(const Invocation& inv, Streams& io) {
    if (!isKeypadFile(inv.args[0], io) || !checkFileToSave(inv.args[0], "nothing was read", io)) return kExitDiffers;
    KeypadDeviceSession session(inv, io);
    auto& w = session.window();
    w.link().Read1Click();
    if (session.failed()) return kExitDevice;
    files::SaveResult saved = keypad::SaveKeypadFile(params::ParameterAccess(w.form()), inv.args[0]);
    if (saved.ok) return kExitOk;
    io.err << "ostilctl: " << terminalText(inv.args[0]) << ": " << saved.error << "\n";
    return kExitDiffers;
}

int commandKeypadWrite(const Invocation& inv, Streams& io) {
    if (!isKeypadFile(inv.args[0], io)) return kExitDiffers;
    KeypadDeviceSession session(inv, io);
    auto& w = session.window();
    files::LoadResult loaded = keypad::LoadKeypadFile(w.form(), inv.args[0]);
    if (!loaded.ok()) {
        std::string text = keypad::keypadLoadFailureText(loaded, inv.args[0]);
        for (char& c : text)
            if (c == '\n') c = ' ';
        io.err << "ostilctl: " << terminalText(text) << "\n";
        return kExitDiffers;
    }
    w.link().Zapsat1Click();
    return session.failed() ? kExitDevice : kExitOk;
}

}  // namespace ostil::cli

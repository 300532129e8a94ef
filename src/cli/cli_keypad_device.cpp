// ostilctl keypad status / read / write: the keypad window's core on the line,
// its exchanges run without a window.
#include "cli/cli_cable_check.h"
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_json.h"
#include "cli/cli_session.h"
#include "cli/cli_settings.h"

#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_file.h"
#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_main_window.h"
#include "keypad/keypad_protocol.h"
#include "params/parameter_access.h"
#include "params/value_snapshot.h"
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
        tell(io_, text);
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
    // Says why the line failed, after what the window itself said (alone, it is enough
    // for a reply the window refused); `unfinished` says what a transfer that began
    // and did not end left. The exit status.
    int failure(Streams& io, const std::string& unfinished = {}) {
        auto& link = window_.link();
        const std::string cable = std::string("the \"") + keypad::protocol::kCableDescription + "\" cable";
        if (link.notKeypad()) {
            tell(io, "the device on ", cable, " is not a keypad");
        } else if (link.linkText() == keypad::protocol::kNoCableText) {
            std::vector<SerialDeviceInfo> devices;
            bus_->listDevices(devices);
            const std::string mismatch = serialMismatch(devices, link::kZemiCable);
            if (!mismatch.empty()) tell(io, "no keypad answers: ", mismatch);
            else
                tell(io, "no keypad answers: ", cable, " is not found; check that it is plugged in (ostilctl devices lists the cables found)");
        } else if (!unfinished.empty() && link.exchangeFailed()) {
            tell(io, unfinished, "; check the cable and try again");
        } else if (link.exchangeFailed() || link.versionText().empty()) {
            tell(io, "no keypad answers on ", cable, ": check the cable and that the keypad is powered, then try again");
        }
        return kExitDevice;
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
    tell(io, path, ": a keypad settings file ends in .KDI");
    return false;
}

}  // namespace

int commandKeypadStatus(const Invocation& inv, Streams& io) {
    KeypadDeviceSession session(inv, io);
    auto& link = session.window().link();
    if (session.failed()) return session.failure(io);
    if (inv.hasFlag("--json")) io.out << "{\n  \"firmware\": " << jsonString(link.versionText()) << "\n}\n";
    else say(io.out, "Firmware: ", link.versionText());
    return kExitOk;
}

int commandKeypadRead(const Invocation& inv, Streams& io) {
    if (!isKeypadFile(inv.args[0], io) || !checkFileToSave(inv.args[0], "nothing was read", io)) return kExitDiffers;
    KeypadDeviceSession session(inv, io);
    if (session.failed()) return session.failure(io);
    auto& w = session.window();
    w.link().Read1Click();
    if (session.failed()) return session.failure(io, "the read did not end; " + terminalText(inv.args[0]) + " was not written");
    files::SaveResult saved = keypad::SaveKeypadFile(params::ParameterAccess(w.form()), inv.args[0]);
    if (saved.ok) return kExitOk;
    tell(io, inv.args[0], ": ", saved.error);
    return kExitDiffers;
}

int commandKeypadWrite(const Invocation& inv, Streams& io) {
    if (!isKeypadFile(inv.args[0], io)) return kExitDiffers;
    auto refused = [&](const files::LoadResult& loaded) {
        std::string text = keypad::keypadLoadFailureText(loaded, inv.args[0]);
        for (char& c : text)
            if (c == '\n') c = ' ';
        tell(io, text);
        return kExitDiffers;
    };
    // A file that cannot be written is refused before the line is used.
    params::ValueSnapshot check(keypad::keypadRows());
    if (files::LoadResult loaded = keypad::LoadKeypadFile(check, inv.args[0]); !loaded.ok()) return refused(loaded);
    KeypadDeviceSession session(inv, io);
    if (session.failed()) return session.failure(io);
    auto& w = session.window();
    if (files::LoadResult loaded = keypad::LoadKeypadFile(w.form(), inv.args[0]); !loaded.ok()) return refused(loaded);
    w.link().Zapsat1Click();
    if (session.failed())
        return session.failure(io, "the write did not end; the keypad may hold part of the block only");
    return kExitOk;
}

}  // namespace ostil::cli

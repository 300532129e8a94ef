#pragma once
// A keypad program as the program builds it, headless and in virtual time: the
// main window core in a temporary working folder with the shipped language files,
// the simulated keypad on the simulated bus.
#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_main_window.h"
#include "support/scripted_user_interface.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "sim/simulated_bus.h"
#include "sim/simulated_keypad.h"
#include "support/installation.h"
#include "support/slow_host_clock.h"
#include "support/temp_dir.h"

#include <memory>
#include <string>
#include <vector>

namespace ostil {

class KeypadRig {
public:
    // The folder holds both shipped language files and a Config.ini that chose
    // the Czech one.
    KeypadRig() {
        copyShippedFile(folder.path(), "English.lng");
        copyShippedFile(folder.path(), "Cesky.lng");
        IniFile(folder.file("Config.ini")).writeString("Setup", "Lang", "Cesky.lng");
        bus.attach(keypad);
    }

    // Builds the window and runs its start-up (FormShow).
    keypad::KeypadMainWindow& start(const std::vector<std::string>& args = {}) {
        window = std::make_unique<keypad::KeypadMainWindow>(
            keypad::KeypadServices{clock, bus, ui, [this] { return folder.path(); },
                                   [this](const std::string& path) {
                                       started.push_back(path);
                                       return true;
                                   }},
            host);
        window->FormShow(args);
        return *window;
    }
    // One tick of the main window's timer, when it falls due.
    void tick() {
        clock.advanceMs(window->timer().interval());
        window->Timer1Timer();
    }
    // Start-up and the first tick, with its automatic version query.
    keypad::KeypadMainWindow& startAndQuery() {
        start();
        tick();
        return *window;
    }
    void click(const std::string& name) { window->form().userClick(name); }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& m : ui.messages) out.push_back(m.text);
        return out;
    }

    TempDir folder;
    SlowHostClock clock;
    sim::SimulatedBus bus{clock};
    std::shared_ptr<sim::SimulatedKeypad> keypad = std::make_shared<sim::SimulatedKeypad>();
    form::ScriptedUserInterface ui;
    keypad::HeadlessKeypadHost host{clock};
    std::vector<std::string> started;
    std::unique_ptr<keypad::KeypadMainWindow> window;
};

}  // namespace ostil

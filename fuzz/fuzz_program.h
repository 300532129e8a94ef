#pragma once
// What the harnesses share: a program folder with the shipped data, and one
// door-phone main window started in it as OstilSet starts it, or one keypad main
// window as Klavin starts it (virtual clock, simulated bus, a user who answers
// yes). A harness builds it once per process and feeds it one input after another.
#include "keypad/headless_keypad_host.h"
#include "keypad/keypad_main_window.h"
#include "mainwindow/main_window.h"
#include "platform/clock.h"
#include "sim/simulated_bus.h"
#include "support/scripted_user_interface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ostil::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder holding the shipped language file, templates and pictures; it is
// removed when the process ends.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    // With a trailing separator.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    // Writes (or replaces) a file of the folder.
    void write(const std::string& name, std::string_view bytes) const;

private:
    std::string path_;
};

class FuzzProgram {
public:
    // Started with `device` on the bus when one is given.
    explicit FuzzProgram(std::shared_ptr<sim::SimulatedDevice> device = nullptr);

    ProgramFolder folder;
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    form::ScriptedUserInterface ui;
    std::unique_ptr<mainwindow::MainWindow> window;

    // Forgets what was shown, so that memory does not grow from input to input.
    void forgetMessages();
};

// The keypad window after its start-up, with no keypad on the bus. Its open
// dialog chooses kOpenName of the folder, its save dialog kSaveName.
class KeypadFuzzProgram {
public:
    static constexpr const char* kOpenName = "fuzz.KDI";
    static constexpr const char* kSaveName = "saved.KDI";

    KeypadFuzzProgram();

    ProgramFolder folder;
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    form::ScriptedUserInterface ui;
    keypad::HeadlessKeypadHost host{clock};
    std::unique_ptr<keypad::KeypadMainWindow> window;

    // File > Open of kOpenName, then File > Save as kSaveName (replacing it).
    void openThenSaveAs();
    void forgetMessages();
};

}  // namespace ostil::fuzz

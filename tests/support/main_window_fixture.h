#pragma once
// A main window core in a fresh program folder, with a virtual clock, a simulated
// bus and scripted answers.
#include "link/cable_kinds.h"
#include "mainwindow/main_window.h"
#include "support/display_stand_in.h"
#include "support/scripted_user_interface.h"
#include "sim/simulated_bus.h"
#include "support/installation.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ostil {

struct MainWindowFixture {
    TempDir folder;
    VirtualClock clock;
    sim::SimulatedBus bus{clock};
    form::ScriptedUserInterface ui;
    std::vector<std::string> started;
    // The window layer's stand-in, the display of every window recreate makes.
    DisplayStandIn display;
    std::unique_ptr<mainwindow::MainWindow> window;

    // The folder starts with the shipped English language file and the model
    // templates and pictures, as an installation has.
    explicit MainWindowFixture(bool withEnglish = true) {
        if (withEnglish) installShippedData(folder.path());
        recreate();
    }
    void copyData(const std::string& name) {
        std::ifstream in(std::string(OSTIL_SOURCE_DIR) + "/data/" + name, std::ios::binary);
        write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }

    void recreate() {
        window = std::make_unique<mainwindow::MainWindow>(mainwindow::MainWindowServices{
            clock, bus, ui, folder.path(), [this](const std::string& p) {
                started.push_back(p);
                return true;
            }});
        display.attach(*window);
    }
    // The next start selects this model of the shipped list (kVrdkModel is "Ostil S",
    // on the VRDK cable).
    void startWithModel(int index) {
        write("Config.ini", "[Setup]\r\nLang=English.lng\r\nCommunicator=" + std::to_string(index) + "\r\n");
    }
    static constexpr int kVrdkModel = 0;  // "Ostil S"
    void attachVrdk() {
        bus.attach(std::make_shared<sim::SilentDevice>(link::kVrdkCable.description, link::kVrdkCable.serialNumber));
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder.file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(folder.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace ostil

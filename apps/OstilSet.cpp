// OstilSet: the door-phone configurator.
#include "gui/desktop_identity.h"
#include "gui/handed_files.h"
#include "gui/main_window_view.h"
#include "gui/qt_user_interface.h"
#include "sim/door_phone_timing.h"
#include "sim/simulated_door_phone_bus.h"
#include "mainwindow/handed_file.h"
#include "mainwindow/main_window.h"
#include "mainwindow/simulator_power_up.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/program_folders.h"
#include "platform/single_instance.h"
#include "platform/tty_bus.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void printUsage() {
    std::printf(
        "Usage: OstilSet [--simulate[=vrdk|zemi]] [SETTINGS.BVS]\n"
        "\n"
        "Configures the door phone over its USB serial cable.\n"
        "\n"
        "  --simulate        use a simulated door phone on the VRDK cable instead of a real cable\n"
        "  --simulate=zemi   the simulated door phone on the Zemi cable\n"
        "  --version         print the version and end\n"
        "  --help            print this help and end\n"
        "  SETTINGS.BVS      a settings file to load at start\n"
        "\n"
        "Real cables are found among /dev/ttyUSB* and /dev/ttyACM*; more can be named in\n"
        "OSTIL_EXTRA_DEVICES as \"description;serial;path\" entries separated by commas.\n"
        "Under --simulate, OSTIL_SIM_TIMING=zero takes away the simulated door phone's own\n"
        "processing times (an assumption of ours), leaving only the wire; modelled is the default.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string simulate;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printUsage();
            return 0;
        }
        if (a == "--version") {
            std::printf("OstilSet %s\n", ostil::versionText().c_str());
            return 0;
        }
        if (a == "--simulate" || a == "--simulate=vrdk") simulate = "vrdk";
        else if (a == "--simulate=zemi") simulate = "zemi";
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "OstilSet: unknown option %s (see --help)\n", a.c_str());
            return 2;
        } else args.push_back(ostil::fileArgumentPath(a));
    }

    if (!simulate.empty()) {
        ostil::sim::DoorPhoneTiming timing;
        std::string problem;
        if (!ostil::sim::timingFromEnvironment(timing, problem)) {
            std::fprintf(stderr, "OstilSet: %s\n", problem.c_str());
            return 2;
        }
    }

    // One instance per user and display: a second start hands its file over and ends.
    ostil::SingleInstance instance("OstilSet", args.empty() ? std::string() : args.front());
    if (!instance.first()) return instance.exitCode();

    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostil Set");
    ostil::gui::useDesktopIdentity("ostilset");

    ostil::SystemClock clock;
    clock.messagePump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    std::unique_ptr<ostil::DeviceBus> bus;
    if (!simulate.empty()) bus = ostil::sim::makeSimulatedDoorPhoneBus(clock, simulate == "zemi");
    else bus = std::make_unique<ostil::TtyBus>();

    ostil::gui::QtUserInterface ui;
    ostil::mainwindow::MainWindow core({clock, *bus, ui, ostil::useProgramFolders().folder, {}});
    const auto powerUp = ostil::mainwindow::installSimulatorPowerUp(core, *bus);
    ostil::gui::MainWindowView view(core);
    ui.setParentWidget(&view);
    view.show();
    QTimer::singleShot(0, &view, [&view, &core, &instance, args] {
        view.startUp(args);
        ostil::gui::watchHandedFiles(
            view, instance.listener(), [&core] { return !core.sequencer().inTransferMode(); },
            [&core](const std::string& file) { ostil::mainwindow::openHandedSettingsFile(core, file); });
    });
    return app.exec();
}

// OstilSet: the door-phone configurator.
#include "gui/desktop_identity.h"
#include "gui/handed_files.h"
#include "gui/main_window_view.h"
#include "gui/qt_user_interface.h"
#include "sim/door_phone_timing.h"
#include "sim/simulated_door_phone_bus.h"
#include "mainwindow/handed_file.h"
#include "mainwindow/main_window.h"
#include "mainwindow/ostilset_command_line.h"
#include "document/simulator_power_up.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/host.h"
#include "platform/program_folders.h"
#include "platform/single_instance.h"
#include "platform/terminal_text.h"
#include "platform/tty_bus.h"

#include <QApplication>
#include <QTimer>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto reading = ostil::cmdline::readCommandLine(ostil::mainwindow::ostilSetCommandLine(),
                                                         ostil::cmdline::argumentsOf(argc, argv));
    // When the reading calls for an answer instead of a run, that answer's exit code ends the
    // program before any instance check, window or bus exists.
    if (auto end = ostil::cmdline::answerWithoutRunning(reading, std::cout, std::cerr)) return *end;
    // Holds the value given with --simulate, and stays empty when the option is absent, which
    // selects the real tty bus below.
    const std::string simulate = reading.has("--simulate") ? reading.value("--simulate") : "";
    std::vector<std::string> args;
    for (const std::string& a : reading.arguments) args.push_back(ostil::fileArgumentPath(a));

    // The timing profile is checked from the environment before the single-instance claim and the
    // window, so a bad profile ends with the usage exit code and a refusal line.
    if (!simulate.empty()) {
        ostil::sim::DoorPhoneTiming timing;
        std::string problem;
        if (!ostil::sim::timingFromEnvironment(timing, problem)) {
            ostil::printTerminalText(std::cerr, ostil::cmdline::refusalLine(ostil::mainwindow::ostilSetCommandLine(), problem));
            return ostil::cmdline::kExitUsage;
        }
    }

    // One instance per user and display: a second start hands its file over and ends.
    ostil::SingleInstance instance("OstilSet", args.empty() ? std::string() : args.front());
    if (!instance.first()) return instance.exitCode();

    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostil Set");
    ostil::gui::useDesktopIdentity("ostilset");

    ostil::SystemClock clock;
    // Waits on the clock run this pump, which keeps the window painting but leaves user input for
    // later.
    clock.messagePump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    std::unique_ptr<ostil::DeviceBus> bus;
    // Only the value "zemi" passes true here; any other non-empty value passes false.
    if (!simulate.empty()) bus = ostil::sim::makeSimulatedDoorPhoneBus(clock, simulate == "zemi");
    else bus = std::make_unique<ostil::TtyBus>();

    ostil::gui::QtUserInterface ui;
    ostil::mainwindow::MainWindow core({clock, *bus, ui, ostil::useProgramFolders().folder, {}});
    // Bound to a local, so what it returns lives until main returns.
    const auto powerUp = ostil::document::installSimulatorPowerUp(core, *bus);
    ostil::gui::MainWindowView view(core);
    ui.setParentWidget(&view);
    view.show();
    // A zero-delay shot runs startUp once the event loop is running, after the window is shown;
    // the captured references stay valid because all three live in main until exec returns.
    QTimer::singleShot(0, &view, [&view, &core, &instance, args] {
        view.startUp(args);
        // The ready test passed here is true only while the door phone is out of transfer mode.
        ostil::gui::watchHandedFiles(
            view, instance.listener(), [&core] { return !core.doorPhone().inTransferMode(); },
            [&core](const std::string& file) { ostil::mainwindow::openHandedFile(core, file); });
    });
    return app.exec();
}

// OstilSet: the door-phone configurator.
#include "gui/main_window_view.h"
#include "gui/qt_user_interface.h"
#include "sim/door_phone_timing.h"
#include "sim/simulated_door_phone_bus.h"
#include "mainwindow/main_window.h"
#include "mainwindow/ostilset_command_line.h"
#include "mainwindow/simulator_power_up.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/host.h"
#include "platform/program_folders.h"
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
    if (auto end = ostil::cmdline::answerWithoutRunning(reading, std::cout, std::cerr)) return *end;
    const std::string simulate = reading.has("--simulate") ? reading.value("--simulate") : "";
    std::vector<std::string> args;
    for (const std::string& a : reading.arguments) args.push_back(ostil::fileArgumentPath(a));

    if (!simulate.empty()) {
        ostil::sim::DoorPhoneTiming timing;
        std::string problem;
        if (!ostil::sim::timingFromEnvironment(timing, problem)) {
            ostil::printTerminalText(std::cerr, ostil::cmdline::refusalLine(ostil::mainwindow::ostilSetCommandLine(), problem));
            return ostil::cmdline::kExitUsage;
        }
    }

    // One instance at a time: a second start ends silently.
    ostil::SingleInstanceLock lock("OstilSet");
    if (!lock.acquired()) return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostil Set");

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
    QTimer::singleShot(0, &view, [&view, args] { view.startUp(args); });
    return app.exec();
}

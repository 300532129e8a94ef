// Klavin: the keypad configurator.
#include "gui/desktop_identity.h"
#include "gui/handed_files.h"
#include "gui/keypad_window_view.h"
#include "gui/qt_user_interface.h"
#include "keypad/klavin_command_line.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/host.h"
#include "platform/program_folders.h"
#include "platform/single_instance.h"
#include "platform/tty_bus.h"
#include "sim/simulated_keypad_bus.h"

#include <QApplication>
#include <QTimer>

#include <iostream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto reading = ostil::cmdline::readCommandLine(ostil::keypad::klavinCommandLine(),
                                                         ostil::cmdline::argumentsOf(argc, argv));
    if (auto end = ostil::cmdline::answerWithoutRunning(reading, std::cout, std::cerr)) return *end;
    const bool simulate = reading.has("--simulate");
    std::vector<std::string> args;
    for (const std::string& a : reading.arguments) args.push_back(ostil::fileArgumentPath(a));

    // One instance per user and display: a second start hands its file over and ends.
    ostil::SingleInstance instance("Klavin", args.empty() ? std::string() : args.front());
    if (!instance.first()) return instance.exitCode();

    QApplication app(argc, argv);
    QApplication::setApplicationName(ostil::keypad::KeypadMainWindow::kApplicationTitle);
    ostil::gui::useDesktopIdentity("klavin");

    ostil::SystemClock clock;
    clock.messagePump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    std::unique_ptr<ostil::DeviceBus> bus;
    if (simulate) bus = ostil::sim::makeSimulatedKeypadBus(clock);
    else bus = std::make_unique<ostil::TtyBus>();

    ostil::gui::QtUserInterface ui;
    // A portable copy works in the current folder when that is one of its folders, as
    // it always has, else beside the executable; an installed one in the user's folders.
    const ostil::ProgramFolders folders = ostil::useProgramFolders();
    std::function<std::string()> workingFolder = [exe = folders.folder] {
        return ostil::keypadWorkingFolder(ostil::currentFolder(), exe);
    };
    if (!folders.portable) workingFolder = [folder = folders.folder] { return folder; };
    ostil::gui::KeypadWindowView view({clock, *bus, ui, workingFolder, ostil::startProgram});
    ui.setParentWidget(&view);
    view.show();
    QTimer::singleShot(0, &view, [&view, &instance, args] {
        view.startUp(args);
        ostil::gui::watchHandedFiles(
            view, instance.listener(), [] { return true; },
            [&view](const std::string& file) { view.core().openHandedFile(file); });
    });
    return app.exec();
}

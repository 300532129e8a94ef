// Klavin: the keypad configurator.
#include "gui/desktop_identity.h"
#include "gui/handed_files.h"
#include "gui/keypad_window_view.h"
#include "gui/qt_user_interface.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/program_folders.h"
#include "platform/single_instance.h"
#include "platform/tty_bus.h"
#include "sim/simulated_keypad_bus.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void printUsage() {
    std::printf(
        "Usage: Klavin [--simulate] [SETTINGS.KDI]\n"
        "\n"
        "Configures the code keypad over its USB serial cable. A copy in a folder of its\n"
        "own takes Config.ini and the language files from the current folder: start it\n"
        "there. Installed, it keeps Config.ini in ~/.config/ostil and looks files up in\n"
        "~/.local/share/ostil, then /usr/share/ostil.\n"
        "\n"
        "  --simulate        use a simulated keypad instead of a real cable\n"
        "                    (OSTIL_SIM_TIMING=zero leaves out the keypad's own times)\n"
        "  --version         print the version and end\n"
        "  --help            print this help and end\n"
        "  SETTINGS.KDI      a keypad settings file to load at start\n"
        "\n"
        "Real cables are found among /dev/ttyUSB* and /dev/ttyACM*; more can be named in\n"
        "OSTIL_EXTRA_DEVICES as \"description;serial;path\" entries separated by commas.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool simulate = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printUsage();
            return 0;
        }
        if (a == "--version") {
            std::printf("Klavin %s\n", ostil::versionText().c_str());
            return 0;
        }
        if (a == "--simulate") simulate = true;
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "Klavin: unknown option %s (see --help)\n", a.c_str());
            return 2;
        } else args.push_back(ostil::fileArgumentPath(a));
    }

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

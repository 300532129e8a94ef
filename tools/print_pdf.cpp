// Developer tool: prints the settings printout of the current configuration into a
// PDF file without the print dialog, for looking at the layout.
//   build/bin/print_pdf OUT.pdf [SETTINGS.BVS] [--day] [--model N] [--lang LANGUAGE.lng]
// The configuration is what OstilSet starts with in its program folder (Config.ini,
// the model's defaults), plus the settings file when one is named.
#include "gui/qt_print_host.h"
#include "sim/simulated_door_phone_bus.h"
#include "mainwindow/main_window.h"
#include "mainwindow/print_command.h"
#include "platform/host.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::string out, language;
    int model = -1;
    std::vector<std::string> args;
    bool day = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--day") day = true;
        else if (a == "--lang" && i + 1 < argc) language = argv[++i];
        else if (a == "--model" && i + 1 < argc) model = std::atoi(argv[++i]);
        else if (out.empty()) out = a;
        else args.push_back(a);
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: print_pdf OUT.pdf [SETTINGS.BVS] [--day] [--model N] [--lang LANGUAGE.lng]\n");
        return 2;
    }
    ostil::SystemClock clock;
    auto bus = ostil::sim::makeSimulatedDoorPhoneBus(clock, false);
    ostil::mainwindow::ScriptedUserInterface ui;
    ostil::mainwindow::MainWindow core({clock, *bus, ui, ostil::executableFolder(), {}});
    if (!language.empty()) core.languageOverride = core.ProgramFolder + language;
    if (model >= 0) core.modelOverride = model;
    core.Forw(args);
    for (const auto& m : ui.messages) std::fprintf(stderr, "%s\n", m.text.c_str());
    core.transfer.DayModeFlag = day;

    ostil::gui::QtPrintHost host;
    host.setPdfOutput(QString::fromStdString(out));
    core.printHost = &host;
    ostil::mainwindow::Print1Click(core);
    return 0;
}

// Developer tool: renders the main window on every page of the tree into PNG files,
// for looking at the layout without clicking through it.
//   build/bin/page_shots OUTDIR [WIDTH HEIGHT [LANGUAGE.lng]]
#include "gui/main_window_view.h"
#include "gui/qt_user_interface.h"
#include "support/scripted_user_interface.h"
#include "sim/simulated_door_phone_bus.h"
#include "mainwindow/main_window.h"
#include "document/main_window_form.h"
#include "platform/host.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString out = argc > 1 ? argv[1] : "page-shots";
    QDir().mkpath(out);
    ostil::SystemClock clock;
    auto bus = ostil::sim::makeSimulatedDoorPhoneBus(clock, false);
    ostil::form::ScriptedUserInterface ui;
    ostil::mainwindow::MainWindow core({clock, *bus, ui, ostil::executableFolder(), {}});
    ostil::gui::MainWindowView view(core);
    view.show();
    view.startUp({});
    int w = argc > 2 ? std::atoi(argv[2]) : ostil::document::kMinWidth;
    int h = argc > 3 ? std::atoi(argv[3]) : ostil::document::kMinHeight;
    view.resize(w, h);
    if (argc > 4) {
        core.setLanguageFile(core.programFolder() + argv[4]);
        core.applyLanguage();
    }
    for (int i = 0; i < static_cast<int>(ostil::document::pageTree().size()); ++i) {
        core.TreeView1Change(i);
        app.processEvents();
        view.grab().save(QString("%1/page%2.png").arg(out).arg(i, 2, 10, QChar('0')));
        // A page that needs sideways scrolling at this size is worth a look.
        if (auto* scroll = qobject_cast<QScrollArea*>(view.pages()->currentWidget());
            scroll && scroll->horizontalScrollBar()->maximum() > 0)
            std::fprintf(stderr, "page%02d scrolls sideways by %d px\n", i, scroll->horizontalScrollBar()->maximum());
    }
    return 0;
}

#pragma once
// A stand-in for the window layer of a main window core: what another window does
// while it is shown modally is up to the test; closing closes the core at once (as
// without a window layer); printing goes to the printer the test gives, if any.
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_display.h"
#include "support/modal_windows_stand_in.h"

#include <functional>
#include <string>

namespace ostil {

struct DisplayStandIn : mainwindow::MainWindowDisplay, ModalWindowsStandIn {
    // Becomes the window's display and the way its other windows show.
    void attach(mainwindow::MainWindow& w) {
        window = &w;
        w.setDisplay(this);
        w.setModalWindows(this);
    }

    void closeWindow() override {
        if (window) window->FormClose();
    }
    print::PrintHost* printer() override { return printHost; }

    mainwindow::MainWindow* window = nullptr;
    print::PrintHost* printHost = nullptr;
};

}  // namespace ostil

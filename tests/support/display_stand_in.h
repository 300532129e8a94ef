#pragma once
// A stand-in for the window layer of a main window core: what another window does
// while it is shown modally is up to the test; closing closes the core at once (as
// without a window layer); printing goes to the printer the test gives, if any.
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_display.h"

#include <functional>
#include <string>

namespace ostil {

struct DisplayStandIn : mainwindow::MainWindowDisplay {
    // Becomes the window's display.
    void attach(mainwindow::MainWindow& w) {
        window = &w;
        w.setDisplay(this);
    }

    void showModal(const std::string& formName) override {
        if (onShowModal) onShowModal(formName);
    }
    void closeWindow() override {
        if (window) window->FormClose();
    }
    print::PrintHost* printer() override { return printHost; }

    mainwindow::MainWindow* window = nullptr;
    std::function<void(const std::string& formName)> onShowModal;
    print::PrintHost* printHost = nullptr;
};

}  // namespace ostil

#pragma once
// What the window layer does for the main window's core: the other windows shown
// modally, the real window closed, the print dialog. Without one (ostilctl, tools,
// most tests) closing runs FormClose at once, other windows show nothing and
// nothing prints.
#include <string>

namespace ostil::print {
class PrintHost;
}

namespace ostil::mainwindow {

class MainWindowDisplay {
public:
    virtual ~MainWindowDisplay() = default;
    // Shows another window's form (by its name) modally, centred on the main window,
    // and returns when it has closed.
    virtual void showModal(const std::string& formName) = 0;
    // Closes the real window, which then calls FormClose.
    virtual void closeWindow() = 0;
    // The print dialog and the busy cursor; nullptr: printing does nothing.
    virtual print::PrintHost* printer() = 0;
};

}  // namespace ostil::mainwindow

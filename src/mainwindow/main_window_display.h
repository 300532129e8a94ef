#pragma once
// What the window layer does for the main window's core besides showing other
// windows (form::ModalWindows): the real window closed, the print dialog. Without
// one (ostilctl, tools, most tests) closing runs FormClose at once and nothing
// prints.
namespace ostil::print {
class PrintHost;
}

namespace ostil::mainwindow {

class MainWindowDisplay {
public:
    virtual ~MainWindowDisplay() = default;
    // Closes the real window, which then calls FormClose.
    virtual void closeWindow() = 0;
    // The print dialog and the busy cursor; nullptr: printing does nothing.
    virtual print::PrintHost* printer() = 0;
};

}  // namespace ostil::mainwindow

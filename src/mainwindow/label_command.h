#pragma once
// The main window's Print labels command and the label windows it opens: the
// button-label window (with its one-or-two-buttons question) for label kinds
// other than "4", the four-panel window for "4", nothing for "0".
#include <memory>
#include <string>

namespace ostil::form {
class ModalWindows;
}

namespace ostil::labels {
class ButtonLabelWindow;
class PanelLabelWindow;
class LabelWindowDisplay;
}  // namespace ostil::labels

namespace ostil::mainwindow {

class WindowHost;

// The label windows and the label file they share, living as long as the main window.
class LabelWindows {
public:
    explicit LabelWindows(WindowHost& w);
    ~LabelWindows();
    LabelWindows(const LabelWindows&) = delete;
    LabelWindows& operator=(const LabelWindows&) = delete;

    labels::ButtonLabelWindow& buttonLabels();
    labels::PanelLabelWindow& panelLabels();
    // The window layer that prints and measures pictures; none: nothing prints.
    void setDisplay(labels::LabelWindowDisplay* display);
    labels::LabelWindowDisplay* display() const { return display_; }
    // How the windows show and close; none: they show nothing.
    void setModalWindows(form::ModalWindows* windows);
    form::ModalWindows* modalWindows() const { return modalWindows_; }
    // The last label file opened or saved in either window.
    const std::string& labelFileName() const { return labelFileName_; }

private:
    class Host;
    std::unique_ptr<Host> host_;
    std::string labelFileName_;
    std::unique_ptr<labels::ButtonLabelWindow> buttonLabels_;
    std::unique_ptr<labels::PanelLabelWindow> panelLabels_;
    labels::LabelWindowDisplay* display_ = nullptr;
    form::ModalWindows* modalWindows_ = nullptr;
};

// Creates the label windows with the current texts and binds Printlabels1.
// The main window holds them.
std::unique_ptr<LabelWindows> installLabelCommand(WindowHost& w);

// The pause before a label window opens, with the supervision already held off.
constexpr int kLabelWindowPauseMs = 1005;

// Holds off the link supervision, waits, shows the model's label window and
// restarts the supervision when it has closed.
void Printlabels1Click(WindowHost& w);

// A .BVL or .IDL name (by its extension, as the windows' Open checks it).
bool isLabelFileName(const std::string& path);
// A label file named at start or handed over by a second start: the label window of
// its kind opens with the file read as its Open would (the button labels in the
// model's layout, all 24 fields for a model without button labels). A file Open
// would refuse gets Open's message and no window.
void openLabelFileWindow(WindowHost& w, const std::string& path);

}  // namespace ostil::mainwindow

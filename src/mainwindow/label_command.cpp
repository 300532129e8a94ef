/*
 * Owns the button-label and panel-label windows, which share one label file name, together with a
 * host adapter that forwards texts, messages, dialogs and the program folder to the main window.
 * installLabelCommand builds them, applies the current language and binds Printlabels1. The click
 * handler and openLabelFileWindow then pick a layout kind and show the matching window modally
 * while supervision is paused. The window layer later sets the display and the modal-window
 * pointers, and the setters pass each one on to both windows.
 */
#include "mainwindow/label_command.h"

#include "labels/button_label_window.h"
#include "labels/label_geometry.h"
#include "labels/panel_label_window.h"
#include "lang/language_applier.h"
#include "mainwindow/window_host.h"
#include "document/model_commands.h"
#include "document/supervision_pause.h"
#include "platform/host.h"

namespace ostil::mainwindow {

// The main window's texts, messages and file dialogs for the label windows.
class LabelWindows::Host : public labels::LabelWindowHost {
public:
    explicit Host(WindowHost& w) : w_(w) {}
    std::string text(const std::string& section, int key, const std::string& builtIn) const override {
        return w_.text(section, key, builtIn);
    }
    void showMessage(const std::string& text) override { w_.showMessage(text); }
    bool askYesNoDefaultNo(const std::string& text, const std::string& caption) override {
        // The question defaults to No, so a dismissed or defaulted answer returns false.
        return w_.ui().askYesNo({text, caption, MessageIcon::None, Answer::No});
    }
    std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                const std::string& folder) override {
        return w_.ui().chooseFileToOpen(title, filter, folder);
    }
    std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                                const std::string& folder) override {
        return w_.ui().chooseFileToSave(title, filter, folder);
    }
    std::string programFolder() const override { return w_.programFolder(); }

private:
    WindowHost& w_;
};

// host_ and labelFileName_ are declared before the two windows, so both already exist when the
// windows are constructed with references to them.
LabelWindows::LabelWindows(WindowHost& w)
    : host_(std::make_unique<Host>(w)),
      buttonLabels_(std::make_unique<labels::ButtonLabelWindow>(*host_, labelFileName_)),
      panelLabels_(std::make_unique<labels::PanelLabelWindow>(*host_, labelFileName_)) {}

LabelWindows::~LabelWindows() = default;

labels::ButtonLabelWindow& LabelWindows::buttonLabels() { return *buttonLabels_; }
labels::PanelLabelWindow& LabelWindows::panelLabels() { return *panelLabels_; }

// Both windows always get the same pointer, and nullptr clears it from both.
void LabelWindows::setDisplay(labels::LabelWindowDisplay* display) {
    display_ = display;
    buttonLabels_->setDisplay(display);
    panelLabels_->setDisplay(display);
}

void LabelWindows::setModalWindows(form::ModalWindows* windows) {
    modalWindows_ = windows;
    buttonLabels_->setModalWindows(windows);
    panelLabels_->setModalWindows(windows);
}

std::unique_ptr<LabelWindows> installLabelCommand(WindowHost& w) {
    auto made = std::make_unique<LabelWindows>(w);
    LabelWindows& windows = *made;
    // The button window contributes two forms, its own and its count form, and the panel window
    // contributes one.
    std::vector<form::Form*> forms = {&windows.buttonLabels().form(), &windows.buttonLabels().countForm(),
                                      &windows.panelLabels().form()};
    // The texts in force now (built in until a language file is applied), then every later language.
    lang::LanguageApplier current({forms.begin(), forms.end()});
    current.programFolder = w.programFolder();
    current.apply(w.language().table());
    // Registration makes each later language change reach these forms as well.
    for (form::Form* f : forms) w.addLanguageForm(*f);
    w.form().setClickRule("Printlabels1", [&w](form::Control&) { Printlabels1Click(w); });
    return made;
}

namespace {

// The layout that shows all 24 button-label fields, for a model without button labels.
const std::string kAllButtonLabelsKind = "2";

// Arranges the window for the kind, reads the file when one is named, and shows it
// with the supervision held off; a refused file shows nothing.
void showLabelWindow(WindowHost& w, const std::string& kind, const std::string& file) {
    LabelWindows& windows = w.labelWindows();
    form::ModalWindows* modal = windows.modalWindows();
    // Every kind except the panel kind goes to the button window. The callers make sure the
    // no-label kind never reaches this point.
    if (kind != labels::kPanelLabelKind) {
        windows.buttonLabels().FormShow(kind);
        // A named file that fails to open ends here, before any showing. Without modal windows,
        // the window is prepared but never shown.
        if (!file.empty() && !windows.buttonLabels().openFile(file)) return;
        if (modal) modal->showModal(windows.buttonLabels().form().name());
    } else {
        windows.panelLabels().FormShow();
        if (!file.empty() && !windows.panelLabels().openFile(file)) return;
        if (modal) modal->showModal(windows.panelLabels().form().name());
    }
}

}  // namespace

void Printlabels1Click(WindowHost& w) {
    const std::string kind = w.models().LabelKind;
    // A model without labels does nothing: there is no pause, no log line and no window.
    if (kind == labels::kNoLabels) return;
    document::SupervisionPause pause(w);
    // The wait and the message processing happen after supervision is held off, so nothing polls
    // the link during the wait.
    w.clock().sleepMs(kLabelWindowPauseMs);
    w.clock().processMessages();
    w.log().WriteLogLine(kind != labels::kPanelLabelKind ? "Print labels other" : "Print labels ZemiDoorPhone");
    showLabelWindow(w, kind, {});
}

bool isLabelFileName(const std::string& path) {
    const std::string extension = upperExtension(path);
    return extension == labels::kButtonLabelExtension || extension == labels::kPanelLabelExtension;
}

void openLabelFileWindow(WindowHost& w, const std::string& path) {
    // The panel kind is the default, and only the button-label extension switches to a button
    // layout. That layout is the model's own when the model has button labels, otherwise kind "2"
    // with all fields.
    std::string kind = labels::kPanelLabelKind;
    if (upperExtension(path) == labels::kButtonLabelExtension) {
        const std::string modelKind = w.models().LabelKind;
        const bool buttonKind = modelKind != labels::kNoLabels && modelKind != labels::kPanelLabelKind;
        kind = buttonKind ? modelKind : kAllButtonLabelsKind;
    }
    // Unlike the Print labels command, this path opens the window without a wait or a log line.
    document::SupervisionPause pause(w);
    showLabelWindow(w, kind, path);
}

}  // namespace ostil::mainwindow

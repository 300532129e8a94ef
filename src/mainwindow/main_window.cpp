/*
 * Assembles the main window on top of the door-phone document. The constructor wires the window's
 * own menu and tree handlers, then installs print, labels, tones, About/help and firmware in that
 * order, and each installer binds its menu entries. Closing always goes through Exit1Click: the
 * window layer closes the real window, or FormClose runs directly. key1Click only sets a flag, and
 * FormClose acts on it once the document has agreed to close.
 */
#include "mainwindow/main_window.h"

#include "about/about_window.h"
#include "about/help_window.h"
#include "document/main_window_form.h"
#include "firmware/firmware_window.h"
#include "mainwindow/about_commands.h"
#include "mainwindow/firmware_command.h"
#include "mainwindow/label_command.h"
#include "mainwindow/print_command.h"
#include "mainwindow/tone_command.h"
#include "params/door_phone_controls.h"
#include "platform/host.h"

#include <functional>
#include <utility>

namespace ostil::mainwindow {

MainWindow::~MainWindow() = default;

MainWindow::MainWindow(MainWindowServices services) : WindowHost(std::move(services)) {
    wireWindowHandlers();
    installPrintCommand(*this);
    // labelWindows_ has to exist before setModalWindows is called, because that method
    // dereferences it.
    labelWindows_ = installLabelCommand(*this);
    toneSamples_ = installToneCommand(*this);
    aboutWindow_ = std::make_unique<about::AboutWindow>(language().table(), programFolder());
    helpWindow_ = std::make_unique<about::HelpWindow>();
    // Runs after both the About and help windows exist, since the installer reaches them through
    // the host.
    installAboutAndHelp(*this);
    firmwareWindow_ = installFirmwareUpgrade(*this);
}

void MainWindow::wireWindowHandlers() {
    auto on = [this](const std::string& name, std::function<void()> handler) {
        form().setClickRule(name, [handler = std::move(handler)](form::Control&) { handler(); });
    };
    on("Exit1", [this] { Exit1Click(); });
    on("key1", [this] { key1Click(); });
    on("Packtree1", [this] { Packtree1Click(); });
    on("Unpacktree1", [this] { Unpacktree1Click(); });
}

void MainWindow::Forw(const std::vector<std::string>& args) {
    // Clears any keypad request left from an earlier close, so each start begins with the request
    // off.
    startKeypadOnClose_ = false;
    DoorPhoneDocument::Forw(args);
}

bool MainWindow::FormClose() {
    if (!DoorPhoneDocument::FormClose()) {
        // A cancelled close drops the keypad request, so a later plain Exit does not start the
        // keypad program.
        startKeypadOnClose_ = false;
        return false;
    }
    // The keypad program starts only after the document's close has fully succeeded.
    if (startKeypadOnClose_) startKeypadProgram();
    return true;
}

void MainWindow::startKeypadProgram() {
    // Only a plain file name inside the program folder is started, never a path
    // that a language file could point elsewhere, and never through a shell.
    const std::string path = companionProgramPath(programFolder(), text("Menu", 47, "Klavin.exe"));
    // An empty path, the companion helper's way of refusing the name, starts nothing.
    if (!path.empty()) services().startProgram(path);
}

void MainWindow::setModalWindows(form::ModalWindows* windows) {
    modalWindows_ = windows;
    labelWindows_->setModalWindows(windows);
}

void MainWindow::showModal(const std::string& formName) {
    if (modalWindows_) modalWindows_->showModal(formName);
}

print::PrintHost* MainWindow::printHost() const { return display_ ? display_->printer() : nullptr; }

void MainWindow::Packtree1Click() {
    for (form::Control* c : form().children(params::controls::kPageTree)) static_cast<form::TreeItem*>(c)->setExpanded(false);
}

void MainWindow::Unpacktree1Click() {
    for (form::Control* c : form().children(params::controls::kPageTree)) static_cast<form::TreeItem*>(c)->setExpanded(true);
}

void MainWindow::key1Click() {
    startKeypadOnClose_ = true;
    Exit1Click();
}

void MainWindow::Exit1Click() {
    // With a window layer, the real window closes and calls FormClose itself. Without one,
    // FormClose runs here and its result is discarded.
    if (display_) display_->closeWindow();
    else FormClose();
}

}  // namespace ostil::mainwindow

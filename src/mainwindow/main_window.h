#pragma once
// The door-phone program's main window, without any drawing: the door-phone
// document (document::DoorPhoneDocument) with what only a window has: the page
// tree's and the File menu's window commands, the other windows (About, help,
// labels, tone samples, firmware upgrade), printing, the window layer and closing
// the window. The window layer shows its Form and calls the handlers below.
#include "form/modal_windows.h"
#include "mainwindow/main_window_display.h"
#include "mainwindow/window_host.h"

#include <memory>
#include <string>
#include <vector>

namespace ostil::mainwindow {

using MainWindowServices = document::DocumentServices;

class MainWindow : public WindowHost {
public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;

    // ---- Start-up and closing ----------------------------------------------------
    // Runs when the window is first shown. args are the command-line arguments
    // after the program name.
    void Forw(const std::vector<std::string>& args);
    // Asks the save question, writes Config.ini, closes the log and starts the
    // keypad program when that was asked for. Cancel at the question keeps the
    // window open: false, and nothing else happens.
    bool FormClose();

    // ---- Menu and tree handlers ---------------------------------------------------
    void Packtree1Click();
    void Unpacktree1Click();
    void key1Click();
    void Exit1Click();
    // The keypad program starts when the window has closed (File > Keypad).
    bool startsKeypadOnClose() const { return startKeypadOnClose_; }

    // ---- The window layer and other windows ---------------------------------------------
    // The window layer, once it shows this window; nullptr takes it away.
    void setDisplay(MainWindowDisplay* display) { display_ = display; }
    MainWindowDisplay* display() const { return display_; }
    // How other windows show, the label windows' included; nullptr: they show nothing.
    void setModalWindows(form::ModalWindows* windows);
    form::ModalWindows* modalWindows() const { return modalWindows_; }
    // Another window's form (by its name), modally, when a window layer shows this one.
    void showModal(const std::string& formName) override;
    // The print dialog and the busy cursor of the window layer; nullptr without one.
    print::PrintHost* printHost() const override;
    // The About window (TForm2) and the help window (TForm3).
    about::AboutWindow& aboutWindow() override { return *aboutWindow_; }
    about::HelpWindow& helpWindow() override { return *helpWindow_; }
    // The label windows of Print labels (TForm14, TForm7, TForm5).
    LabelWindows& labelWindows() override { return *labelWindows_; }
    // The firmware upgrade window (TForm4).
    firmware::FirmwareWindow& firmwareWindow() override { return *firmwareWindow_; }
    // The tone-sample window of Sample of tones (TForm6).
    ToneSamples& toneSamples() { return *toneSamples_; }

private:
    void wireWindowHandlers();
    void startKeypadProgram();

    bool startKeypadOnClose_ = false;
    MainWindowDisplay* display_ = nullptr;
    form::ModalWindows* modalWindows_ = nullptr;
    // The windows composed into the main window, made in the constructor in this order.
    std::unique_ptr<LabelWindows> labelWindows_;
    std::unique_ptr<ToneSamples> toneSamples_;
    std::unique_ptr<about::AboutWindow> aboutWindow_;
    std::unique_ptr<about::HelpWindow> helpWindow_;
    std::unique_ptr<firmware::FirmwareWindow> firmwareWindow_;
};

}  // namespace ostil::mainwindow

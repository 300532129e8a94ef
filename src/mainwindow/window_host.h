#pragma once
// The main window as its window commands (About and help, firmware upgrade, Print,
// Print labels, Sample of tones) see it: the door-phone document with the windows
// and the window layer's services that only the main window has. MainWindow is the
// one implementation; the commands include this header, never main_window.h.
#include "document/door_phone_document.h"

#include <string>

namespace ostil::about {
class AboutWindow;
class HelpWindow;
}  // namespace ostil::about
namespace ostil::print {
class PrintHost;
}  // namespace ostil::print
namespace ostil::firmware {
class FirmwareWindow;
}  // namespace ostil::firmware

namespace ostil::mainwindow {

using form::Answer;
using form::MessageIcon;
using form::Question;
using form::UserInterface;

class LabelWindows;
class ToneSamples;

class WindowHost : public document::DoorPhoneDocument {
public:
    using DoorPhoneDocument::DoorPhoneDocument;

    // Another window's form (by its name), modally, when a window layer shows this one.
    virtual void showModal(const std::string& formName) = 0;
    // The print dialog and the busy cursor of the window layer; nullptr without one.
    virtual print::PrintHost* printHost() const = 0;
    // The About window (TForm2) and the help window (TForm3).
    virtual about::AboutWindow& aboutWindow() = 0;
    virtual about::HelpWindow& helpWindow() = 0;
    // The label windows of Print labels (TForm14, TForm7, TForm5).
    virtual LabelWindows& labelWindows() = 0;
    // The firmware upgrade window (TForm4).
    virtual firmware::FirmwareWindow& firmwareWindow() = 0;
};

}  // namespace ostil::mainwindow

#pragma once
// The main window's Firmware upgrade command (Firmwareupgrade1): the firmware
// window (TForm4) shown modally while the link supervision is paused.
#include <memory>

namespace ostil::firmware {
class FirmwareWindow;
}

namespace ostil::mainwindow {

class WindowHost;

// Creates the firmware window with the current texts and binds the menu entry;
// the main window holds the window.
std::unique_ptr<firmware::FirmwareWindow> installFirmwareUpgrade(WindowHost& w);

// Pauses the supervision, shows the window until it closes, then logs "Firmware
// upgrade" and resumes the supervision.
void Firmwareupgrade1Click(WindowHost& w);

}  // namespace ostil::mainwindow

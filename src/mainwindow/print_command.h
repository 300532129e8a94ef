#pragma once
// The File menu's Print command: the settings printout on the printer the user
// chooses in the print dialog.
namespace ostil::mainwindow {

class WindowHost;

// Registers the click rule of Print1.
void installPrintCommand(WindowHost& w);

// Shows the print dialog through the window's print host and prints the settings.
// The hourglass shows and Print1 is disabled while it runs. Without a print host
// (no window), nothing happens.
void Print1Click(WindowHost& w);

}  // namespace ostil::mainwindow

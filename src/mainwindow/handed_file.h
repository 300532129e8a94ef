#pragma once
// A settings file handed to the running window by a second start of the program
// (a double-click on a .BVS file while the window is open).
#include <string>

namespace ostil::mainwindow {

class MainWindow;

// Opens the file as the Open command would, after asking whether to save unsaved
// changes (the close question: Yes saves through Save as, No goes on, Cancel keeps
// the window as it is). True when the file was loaded.
bool openHandedSettingsFile(MainWindow& w, const std::string& path);

}  // namespace ostil::mainwindow

#pragma once
// A file handed to the running window by a second start of the program (a
// double-click on a .BVS, .BVL or .IDL file while the window is open).
#include <string>
#include <vector>

namespace ostil::mainwindow {

class MainWindow;

// Opens the file as the Open command would, after asking whether to save unsaved
// changes (the close question: Yes saves through Save as, No goes on, Cancel keeps
// the window as it is). True when the file was loaded.
bool openHandedSettingsFile(MainWindow& w, const std::string& path);

// A label file opens in its label window; anything else as a settings file above.
void openHandedFile(MainWindow& w, const std::string& path);

// The files a start names: a label file named first is not a settings file for the
// start-up, which then runs without one; its label window opens after it.
struct StartFiles {
    std::vector<std::string> startUp;
    std::string labelFile;
};
StartFiles startFiles(const std::vector<std::string>& args);

}  // namespace ostil::mainwindow

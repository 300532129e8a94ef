#include "mainwindow/handed_file.h"

#include "mainwindow/main_window.h"
#include "mainwindow/settings_file_commands.h"

namespace ostil::mainwindow {

bool openHandedSettingsFile(MainWindow& w, const std::string& path) {
    if (w.modified()) {
        const Answer save = w.ui().ask({w.text("Message", 44, "Want you save the data with the settings?"),
                                        w.text("Message", 45, "Save file"), MessageIcon::None, Answer::Yes, true});
        if (save == Answer::Cancel) return false;
        if (save == Answer::Yes && !w.saveSettingsAs()) return false;
    }
    openChosenSettingsFile(w, path);
    return w.settingsFileName() == path && !w.modified();
}

}  // namespace ostil::mainwindow

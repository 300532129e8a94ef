/*
 * Routes a file named at start or handed over while the window runs: label files go to their label
 * window, and anything else loads as a settings file after the unsaved-changes question.
 */
#include "mainwindow/handed_file.h"

#include "mainwindow/label_command.h"
#include "mainwindow/main_window.h"
#include "document/settings_file_commands.h"

namespace ostil::mainwindow {

bool openHandedSettingsFile(MainWindow& w, const std::string& path) {
    if (w.modified()) {
        const Answer save = w.ui().ask({w.text("Message", 44, "Want you save the data with the settings?"),
                                        w.text("Message", 45, "Save file"), MessageIcon::None, Answer::Yes, true});
        if (save == Answer::Cancel) return false;
        // If the user abandons Save as, it counts as a refusal, and the handed file is not loaded.
        if (save == Answer::Yes && !w.saveSettingsAs()) return false;
    }
    openChosenSettingsFile(w, path);
    // Success is checked afterwards: the handed path must now be the window's file with no
    // changes, so a failed or refused open gives false.
    return w.settingsFileName() == path && !w.modified();
}

void openHandedFile(MainWindow& w, const std::string& path) {
    if (isLabelFileName(path)) openLabelFileWindow(w, path);
    else openHandedSettingsFile(w, path);
}

StartFiles startFiles(const std::vector<std::string>& args) {
    // Only the first argument is checked. For example, {"a.BVL", "b.BVS"} gives an empty start-up
    // list with labelFile "a.BVL".
    if (!args.empty() && isLabelFileName(args.front())) return {{}, args.front()};
    return {args, {}};
}

}  // namespace ostil::mainwindow

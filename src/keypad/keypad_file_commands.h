#pragma once
// The keypad window's file commands: Open, Save, Save as (with its replace
// question) and reading a file named on the command line. They own the name of
// the current settings file, which the status bar shows.
#include "form/form.h"
#include "form/user_interface.h"
#include "keypad/keypad_language.h"

#include <functional>
#include <string>

namespace ostil::keypad {

class KeypadFileCommands {
public:
    KeypadFileCommands(form::Form& form, form::UserInterface& ui, const KeypadLanguage& language,
                       std::function<std::string()> workingFolder);

    const std::string& settingsFile() const { return settingsFile_; }
    // The command line's name, before it is checked; clear() forgets it.
    void setSettingsFile(const std::string& path) { settingsFile_ = path; }
    void clear() { settingsFile_.clear(); }

    // Each true when a file was read or written. Open's dialog starts in `folder`
    // (empty: the user's documents).
    bool Otevrit1Click(const std::string& folder = {});
    // What Open does with the name the dialog gave (empty: cancelled); also a file
    // handed over by a second start.
    bool openChosen(const std::string& chosen);
    bool Ulozit1Click();
    // proposeCurrentFile: the dialog starts with the current file's name (the close question).
    bool Ulozitjako1Click(bool proposeCurrentFile);
    // Reads a file into the window; a file refused is named in a message, the window
    // stays as it was and the current file goes back to previousName.
    bool read(std::string path, const std::string& previousName);

private:
    bool write();
    void show(const std::string& text, form::MessageIcon icon = form::MessageIcon::None);
    std::string filter() const;

    form::Form& form_;
    form::UserInterface& ui_;
    const KeypadLanguage& language_;
    std::function<std::string()> workingFolder_;
    std::string settingsFile_;
};

}  // namespace ostil::keypad

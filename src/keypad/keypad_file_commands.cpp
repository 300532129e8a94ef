/*
 * Runs the keypad window's Open, Save and Save as through the UI's dialogs and message boxes,
 * keeping settingsFile_ as the current file name. Open checks the chosen name's length and
 * extension before loading; a refused load puts the previous name back. Save writes in place when
 * the current name is long enough; otherwise it goes through Save as. Save as repeats its dialog
 * until a name is accepted or the dialog is cancelled.
 */
#include "keypad/keypad_file_commands.h"

#include "keypad/keypad_file.h"
#include "keypad/keypad_texts.h"
#include "params/parameter_access.h"
#include "platform/codepage.h"
#include "platform/host.h"
#include "platform/program_file.h"

#include <filesystem>

namespace ostil::keypad {
namespace {

// Names this short cannot be a settings file (a cancelled dialog gives an empty one).
constexpr size_t kShortestName = 7;
// The caption of the program's message boxes.
const char* const kCaption = "Zemi Keyboard";

// Length is counted in code page 1250 characters; a name of 7 or fewer, such as "a.KDI" with 5, is
// refused.
bool tooShort(const std::string& name) { return cp1250Length(name) <= kShortestName; }

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing.
bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

KeypadFileCommands::KeypadFileCommands(form::Form& form, form::UserInterface& ui, const KeypadLanguage& language,
                                       std::function<std::string()> workingFolder)
    : form_(form), ui_(ui), language_(language), workingFolder_(std::move(workingFolder)) {}

void KeypadFileCommands::show(const std::string& text, form::MessageIcon icon) { ui_.showMessage(text, kCaption, icon); }

std::string KeypadFileCommands::filter() const { return language_.message(msg::kFileFilter) + " ZemiKeyBoard|*.KDI"; }

bool KeypadFileCommands::Otevrit1Click(const std::string& folder) {
    std::optional<std::string> chosen = ui_.chooseFileToOpen(
        language_.message(msg::kOpenTitle),
        language_.message(msg::kFileFilter) + " Zemi KeyBoard|*.KDI|" + language_.message(msg::kAllFilesFilter) + "    *.*|*.*",
        folder.empty() ? documentsFolderOf(workingFolder_()) : folder);
    // A cancelled dialog becomes an empty name, which openChosen reports as no file chosen.
    return openChosen(chosen.value_or(std::string()));
}

bool KeypadFileCommands::openChosen(const std::string& chosen) {
    // Kept so that a refused load can restore the name that was current before.
    const std::string previousName = settingsFile_;
    settingsFile_ = chosen;
    if (tooShort(settingsFile_)) {
        show(language_.message(msg::kNoFileChosen));
    } else if (upperExtension(settingsFile_) != kKeypadFileExtension) {
        show(language_.message(msg::kNotKeypadFile));
        settingsFile_.clear();
    } else {
        return read(settingsFile_, previousName);
    }
    return false;
}

// The path is a copy: the caller may pass the current file's name, which a refusal resets.
bool KeypadFileCommands::read(std::string path, const std::string& previousName) {
    settingsFile_ = path;
    files::LoadResult result = LoadKeypadFile(form_, path);
    if (result.ok()) return true;
    settingsFile_ = previousName;
    show(keypadLoadFailureText(result, path), form::MessageIcon::Error);
    return false;
}

bool KeypadFileCommands::Ulozit1Click() {
    // A current name of more than 7 characters is saved in place; otherwise Save as opens without
    // a proposed name.
    if (!tooShort(settingsFile_)) return write();
    return Ulozitjako1Click(false);
}

bool KeypadFileCommands::Ulozitjako1Click(bool proposeCurrentFile) {
    std::string proposed = proposeCurrentFile ? settingsFile_ : std::string();
    for (;;) {
        // An empty proposal opens the dialog in the working folder.
        std::optional<std::string> chosen = ui_.chooseFileToSave(language_.message(msg::kSaveTitle), filter(),
                                                                 proposed.empty() ? documentsFolderOf(workingFolder_()) : proposed);
        if (!chosen || chosen->empty()) return false;
        settingsFile_ = withFileKindExtension(*chosen, kKeypadFileExtension);
        // A new name is written at once; an existing file asks a Yes/No question that defaults to
        // No, and only Yes leaves the loop.
        if (!exists(settingsFile_) ||
            ui_.askYesNo({language_.message(msg::kOverwriteQuestion), language_.message(msg::kOverwriteCaption),
                          form::MessageIcon::None, form::Answer::No}))
            break;
        // No: the dialog comes back with the name the user gave.
        proposed = settingsFile_;
        // Cleared so that cancelling the repeated dialog does not leave the refused name as the
        // current file.
        settingsFile_.clear();
    }
    return write();
}

bool KeypadFileCommands::write() {
    // The values are read from the window's controls through ParameterAccess.
    files::SaveResult result = SaveKeypadFile(params::ParameterAccess(form_), settingsFile_);
    if (!result.ok) show(result.error + "\n" + settingsFile_, form::MessageIcon::Error);
    return result.ok;
}

}  // namespace ostil::keypad

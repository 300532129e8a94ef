#pragma once
// What the label windows ask of the program around them: language texts, message
// boxes and file dialogs (the main window), and printing and picture sizes (the
// window layer, attached once there is one). They show and close through
// form::ModalWindows, as every window does.
#include "print/picture_files.h"
#include "print/print_host.h"

#include <optional>
#include <string>

namespace ostil::labels {

class LabelWindowHost {
public:
    virtual ~LabelWindowHost() = default;
    virtual std::string text(const std::string& section, int key, const std::string& builtIn) const = 0;
    virtual void showMessage(const std::string& text) = 0;
    // A Yes/No question whose default button (Enter) is No.
    virtual bool askYesNoDefaultNo(const std::string& text, const std::string& caption) = 0;
    // Filters in the "Text|*.ext|Text|*.ext" form; empty when cancelled.
    virtual std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                        const std::string& folder) = 0;
    virtual std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                                        const std::string& folder) = 0;
    // The program folder, where the dialogs start.
    virtual std::string programFolder() const = 0;
};

class LabelWindowDisplay {
public:
    virtual ~LabelWindowDisplay() = default;
    virtual print::PrintHost& printHost() = 0;
    virtual const print::PictureFiles& pictures() const = 0;
};

}  // namespace ostil::labels

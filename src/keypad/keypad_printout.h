#pragma once
// The keypad settings printout: every parameter of the keypad window, group by
// group, as rows of caption and value under the group's caption, with a page
// header and a frame on every page. It reads the window's controls and changes
// nothing.
#include "form/form.h"
#include "print/canvas.h"

#include <string>
#include <vector>

namespace ostil::keypad {

// The print job's name in the spooler.
inline const std::string kKeypadPrintJob = "ZemiKeyBoard print";
// Page 1's title: the print command's caption and this.
inline const std::string kKeypadPrintTitleSuffix = " ZemiKeyBoard";

struct KeypadPrintoutInput {
    // Today in the short date format.
    std::string date;
    // The print command's caption, its accelerator marker included.
    std::string commandCaption;
    // A check box's value: checked, not checked.
    std::string yes, no;
};

// One group of the printout: the control whose caption heads it, and the controls
// of its rows (each printed with its caption and its value).
struct KeypadPrintSection {
    std::string heading;
    std::vector<std::string> controls;
};

// The groups in printing order; every parameter of the set is in one of them once.
const std::vector<KeypadPrintSection>& keypadPrintSections();

// Draws the whole printout as one document on the canvas.
void PrintKeypadSettings(print::Canvas& canvas, const form::Form& form, const KeypadPrintoutInput& input);

}  // namespace ostil::keypad

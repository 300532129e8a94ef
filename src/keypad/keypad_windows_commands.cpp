// The main window's colour scheme and the commands that show the colour and the
// About windows (through the window layer's ModalWindows).
#include "keypad/keypad_main_window.h"

#include "keypad/keypad_texts.h"

namespace ostil::keypad {

void KeypadMainWindow::installColoursAndAbout() {
    colours_.applyColourScheme = [this] { ApplyColourScheme(); };
    colours_.close = [this] {
        if (modalWindows_) modalWindows_->closeModal(colours_.form().name());
    };
    language_.addForm(about_.form());
}

void KeypadMainWindow::ApplyColourScheme() {
    const int checked = colours_.checkedNumber();
    if (checked > 0) schemeColour_ = ColourWindow::swatchColour(checked);
    for (form::Form* f : {&form_, &about_.form(), &colours_.form(), &exchange_, &intro_})
        f->setColor(schemeColour_);
}

void KeypadMainWindow::Barvy1Click() {
    if (modalWindows_) modalWindows_->showModal(colours_.form().name());
}

void KeypadMainWindow::Oprogramu2Click() {
    // Whatever the menu left behind is drawn before the window blocks.
    services_.clock.processMessages();
    about_.FormShow();
    if (modalWindows_) modalWindows_->showModal(about_.form().name());
}

}  // namespace ostil::keypad

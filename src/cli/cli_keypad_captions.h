#pragma once
// The caption of each keypad record as the keypad window shows it.
#include "form/form.h"
#include "keypad/keypad_catalogue.h"
#include "keypad/keypad_window_form.h"

#include <string>

namespace ostil::cli {

class KeypadCaptions {
public:
    KeypadCaptions() { keypad::buildKeypadWindowForm(form_); }
    // The caption of the record at this place in file order, without the colon.
    std::string of(size_t record) const {
        const form::Control* c = form_.find(keypad::keypadCaptionControl(keypad::keypadParameters()[record]));
        std::string caption = c ? c->caption() : std::string();
        while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':')) caption.pop_back();
        while (!caption.empty() && caption.front() == ' ') caption.erase(0, 1);
        return caption;
    }

private:
    form::Form form_{"TForm1"};
};

}  // namespace ostil::cli

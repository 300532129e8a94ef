#pragma once
// The help window (TForm3): one read-only, word-wrapped text that fills the window.
// Its text comes with the language (the four Help texts run together).
#include "about/window_layout.h"
#include "form/form.h"

namespace ostil::about {

class HelpWindow {
public:
    HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    static const WindowLayout& layout();
    form::Form& form() { return form_; }

private:
    form::Form form_;
};

}  // namespace ostil::about

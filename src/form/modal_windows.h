#pragma once
// How a window's core shows another window: by the name of that window's Form,
// modally, returning when it has closed. The window layer implements it once for
// every program; without one (ostilctl, tools, most tests) nothing shows and
// showModal returns at once.
#include <string>

namespace ostil::form {

class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    // Shows the window of that Form modally, centred on the window that asks, and
    // returns when it has closed. A name the window layer does not know shows nothing.
    virtual void showModal(const std::string& formName) = 0;
    // Closes that window if it is showing: its showModal returns.
    virtual void closeModal(const std::string& formName) = 0;
};

}  // namespace ostil::form

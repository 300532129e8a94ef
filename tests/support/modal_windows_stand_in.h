#pragma once
// The window layer's showing of other windows, for tests: what the user does while
// a window is shown is up to the test; the windows closed are recorded.
#include "form/modal_windows.h"

#include <functional>
#include <string>
#include <vector>

namespace ostil {

struct ModalWindowsStandIn : form::ModalWindows {
    void showModal(const std::string& formName) override {
        if (onShowModal) onShowModal(formName);
    }
    void closeModal(const std::string& formName) override { closed.push_back(formName); }

    std::function<void(const std::string& formName)> onShowModal;
    std::vector<std::string> closed;
};

}  // namespace ostil

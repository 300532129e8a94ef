#pragma once
// The window layer of the label windows for tests: records which windows were shown
// and closed, runs a script while a window is shown, prints on a recording canvas and
// answers picture sizes from a table.
#include "form/modal_windows.h"
#include "labels/label_window_host.h"
#include "print/print_host.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ostil {

class RecordingLabelDisplay : public labels::LabelWindowDisplay, public form::ModalWindows, public print::PictureFiles {
public:
    void showModal(const std::string& formName) override {
        shown.push_back(formName);
        if (auto it = whileShown.find(formName); it != whileShown.end()) it->second();
    }
    void closeModal(const std::string& formName) override { closed.push_back(formName); }
    print::PrintHost& printHost() override { return printer; }
    const print::PictureFiles& pictures() const override { return *this; }
    std::optional<print::PictureSize> sizeOf(const std::string& path) const override {
        auto it = pictureSizes.find(path);
        if (it == pictureSizes.end()) return std::nullopt;
        return it->second;
    }

    std::vector<std::string> shown;
    std::vector<std::string> closed;
    // What the user does while a window (by form name) is shown.
    std::map<std::string, std::function<void()>> whileShown;
    print::RecordingPrintHost printer;
    std::map<std::string, print::PictureSize> pictureSizes;
};

}  // namespace ostil

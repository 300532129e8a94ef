#pragma once
// The keypad program's About window (TForm2), without any drawing: the fixed
// title, the maker's address block, the version, a logo that opens the web page
// (or, with Shift or Ctrl, lets the user choose another logo, remembered in the
// language file), two mail links, and the credits that Shift + Ctrl + a left
// click on the window's own surface shows for two and a half seconds.
//
//   KeypadAboutWindow about({table, ui, showMessage, workingFolder, languageFile});
//   about.openAddress = ...;   // the desktop's mail program or browser
//   about.pictureSize = ...;   // the size of a picture file
//   about.FormShow();          // each time before the window shows
//   about.MouseUp("TForm2", about::MouseButton::Left, true, true);  // credits
#include "about/about_window.h"
#include "about/window_layout.h"
#include "form/form.h"
#include "form/timer_control.h"
#include "form/user_interface.h"
#include "lang/language_table.h"

#include <functional>
#include <optional>
#include <string>

namespace ostil::keypad {

struct PictureSize {
    int width = 0;  // pixels
    int height = 0;
};

class KeypadAboutWindow {
public:
    static constexpr const char* kBuiltInLogo = "keypad_logo.png";
    static constexpr int kLogoMaxWidth = 150;
    static constexpr int kLogoMaxHeight = 70;
    static constexpr int kCreditsMs = 2500;
    // The second mail link's fixed address (the author's).
    static constexpr const char* kAuthorMail = "klavin@example.com";

    struct Services {
        // The program's language table: the shown texts, the mail and web addresses.
        const lang::TLanguageTable& texts;
        form::UserInterface& ui;
        std::function<void(const std::string&)> showMessage;
        std::function<std::string()> workingFolder;
        // The language file in use (where the logo choice is remembered).
        std::function<std::string()> languageFile;
    };

    explicit KeypadAboutWindow(Services services);
    KeypadAboutWindow(const KeypadAboutWindow&) = delete;
    KeypadAboutWindow& operator=(const KeypadAboutWindow&) = delete;

    static const about::WindowLayout& layout();
    form::Form& form() { return form_; }

    // The version resource ("1.00.02.00"); the program's own unless replaced.
    std::function<std::string()> version;
    // Opens a checked mail or web address; unset opens nothing.
    std::function<void(const std::string& address)> openAddress;
    // The size of a picture file; empty when it is missing or no picture.
    std::function<std::optional<PictureSize>(const std::string& path)> pictureSize;
    // Hides the credits again.
    form::TimerControl Timer1{kCreditsMs};

    // The version texts, each time the window is shown.
    void FormShow();
    // The mail link: a new message to Info 10 with the subject Message 119.
    void Label9Click();
    // The full version text: a new message to the author, same subject.
    void Label7Click();
    // Left with Shift or Ctrl: the logo choice; any other release: the web page Info 14.
    void Image1MouseUp(about::MouseButton button, bool shift, bool ctrl);
    // Shift + Ctrl + left on the window's own surface: the credits replace the links.
    void FormMouseUp(about::MouseButton button, bool shift, bool ctrl);
    void Timer1Timer();
    // A mouse button released over a control of the window, or over the window
    // itself (named by the form's name or empty).
    void MouseUp(const std::string& control, about::MouseButton button, bool shift, bool ctrl);

    bool creditsShown() const;

private:
    void chooseLogo();
    void open(const std::optional<std::string>& address);
    bool isPicture(const std::string& path) const;

    Services services_;
    form::Form form_;
};

}  // namespace ostil::keypad

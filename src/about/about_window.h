#pragma once
// The About window (TForm2), without any drawing: the program's title, the maker's
// address block and logo, the version, the mail and web links, and the credits
// that Shift + Ctrl + a left click shows for three seconds.
//
//   AboutWindow about(languageTable, programFolder);
//   about.openAddress = ...;      // the desktop's mail program or browser
//   about.FormShow();             // each time before the window shows
//   about.MouseUp("Label3", MouseButton::Left, true, true);  // credits
//   about.Timer1Timer();          // run by the window layer from Timer1
#include "about/window_layout.h"
#include "form/form.h"
#include "lang/language_table.h"
#include "form/timer_control.h"

#include <functional>
#include <optional>
#include <string>

namespace ostil::about {

enum class MouseButton { Left, Right, Middle };

// What both programs' About windows share: the look of their links and version
// box, and the credits panel (Panel2) that replaces the two links (Label8, Label9)
// until the window's Timer1 fires.
inline constexpr int kVersionMaroon = 0x800000;
inline constexpr int kCreditsNavy = 0x000080;
// Blue, bold and underlined.
void styleAsLink(form::Label& label);
form::Font boldFont(bool bold, bool underline = false, int size = 0);
// Shift + Ctrl + the left button.
bool isCreditsClick(MouseButton button, bool shift, bool ctrl);
void showCredits(form::Form& f, form::TimerControl& timer);
void hideCredits(form::Form& f, form::TimerControl& timer);
bool creditsShownIn(const form::Form& f);

class AboutWindow {
public:
    // The picture shown when the language's logo file (Info 16) is not in the program folder.
    static constexpr const char* kBuiltInLogo = "about_logo.png";
    static constexpr int kCreditsMs = 3000;

    // texts: the program's language table, read again at every click of a link.
    AboutWindow(const lang::TLanguageTable& texts, const std::string& programFolder);
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    static const WindowLayout& layout();
    form::Form& form() { return form_; }

    // The version resource ("2.06.00.00"); the program's own unless replaced.
    std::function<std::string()> version;
    // Opens a checked mail or web address; unset opens nothing.
    std::function<void(const std::string& address)> openAddress;
    // Hides the credits again.
    form::TimerControl Timer1{kCreditsMs};

    // The version texts, each time the window is shown.
    void FormShow();
    // The mail link: a new message to Info 10 with the subject Info 11.
    void Label9Click();
    // The web link: the page Info 14.
    void Label8Click();
    // A mouse button released over a control of the window (or over the window itself,
    // named by the form's name): a left release clicks the links, and the window, the
    // address labels, the web link, the logo and the version box show the credits.
    void MouseUp(const std::string& control, MouseButton button, bool shift, bool ctrl);
    // Shift + Ctrl + left: the credits replace the links until Timer1 fires.
    void FormMouseUp(MouseButton button, bool shift, bool ctrl);
    void Timer1Timer();

    bool creditsShown() const;

private:
    void open(const std::optional<std::string>& address);

    const lang::TLanguageTable& texts_;
    form::Form form_;
};

}  // namespace ostil::about

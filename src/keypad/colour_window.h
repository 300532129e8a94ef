#pragma once
// The colour window (TForm5): nine swatches, each with its radio button, and "OK".
// A click on a swatch or a radio button only moves the check; "OK" applies the
// checked colour to every window of the program and closes. Closing with the close
// box applies nothing, but the check stays and is what Config.ini keeps as
// "K-Color" when the program ends.
#include "about/window_layout.h"
#include "form/form.h"

#include <array>
#include <functional>
#include <string>

namespace ostil::keypad {

// The scheme's colours as 0xRRGGBB; colour N ("K-Color" N) is kSchemeColours[N - 1].
inline constexpr std::array<int, 9> kSchemeColours = {0xDDDDDD, 0xB5F3F7, 0xB8D2F4, 0xB7B8F1, 0xCEB6D7,
                                                      0xD6B7B1, 0xE0DABA, 0xC0E2C6, 0xCAC375};
inline constexpr int kColourCount = static_cast<int>(kSchemeColours.size());

class ColourWindow {
public:
    static constexpr const char* kFormName = "TForm5";

    ColourWindow();
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;

    static const about::WindowLayout& layout();
    form::Form& form() { return form_; }

    // "OK": the main window's ApplyColourScheme.
    std::function<void()> applyColourScheme;
    // Closes the window (the main window does it through the window layer).
    std::function<void()> close;

    // The number of the checked colour, 1 to 9; 0 when none is checked.
    int checkedNumber() const;
    // Checks colour N when the text is a number from 1 to 9 ("K-Color" as stored);
    // any other text leaves the check where it is.
    void checkNumber(const std::string& number);
    // The colour of swatch N (1 to 9).
    static int swatchColour(int number);

private:
    void Button1Click();

    form::Form form_;
};

}  // namespace ostil::keypad

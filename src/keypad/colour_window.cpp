/*
 * Lays out the colour window: nine rows of a radio button and a coloured swatch, plus OK. All
 * radios share the group "Colours", whose checked index gives the colour number. OK calls the
 * applyColourScheme and close hooks in that order, each only if it is set.
 */
#include "keypad/colour_window.h"

#include <charconv>

namespace ostil::keypad {

namespace {

using form::Kind;

constexpr const char* kGroup = "Colours";
constexpr int kRowHeight = 24;

std::string radioName(int n) { return "RadioButton" + std::to_string(n); }
std::string swatchName(int n) { return "Label" + std::to_string(n); }

about::WindowLayout makeLayout() {
    about::WindowLayout l;
    l.formName = ColourWindow::kFormName;
    l.caption = "Color";
    l.clientWidth = 220;
    l.clientHeight = 226;
    for (int n = 1; n <= kColourCount; ++n) {
        // Rows are 24 pixels apart from 8, so row 1 is at 8 and row 9 at 200.
        const int top = 8 + kRowHeight * (n - 1);
        about::PlacedControl radio = about::placed(Kind::RadioButton, radioName(n), 8, top, 25, 17);
        radio.group = kGroup;
        about::PlacedControl swatch = about::placed(Kind::Label, swatchName(n), 32, top, 105, 17);
        // The swatch's background is its scheme colour, so the label shows the colour itself.
        swatch.background = ColourWindow::swatchColour(n);
        l.controls.push_back(radio);
        l.controls.push_back(swatch);
    }
    l.controls.push_back(about::placed(Kind::Button, "Button1", 152, 192, 59, 25));
    return l;
}

}  // namespace

const about::WindowLayout& ColourWindow::layout() {
    // Built on the first call and shared by every window afterwards.
    static const about::WindowLayout l = makeLayout();
    return l;
}

// at throws std::out_of_range for numbers outside 1 to 9. For example, 0 becomes a huge index
// after the cast.
int ColourWindow::swatchColour(int number) { return kSchemeColours.at(static_cast<size_t>(number - 1)); }

ColourWindow::ColourWindow() : form_(kFormName) {
    about::buildForm(form_, layout());
    for (int n = 1; n <= kColourCount; ++n) {
        // Each radio button shows the caption ">", pointing at its swatch.
        form_.radio(radioName(n)).setCaption(">");
        // A swatch is a second handle for its radio button.
        form_.setClickRule(swatchName(n), [this, n](form::Control&) { form_.radio(radioName(n)).setChecked(true); });
    }
    // Colour 1 stays checked until checkNumber or the user moves the check.
    form_.radio(radioName(1)).setChecked(true);
    form_.get<form::Button>("Button1").setCaption("OK");
    form_.setClickRule("Button1", [this](form::Control&) { Button1Click(); });
}

// Adding 1 turns the group's zero-based index into the colour number.
int ColourWindow::checkedNumber() const { return form_.checkedIndex(kGroup) + 1; }

void ColourWindow::checkNumber(const std::string& number) {
    int n = 0;
    const char* end = number.data() + number.size();
    // The whole text must parse: "3" checks colour 3, while "3a", " 3", "10" or "" leave the check
    // unchanged.
    const auto [rest, error] = std::from_chars(number.data(), end, n);
    if (error != std::errc() || rest != end || n < 1 || n > kColourCount) return;
    form_.radio(radioName(n)).setChecked(true);
}

void ColourWindow::Button1Click() {
    // Each hook runs only if it is set, and the scheme is applied before the window closes.
    if (applyColourScheme) applyColourScheme();
    if (close) close();
}

}  // namespace ostil::keypad

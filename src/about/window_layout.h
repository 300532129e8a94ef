#pragma once
// A small window drawn to fixed pixel places, as data: its client size, border
// and, for each control, the rectangle in its container and the look that the
// control itself does not carry (alignment, wrapping, background, bevel, cursor).
// The core builds the window's Form from it; the window layer places the widgets.
#include "form/form.h"

#include <string>
#include <vector>

namespace ostil::about {

enum class Bevel { None, Raised, Lowered };

struct PlacedControl {
    form::Kind kind = form::Kind::Label;
    std::string name;
    std::string parent;  // empty: the window's client area
    int left = 0;
    int top = 0;
    int width = 0;   // 0: the control's natural size
    int height = 0;
    bool centred = false;
    bool wordWrap = false;
    int background = -1;  // 0xRRGGBB; -1 keeps the container's
    Bevel bevel = Bevel::None;
    int bevelWidth = 1;
    bool linkCursor = false;  // a hand over the control: it opens something
    bool busyCursor = false;  // the hourglass over the control and everything in it
    std::string group;        // a radio button's group
    bool scrolls = false;     // a memo of lines that scrolls instead of wrapping
};

// A control at its place in the window's client area.
PlacedControl placed(form::Kind kind, std::string name, int left, int top, int width, int height);

struct WindowLayout {
    std::string formName;
    std::string caption;
    int clientWidth = 0;
    int clientHeight = 0;
    bool minimiseBox = false;
    bool alwaysOnTop = false;
    // No border and no caption bar at all (a box shown while the program starts).
    bool borderless = false;
    // Points; the controls' fonts are relative to it.
    int fontSize = 8;
    // Parents before their children.
    std::vector<PlacedControl> controls;

    const PlacedControl* find(const std::string& name) const;
};

// Creates the layout's controls in the form and gives the form its caption.
// Kinds other than labels, panels, images, memos, buttons, radio buttons and progress
// bars are not created.
void buildForm(form::Form& f, const WindowLayout& layout);

}  // namespace ostil::about

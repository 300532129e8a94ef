/*
 * Turns a WindowLayout into form controls. placed fills a control's kind, name and rectangle, and
 * find looks a control up by name. buildForm adds each control to the form in list order under its
 * parent.
 */
#include "about/window_layout.h"

namespace ostil::about {

PlacedControl placed(form::Kind kind, std::string name, int left, int top, int width, int height) {
    PlacedControl c;
    c.kind = kind;
    c.name = std::move(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

// Returns the first control with that name, or nullptr.
const PlacedControl* WindowLayout::find(const std::string& name) const {
    for (const PlacedControl& c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

// Controls are created in list order, so each parent must already exist. Radio buttons also get
// their group, and kinds not listed fall to the default and are skipped.
void buildForm(form::Form& f, const WindowLayout& layout) {
    f.setCaption(layout.caption);
    for (const PlacedControl& c : layout.controls) {
        switch (c.kind) {
        case form::Kind::Label: f.add<form::Label>(c.name, c.parent); break;
        case form::Kind::Panel: f.add<form::Panel>(c.name, c.parent); break;
        case form::Kind::Image: f.add<form::Image>(c.name, c.parent); break;
        case form::Kind::Memo: f.add<form::Memo>(c.name, c.parent); break;
        case form::Kind::Button: f.add<form::Button>(c.name, c.parent); break;
        case form::Kind::RadioButton: f.add<form::RadioButton>(c.name, c.parent, c.group); break;
        case form::Kind::ProgressBar: f.add<form::ProgressBar>(c.name, c.parent); break;
        default: break;
        }
    }
}

}  // namespace ostil::about

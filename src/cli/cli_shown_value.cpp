/*
 * Turns a parameter's value in a snapshot into the text the window shows, asking the window for
 * choice captions and list item texts.
 */
#include "cli/cli_shown_value.h"

namespace ostil::cli {

std::string shownValue(const params::ParameterAccess& window, const params::ValueSnapshot& values,
                       const params::Parameter& p) {
    switch (p.kind) {
        case params::ValueKind::Choice: {
            const int i = values.choice(p);
            // A choice index below zero means no button is selected.
            return i < 0 ? std::string("(none)") : window.buttonCaption(p, i);
        }
        case params::ValueKind::Switch: return values.isOn(p) ? "on" : "off";
        case params::ValueKind::List: return window.itemText(p, values.item(p));
        case params::ValueKind::Text: return values.text(p);
    }
    return {};
}

}  // namespace ostil::cli

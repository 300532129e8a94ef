/*
 * Builds the text a listing shows for a parameter: values come from the snapshot, while button
 * captions and item texts come from the window.
 */
#include "params/shown_value.h"

namespace ostil::params {

std::string shownValue(const ParameterAccess& window, const ValueSnapshot& values,
                       const Parameter& p) {
    switch (p.kind) {
        case ValueKind::Choice: {
            const int i = values.choice(p);
            // An index of -1 means no button is checked, so no caption is looked up.
            return i < 0 ? std::string("(none)") : window.buttonCaption(p, i);
        }
        case ValueKind::Switch: return values.isOn(p) ? "on" : "off";
        case ValueKind::List: return window.itemText(p, values.item(p));
        case ValueKind::Text: return values.text(p);
    }
    return {};
}

}  // namespace ostil::params

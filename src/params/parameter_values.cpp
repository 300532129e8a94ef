/*
 * Converts a parameter's value between its settings-file text and a ParameterValues store,
 * choosing the conversion by the row's value kind; fileValueOf reads and setFileValue writes the
 * same forms.
 */
#include "params/parameter_values.h"

#include "platform/text_rules.h"

namespace ostil::params {

std::string fileValueOf(const ParameterValues& values, const Parameter& p) {
    switch (p.kind) {
        case ValueKind::Choice: return std::to_string(values.choice(p));
        case ValueKind::Switch: return values.isOn(p) ? "1" : "0";
        case ValueKind::List: return std::to_string(values.item(p));
        case ValueKind::Text: return values.text(p);
    }
    return {};
}

bool setFileValue(ParameterValues& values, const Parameter& p, const std::string& value) {
    switch (p.kind) {
        case ValueKind::Choice:
            // Matches the value against each button's index as decimal text, so "01" or " 1" match
            // nothing; the choice stays unchanged and true is still returned.
            for (size_t i = 0; i < p.controls.size(); ++i)
                if (value == std::to_string(i)) values.setChoice(p, static_cast<int>(i));
            return true;
        case ValueKind::Switch: values.setOn(p, value == "1"); return true;
        case ValueKind::List:
            // An integer beyond the items still counts as written: setItem then selects nothing.
            if (std::optional<int> index = signedDecimal(value)) {
                values.setItem(p, *index);
                return true;
            }
            return false;
        case ValueKind::Text: values.setText(p, value); return true;
    }
    return true;
}

}  // namespace ostil::params

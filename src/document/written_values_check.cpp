/*
 * Lists the settings whose read-back value differs from the value written, for the part of the
 * values a write sent. Each setting is sorted as a phone number when its control is one of the two
 * number fields of any button. A phone number's caption adds the column heading of its button's
 * page, so the two numbers of one button can be told apart.
 */
#include "document/written_values_check.h"

#include "form/form.h"
#include "params/button_fields.h"
#include "params/parameter_access.h"

namespace ostil::document {
namespace {

bool isPhoneNumber(const params::Parameter& p) {
    for (int b = 1; b <= params::kButtonCount; ++b)
        if (p.control() == params::firstNumberField(b) || p.control() == params::secondNumberField(b)) return true;
    return false;
}

bool compared(const params::Parameter& p, WrittenPart part) {
    if (part == WrittenPart::All) return true;
    // Parameters compares every setting that is not a phone number; PhoneNumbers compares only the
    // two number fields of each button.
    return isPhoneNumber(p) == (part == WrittenPart::PhoneNumbers);
}

// Both numbers of a button share its caption: the column heading tells them apart
// ("Button  1, Night / Group2").
std::string differingCaption(const form::Form& f, const params::ParameterAccess& window, const params::Parameter& p) {
    const std::string caption = params::bareCaption(window.captionOf(p));
    for (int b = 1; b <= params::kButtonCount; ++b) {
        const int page = params::buttonPage(b);
        // The heading is read from the label on the button's own page, so it follows whatever
        // caption the window shows there.
        if (p.control() == params::firstNumberField(b)) return caption + ", " + f.label(params::firstHeadingLabel(page)).caption();
        if (p.control() == params::secondNumberField(b)) return caption + ", " + f.label(params::secondHeadingLabel(page)).caption();
    }
    return caption;
}

}  // namespace

std::vector<DifferingValue> differingValues(form::Form& f, const params::ValueSnapshot& written,
                                            const params::ValueSnapshot& read, WrittenPart part) {
    const params::ParameterAccess window(f);
    return params::differingValues(
        window, written, read, [part](const params::Parameter& p) { return compared(p, part); },
        [&](const params::Parameter& p) { return differingCaption(f, window, p); });
}

}  // namespace ostil::document

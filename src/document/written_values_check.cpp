#include "document/written_values_check.h"

#include "form/form.h"
#include "params/button_fields.h"
#include "params/parameter_access.h"
#include "params/parameter_catalogue.h"
#include "params/shown_value.h"

namespace ostil::document {
namespace {

bool isPhoneNumber(const params::Parameter& p) {
    for (int b = 1; b <= params::kButtonCount; ++b)
        if (p.control() == params::firstNumberField(b) || p.control() == params::secondNumberField(b)) return true;
    return false;
}

bool compared(const params::Parameter& p, WrittenPart part) {
    if (part == WrittenPart::All) return true;
    return isPhoneNumber(p) == (part == WrittenPart::PhoneNumbers);
}

// Both numbers of a button share its caption: the column heading tells them apart
// ("Button  1, Night / Group2").
std::string differingCaption(const form::Form& f, const params::ParameterAccess& window, const params::Parameter& p) {
    std::string caption = window.captionOf(p);
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':')) caption.pop_back();
    for (int b = 1; b <= params::kButtonCount; ++b) {
        const int page = params::buttonPage(b);
        if (p.control() == params::firstNumberField(b)) return caption + ", " + f.label(params::firstHeadingLabel(page)).caption();
        if (p.control() == params::secondNumberField(b)) return caption + ", " + f.label(params::secondHeadingLabel(page)).caption();
    }
    return caption;
}

}  // namespace

std::vector<DifferingValue> differingValues(form::Form& f, const params::ValueSnapshot& written,
                                            const params::ValueSnapshot& read, WrittenPart part) {
    const params::ParameterAccess window(f);
    auto listed = [&](const params::ValueSnapshot& values, const params::Parameter& p) {
        const std::string v = params::shownValue(window, values, p);
        return p.key == params::kPasswordKey ? params::maskedValue(v) : v;
    };
    std::vector<DifferingValue> out;
    for (const params::Parameter* p : written.differingRows(read))
        if (compared(*p, part))
            out.push_back({p->key, differingCaption(f, window, *p), listed(written, *p), listed(read, *p)});
    return out;
}

}  // namespace ostil::document

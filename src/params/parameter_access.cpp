/*
 * Implements ParameterValues over a window's controls. Each getter finds the row's control by
 * name, casts it to the expected control type and reads it; a missing control or a wrong type
 * reads as nothing set (-1, false or empty). Each setter writes only when that lookup succeeds.
 * Writes made here never run click rules. Those run only through runClickRules, after a whole
 * load, or through checkAsClicked for a single control.
 */
#include "params/parameter_access.h"

namespace ostil::params {

// Scans the buttons in catalogue order and returns the first checked one. For "Dial" with
// RadioButton2 checked this gives 1; with none checked, -1.
int ParameterAccess::choice(const Parameter& p) const {
    for (size_t i = 0; i < p.controls.size(); ++i)
        if (auto* button = control<form::RadioButton>(p.controls[i]); button && button->checked())
            return static_cast<int>(i);
    return -1;
}

bool ParameterAccess::isOn(const Parameter& p) const {
    auto* box = control<form::CheckBox>(p.control());
    return box && box->checked();
}

int ParameterAccess::item(const Parameter& p) const {
    auto* box = control<form::ComboBox>(p.control());
    return box ? box->itemIndex() : -1;
}

std::string ParameterAccess::text(const Parameter& p) const {
    auto* field = control<form::Edit>(p.control());
    return field ? field->text() : std::string();
}

void ParameterAccess::setChoice(const Parameter& p, int index) {
    // An index outside the row's buttons leaves the group as it was. Only the chosen button is set
    // here; this code does not clear its siblings.
    if (index < 0 || index >= static_cast<int>(p.controls.size())) return;
    if (auto* button = control<form::RadioButton>(p.controls[static_cast<size_t>(index)])) button->setChecked(true);
}

// Unchecks every button of the row, so the row then reads as -1 through choice().
void ParameterAccess::clearChoice(const Parameter& p) {
    for (const std::string& name : p.controls)
        if (auto* button = control<form::RadioButton>(name)) button->setChecked(false);
}

void ParameterAccess::setOn(const Parameter& p, bool on) {
    if (auto* box = control<form::CheckBox>(p.control())) box->setChecked(on);
}

void ParameterAccess::setItem(const Parameter& p, int index) {
    if (auto* box = control<form::ComboBox>(p.control())) box->setItemIndex(index);
}

void ParameterAccess::setText(const Parameter& p, const std::string& text) {
    if (auto* field = control<form::Edit>(p.control())) field->setText(text);
}

// A switch's rule runs whatever its state is. A choice runs the rule of each checked button, not
// of an unchecked one. List and text rows are skipped.
void ParameterAccess::runClickRules(const std::vector<const Parameter*>& rows) {
    for (const Parameter* p : rows) {
        if (p->kind == ValueKind::Switch) {
            form_.runClickRule(p->control());
            continue;
        }
        if (p->kind != ValueKind::Choice) continue;
        for (const std::string& name : p->controls)
            if (auto* button = control<form::RadioButton>(name); button && button->checked()) form_.runClickRule(name);
    }
}

std::string ParameterAccess::captionOf(const Parameter& p) const {
    // Falls back to the catalogue caption both when the control is missing and when it shows an
    // empty caption.
    if (const form::Control* c = form_.find(p.captionControl); c && !c->caption().empty()) return c->caption();
    return p.caption;
}

std::string ParameterAccess::buttonCaption(const Parameter& p, int index) const {
    if (index < 0 || index >= static_cast<int>(p.controls.size())) return {};
    const form::Control* c = form_.find(p.controls[static_cast<size_t>(index)]);
    return c ? c->caption() : std::string();
}

std::string ParameterAccess::itemText(const Parameter& p, int index) const {
    auto* box = control<form::ComboBox>(p.control());
    // The bound comes from the combo box's own items, not the catalogue's. Items added to the box
    // at run time can therefore be named too.
    if (!box || index < 0 || index >= static_cast<int>(box->items().size())) return {};
    return box->items()[static_cast<size_t>(index)];
}

void checkAsClicked(form::Form& form, const std::string& name, bool on) {
    form::Control* c = form.find(name);
    if (auto* r = dynamic_cast<form::RadioButton*>(c)) {
        // Unchecking a radio button is ignored, and checking one that is already checked runs no
        // rule.
        if (!on || r->checked()) return;
        r->setChecked(true);
    } else if (auto* b = dynamic_cast<form::CheckBox*>(c)) {
        // A check box already in the wanted state returns before the rule, so its rule runs only
        // on a real change.
        if (b->checked() == on) return;
        b->setChecked(on);
    } else {
        return;
    }
    // Reached only after a state change above; the rule then runs once for this control.
    form.runClickRule(name);
}

}  // namespace ostil::params

#pragma once
// The parameter values as the controls of a window hold them: a choice is a group
// of radio buttons, a switch a check box, a list a combo box, a text an edit. This
// is the one place that reads and writes a catalogue row's controls; a control the
// form lacks reads as nothing set and is skipped on writing.
//
//   params::ParameterAccess access(form);
//   access.setItem(*params::findParameter("Dial"), 1);   // a program write, no entry rule
//   access.runClickRules(loadedRows);                    // once, after a whole load
#include "form/form.h"
#include "params/parameter_values.h"

#include <string>
#include <vector>

namespace ostil::params {

class ParameterAccess : public ParameterValues {
public:
    explicit ParameterAccess(form::Form& form) : form_(form) {}

    int choice(const Parameter& p) const override;
    bool isOn(const Parameter& p) const override;
    int item(const Parameter& p) const override;
    std::string text(const Parameter& p) const override;

    void setChoice(const Parameter& p, int index) override;
    void clearChoice(const Parameter& p) override;
    void setOn(const Parameter& p, bool on) override;
    void setItem(const Parameter& p, int index) override;
    void setText(const Parameter& p, const std::string& text) override;

    // The click rules of rows set by a whole load, in the order given: a switch's
    // rule, and a choice's rule of its checked button (a click always checks).
    // Running them once at the end makes the result depend on what was loaded and
    // not on what the window held before.
    void runClickRules(const std::vector<const Parameter*>& rows);

    // The caption that names the row in this form (code and ":" included); the
    // catalogue's English caption when the form shows none.
    std::string captionOf(const Parameter& p) const;
    // The caption of a choice's button in this form.
    std::string buttonCaption(const Parameter& p, int index) const;
    // The text a list shows for an item index; empty for none.
    std::string itemText(const Parameter& p, int index) const;

private:
    template <class T>
    T* control(const std::string& name) const {
        return dynamic_cast<T*>(form_.find(name));
    }

    form::Form& form_;
};

// Checks (or, for a check box, unchecks) a control as a program write that
// behaves like the user's click: when its state changes, its click rule runs.
// Unchecking a radio button does nothing; other controls are left alone.
void checkAsClicked(form::Form& form, const std::string& name, bool on);

}  // namespace ostil::params

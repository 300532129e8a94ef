#pragma once
// Typed access to parameter values by catalogue row, wherever the values live:
// in the controls of a window (ParameterAccess) or in a plain snapshot
// (ValueSnapshot). The codecs and files are written against this interface, so
// they work on either, and any catalogue of Parameter rows (the door phone's, the
// keypad's) uses the same machinery.
//
// Writes are program writes: they never run entry rules. The value kinds:
//   Choice  index of the checked button in the row's order, -1 when none is checked
//   Switch  on or off
//   List    index of the selected item, -1 when none is selected
//   Text    the text
#include "params/parameter_catalogue.h"

#include <string>

namespace ostil::params {

class ParameterValues {
public:
    virtual ~ParameterValues() = default;

    virtual int choice(const Parameter& p) const = 0;
    virtual bool isOn(const Parameter& p) const = 0;
    virtual int item(const Parameter& p) const = 0;
    virtual std::string text(const Parameter& p) const = 0;

    // An index outside the row's buttons leaves the choice as it was.
    virtual void setChoice(const Parameter& p, int index) = 0;
    // No button checked.
    virtual void clearChoice(const Parameter& p) = 0;
    virtual void setOn(const Parameter& p, bool on) = 0;
    // An index outside the items selects nothing.
    virtual void setItem(const Parameter& p, int index) = 0;
    virtual void setText(const Parameter& p, const std::string& text) = 0;
};

// The value in settings-file form: the checked choice's index ("-1" for none),
// "1"/"0" for a switch, a list's item index ("-1" for none), a text as it stands.
std::string fileValueOf(const ParameterValues& values, const Parameter& p);

// Writes a value in settings-file form. A choice takes the button whose index
// text the value is exactly ("0", "1", ...) and is left alone otherwise; a switch
// is on for "1" and off for anything else; a list takes a decimal integer with an
// optional sign. False (nothing written) when a list value is not such an integer.
bool setFileValue(ParameterValues& values, const Parameter& p, const std::string& value);

}  // namespace ostil::params

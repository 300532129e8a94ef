#pragma once
// The parameter pages of the main window: every control of the door-phone
// parameter set and of the button phone numbers, with the window's built-in
// English captions.
//
// Layout as the view draws it: a page and a group box stack their children top to
// bottom, a panel lays its children left to right, and a label whose buddy is a
// sibling forms one row with it (label left, field right). Fields with a unit sit in
// a panel "Pnl" + key together with the unit label, and that panel is the label's
// buddy; the two number fields of a button row share the panel "PnlButton" + n.
#include "form/form.h"

#include <array>
#include <string>

namespace ostil::document {

// Fills the existing pages TabSheet1 ... TabSheet26 (children of PageControl1).
// Throws std::out_of_range when a page is missing.
void addParameterPages(ostil::form::Form& form);

// The outer group boxes of a relay's external-code page (1 or 2): day and night,
// day, night.
const std::array<std::string, 3>& externalCodeGroups(int relay);

}  // namespace ostil::document

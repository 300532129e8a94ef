#pragma once
// The "Defaults" keys of a model template, in reading order, with the built-in
// value each key takes when the template lacks it, and the set applied when there
// is no template at all. The table is derived from the parameter catalogue.
//
//   files::applyTemplateDefaults(form, TModelTemplate(path));  // may throw IntegerConversionError
//   files::applyBuiltInDefaults(form);
#include "files/model_template.h"
#include "form/form.h"
#include "params/parameter_catalogue.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostil::files {

// A key's value by the kind of its row:
//   Choice "RB"n, one key per button: "1" checks the button, anything else does nothing
//   Text   "ET"n: the text
//   Switch "CKB"n: checked for "1", unchecked otherwise
//   List   "CB"n: the item index, an integer
struct DefaultsKey {
    std::string key;      // "RB1", "ET8", "CKB2", "CB17", "CR01"
    std::string control;  // "RadioButton1", "Edit8" ...
    params::ValueKind kind;
    const params::Parameter* parameter;
    std::string builtIn;  // value when the template lacks the key
    // Value of the no-template set; empty when that set leaves the control alone.
    std::optional<std::string> basicValue;
};

// Every key in reading order: the parameter pages' order, phone numbers last.
const std::vector<DefaultsKey>& modelDefaultsKeys();

// Thrown when a combo-box value or a number field is not an integer; what() is
// the message for the user. Whatever was applied before stays.
class IntegerConversionError : public std::runtime_error {
public:
    explicit IntegerConversionError(const std::string& text);
};

// Decimal or "0x" hexadecimal, optionally signed; throws IntegerConversionError.
int toInteger(const std::string& text);

// Applies one value to its control as a program write; check boxes and radio
// buttons that change run their click rules. A control the form lacks is skipped.
void applyDefaultsValue(form::Form& form, const DefaultsKey& key, const std::string& value);

// Reads the template's "Defaults" section key by key and applies each value at once.
void applyTemplateDefaults(form::Form& form, const TModelTemplate& modelTemplate);

// The set used without a template file; the schedule is cleared with ClearSchedule.
void applyBuiltInDefaults(form::Form& form);

// Sets the 28 schedule fields to "00".
void ClearSchedule(form::Form& form);

}  // namespace ostil::files

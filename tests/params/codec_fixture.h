#pragma once
// The main window's form with its frame and parameter pages, and helpers that set
// and read a parameter the way the settings file stores it.
#include "form/form.h"
#include "document/main_window_form.h"
#include "document/parameter_pages.h"
#include "params/parameter_catalogue.h"

#include <memory>
#include <string>
#include <vector>

namespace ostil::testing {

inline std::unique_ptr<form::Form> mainWindowForm() {
    auto f = std::make_unique<form::Form>("Form1");
    document::buildMainWindowFrame(*f);
    document::addParameterPages(*f);
    return f;
}

// Choices by the name of the checked button (empty when none), lists by item
// index, switches as "1"/"0", texts as they are.
inline std::string valueOf(const form::Form& f, const params::Parameter& p) {
    switch (p.kind) {
        case params::ValueKind::Choice:
            for (const std::string& c : p.controls)
                if (f.radio(c).checked()) return c;
            return "";
        case params::ValueKind::List: return std::to_string(f.combo(p.control()).itemIndex());
        case params::ValueKind::Switch: return f.checkBox(p.control()).checked() ? "1" : "0";
        case params::ValueKind::Text: return f.edit(p.control()).text();
    }
    return "";
}

// Sets a parameter from its settings-file form: choice and item index, "1"/"0", text.
inline void setValue(form::Form& f, const params::Parameter& p, const std::string& v) {
    switch (p.kind) {
        case params::ValueKind::Choice: f.radio(p.controls[static_cast<size_t>(std::stoi(v))]).setChecked(true); break;
        case params::ValueKind::List: f.combo(p.control()).setItemIndex(std::stoi(v)); break;
        case params::ValueKind::Switch: f.checkBox(p.control()).setChecked(v == "1"); break;
        case params::ValueKind::Text: f.edit(p.control()).setText(v); break;
    }
}

// Every parameter at its catalogue default; the basic-module buttons, which have
// none, at 2.
inline void setCatalogueDefaults(form::Form& f) {
    for (const params::Parameter& p : params::parameters()) setValue(f, p, p.defaultValue);
    f.edit("Edit91").setText("2");
}

}  // namespace ostil::testing

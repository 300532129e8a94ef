#pragma once
// Puts the texts of a language table into the windows, in the order of its list.
//
// Windows are found by their class name ("TForm1" ...) and controls by name; a
// target whose window or control does not exist, or is of a kind that cannot take
// it, is skipped without a word, so a program can apply a list before all its
// windows exist. Stored texts are already in the table; Action steps are handed to
// the caller at their place in the list.
#include "form/form.h"
#include "lang/language_table.h"

#include <functional>
#include <string>
#include <vector>

namespace ostil::lang {

using FormSet = std::vector<form::Form*>;

form::Form* findForm(const FormSet& forms, const std::string& name);
form::Control* findControl(const FormSet& forms, const std::string& form, const std::string& control);

class LanguageApplier {
public:
    explicit LanguageApplier(FormSet forms) : forms_(std::move(forms)) {}

    const FormSet& forms() const { return forms_; }
    void setForms(FormSet forms) { forms_ = std::move(forms); }

    // Folder in which PictureIfExists targets look for their files.
    std::string programFolder;
    // Runs the Action steps of the list by name.
    std::function<void(const std::string& action)> runAction;

    void apply(const TLanguageTable& table) const;

private:
    FormSet forms_;
};

}  // namespace ostil::lang

/*
 * Holds the keypad text table and a LanguageApplier over the registered forms. apply resolves
 * which language file to use, then loads that file into the table and applies its texts to every
 * form.
 */
#include "keypad/keypad_language.h"

#include "keypad/keypad_texts.h"
#include "lang/language_file_check.h"

namespace ostil::keypad {

KeypadLanguage::KeypadLanguage(lang::FormSet forms) : applier_(std::move(forms)), table_(keypadTexts()) {}

// The form set is copied, extended and set back; a form added twice is not filtered out.
void KeypadLanguage::addForm(form::Form& f) {
    lang::FormSet forms = applier_.forms();
    forms.push_back(&f);
    applier_.setForms(std::move(forms));
}

bool KeypadLanguage::apply(std::string& languageFile, const std::string& folder,
                           const std::function<void(const std::string&)>& showMessage) {
    const lang::LanguageFileCheck check = lang::checkLanguageFile(languageFile, folder, kConfigFileName, kFallbackLanguageFile);
    // The caller's file name is updated from the check even when the fallback is missing.
    languageFile = check.languageFile;
    if (check.fallbackMissing) {
        if (showMessage) showMessage(kLanguageFileError);
        return false;
    }
    table_.load(languageFile);
    // The program folder is set before the texts are applied.
    applier_.programFolder = folder;
    applier_.apply(table_);
    return true;
}

}  // namespace ostil::keypad

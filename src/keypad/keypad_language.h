#pragma once
// Applying a language file to the keypad configurator's windows (ApplyLanguage),
// with its fallback to "Cesky.lng" when the file in use has gone.
#include "lang/language_applier.h"
#include "lang/language_table.h"

#include <functional>
#include <string>

namespace ostil::keypad {

class KeypadLanguage {
public:
    explicit KeypadLanguage(lang::FormSet forms);

    void addForm(form::Form& f);

    // Reads `languageFile` and applies every text. When the file is missing and a
    // Config.ini sits in the folder, Config.ini is deleted and `languageFile`
    // becomes the folder's Cesky.lng; when that is missing too, the message is shown
    // and no text is applied. Returns whether the texts were applied.
    bool apply(std::string& languageFile, const std::string& folder,
               const std::function<void(const std::string&)>& showMessage);

    const lang::TLanguageTable& table() const { return table_; }
    // A language text of section "Message".
    const std::string& message(int key) const { return table_.text("Message", key); }

private:
    lang::LanguageApplier applier_;
    lang::TLanguageTable table_;
};

}  // namespace ostil::keypad

#pragma once
// The user interface a program's core talks to: every message, question and dialog
// title passes the notice catalogue on its way, so that the texts of our own are
// in the language in use (own_notices.h). Language texts pass unchanged.
#include "form/user_interface.h"

#include <functional>

namespace ostil::lang {

class TLanguageTable;

class TranslatingUserInterface : public form::UserInterface {
public:
    // `table` gives the language table in use at the time of each call.
    TranslatingUserInterface(form::UserInterface& inner, std::function<const TLanguageTable&()> table)
        : inner_(inner), table_(std::move(table)) {}

    void showMessage(const std::string& text, const std::string& caption, form::MessageIcon icon) override;
    form::Answer ask(const form::Question& question) override;
    std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter,
                                                const std::string& folder) override;
    std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                                const std::string& proposedPath) override;

private:
    std::string text(const std::string& s) const;

    form::UserInterface& inner_;
    std::function<const TLanguageTable&()> table_;
};

}  // namespace ostil::lang

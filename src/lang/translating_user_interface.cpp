/*
 * Wraps another user interface and passes every message text, caption, question and dialog title
 * through translateNotices, and the names in file filters through translateFilter, before handing
 * the call on; folders and paths go through unchanged.
 */
#include "lang/translating_user_interface.h"

#include "lang/own_notices.h"

namespace ostil::lang {

// The table is fetched on each call, so a language loaded since construction applies at once.
std::string TranslatingUserInterface::text(const std::string& s) const { return translateNotices(s, table_()); }

void TranslatingUserInterface::showMessage(const std::string& text, const std::string& caption, form::MessageIcon icon) {
    inner_.showMessage(this->text(text), this->text(caption), icon);
}

form::Answer TranslatingUserInterface::ask(const form::Question& question) {
    // The question is copied so that the caller's texts stay in English; only the text and caption
    // are translated.
    form::Question q = question;
    q.text = text(q.text);
    q.caption = text(q.caption);
    return inner_.ask(q);
}

std::optional<std::string> TranslatingUserInterface::chooseFileToOpen(const std::string& title, const std::string& filter,
                                                                      const std::string& folder) {
    return inner_.chooseFileToOpen(text(title), translateFilter(filter, table_()), folder);
}

std::optional<std::string> TranslatingUserInterface::chooseFileToSave(const std::string& title, const std::string& filter,
                                                                      const std::string& proposedPath) {
    return inner_.chooseFileToSave(text(title), translateFilter(filter, table_()), proposedPath);
}

}  // namespace ostil::lang

#include "labels/field_fitting.h"

namespace ostil::labels {

std::string firstCharacters(const std::string& text, int maxCharacters) {
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == maxCharacters) return text.substr(0, i);
    }
    return text;
}

std::string FieldFitting::fit(int number, const std::string& text) {
    std::string fitted = firstCharacters(text, max_);
    if (fitted.size() != text.size()) shortened_.push_back(number);
    return fitted;
}

void FieldFitting::report(LabelWindowHost& host) const {
    if (shortened_.empty()) return;
    std::string list;
    for (int n : shortened_) list += (list.empty() ? "" : ", ") + std::to_string(n);
    // Our own text, in English here; the user interface gives it in the language in use.
    host.showMessage("Texts longer than " + std::to_string(max_) + " characters were shortened to fit their fields: " +
                     list + ".");
}

}  // namespace ostil::labels

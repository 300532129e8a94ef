/*
 * Splits memo text into lines and joins lines back, ending each with CR LF. Empty text gives no
 * lines, and no lines give empty text.
 */
#include "lang/memo_text.h"

namespace ostil::lang {

std::vector<std::string> splitMemoText(std::string_view text) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        lines.emplace_back(text.substr(start, i - start));
        // CR then LF counts as one line end, so "a\n\rb" yields "a", "" and "b".
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    return lines;
}

std::string joinMemoLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

}  // namespace ostil::lang

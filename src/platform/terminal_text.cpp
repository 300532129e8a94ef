/*
 * Escapes control bytes in outside text before it reaches a terminal: C0 and DEL one byte at a
 * time, and the two-byte UTF-8 form of the C1 controls as a whole. printTerminalText cuts the text
 * at each line break and escapes each piece, so the breaks themselves survive.
 */
#include "platform/terminal_text.h"

#include <cstdio>
#include <ostream>

namespace ostil {

std::string controlEscape(unsigned code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", code & 0xFFFFu);
    return buf;
}

std::string terminalText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (c < 0x20 || c == 0x7F) {
            out += controlEscape(c);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // U+0080-U+009F in UTF-8: the C1 controls (CSI, OSC ...).
            out += controlEscape(next);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void printTerminalText(std::ostream& out, const std::string& text) {
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        out << terminalText(text.substr(start, end - start)) << '\n';
        start = end + 1;
    }
    out << terminalText(text.substr(start));
    out.flush();
}

}  // namespace ostil

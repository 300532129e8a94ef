/*
 * Converts between UTF-8 and code points, and gates an edit. gateEdit compares the old and
 * proposed text to find the code points the edit brought in. Each one passes the ignorable set, a
 * control-character check and the key filter. Whatever survives is fitted into the room that the
 * maximum length leaves, or under RefuseWhole the edit is turned down whole.
 */
#include "form/entry_gate.h"

#include <algorithm>

namespace ostil::form {

std::u32string toCodePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Continuation-byte count from the lead byte: 0 for ASCII, 1 for 110xxxxx, 2 for 1110xxxx,
        // 3 for 11110xxx, and -1 for anything else, such as a stray continuation byte.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (next & 0x3F);
        }
        // A bad sequence yields U+FFFD and advances one byte, so a lone 0xC3 at the end of the
        // text becomes U+FFFD.
        out.push_back(ok ? c : U'\uFFFD');
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::string toUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

GateOutcome gateEdit(const std::string& before, const std::string& proposed, const CharacterFilter& filter,
                     int maxLength, const PasteRule& rule) {
    const std::u32string old = toCodePoints(before);
    const std::u32string now = toCodePoints(proposed);
    // What stayed in front of the edit and behind it; the rest of `now` came in.
    size_t front = 0;
    while (front < old.size() && front < now.size() && old[front] == now[front]) ++front;
    // The end match stops where the front match ended, so no character is counted twice: "12:30"
    // edited to "12:a30" gives front 3, back 2 and incoming "a".
    size_t back = 0;
    while (back < old.size() - front && back < now.size() - front &&
           old[old.size() - 1 - back] == now[now.size() - 1 - back])
        ++back;
    const std::u32string incoming = now.substr(front, now.size() - front - back);

    std::u32string taken;
    std::u32string refusedCharacters;
    for (char32_t c : incoming) {
        if (rule.ignorable.find(c) != std::u32string::npos) continue;
        // Control characters (line breaks, tabs of a pasted text) are never field text.
        const char32_t out = c < 32 || c == 127 ? 0 : filter ? filter(c) : c;
        // A filter result below 32 is a refusal too, so a key cannot be mapped to a control
        // character.
        if (out == 0 || out < 32) refusedCharacters.push_back(c);
        else taken.push_back(out);
    }
    const size_t kept = front + back;
    // With maxLength 0 or less everything fits. Otherwise the room is what the kept text leaves:
    // maxLength 5 with 3 kept gives room 2.
    const size_t room = maxLength <= 0 ? taken.size() : kept >= static_cast<size_t>(maxLength) ? 0 : maxLength - kept;
    const bool cut = taken.size() > room;
    // A pure deletion brings nothing in and is never refused. A refused edit returns the old text.
    if (rule.handling == PasteHandling::RefuseWhole && (!refusedCharacters.empty() || cut) && !incoming.empty())
        return {before, true, refusedCharacters, cut};
    taken.resize(std::min(taken.size(), room));
    return {toUtf8(now.substr(0, front) + taken + now.substr(now.size() - back)), false, refusedCharacters, cut};
}

}  // namespace ostil::form

#pragma once
// The one gate every way of entering text into a field passes: typed keys,
// paste (keys, context menu, middle click), drag and drop and input methods all
// end as an edit of the field's text, and the gate holds that edit to the field's
// key filter and maximum length. What a field shows is therefore what a save
// writes and a transfer sends.
//
// The characters an edit brings in (the text between what stayed in front and
// what stayed behind) are taken one by one through the key filter, as if typed.
// A field kind decides what happens when some of them are refused:
//   Filter       the refused ones are dropped and the rest is kept, as far as the
//                maximum length allows (codes, times, numbers);
//   RefuseWhole  the whole edit is refused and the field keeps its text, because
//                dropping characters would change what the text means (a phone
//                number with letters in it, or one cut short).
// Characters named ignorable (the blanks and dashes between the groups of a
// phone number) are dropped silently under either kind.
#include <functional>
#include <string>

namespace ostil::form {

class Control;

enum class PasteHandling { Filter, RefuseWhole };

struct PasteRule {
    PasteHandling handling = PasteHandling::Filter;
    std::u32string ignorable;
    // Tells the user why a RefuseWhole edit was refused.
    std::function<void(Control&)> refused;
};

// A key filter as the Form holds it: the character, another one, or 0 to refuse it.
using CharacterFilter = std::function<char32_t(char32_t)>;

struct GateOutcome {
    std::string text;      // what the field holds after the edit
    bool refused = false;  // a RefuseWhole edit was turned down: text is the old text
    // Why: the characters the key filter turned down, in order, and whether more
    // came in than the maximum length had room for.
    std::u32string refusedCharacters;
    bool tooLong = false;
};

// before: the field's text; proposed: the text the edit would leave; maxLength 0 is
// no limit. Characters the field held before stay as they are (a program may have
// put them there; the exit rules repair those).
GateOutcome gateEdit(const std::string& before, const std::string& proposed, const CharacterFilter& filter,
                     int maxLength, const PasteRule& rule);

// UTF-8 <-> code points, for the gate and the key filters (invalid bytes are U+FFFD).
std::u32string toCodePoints(const std::string& utf8);
std::string toUtf8(const std::u32string& text);

}  // namespace ostil::form

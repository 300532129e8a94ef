#pragma once
// Texts of our own that both programs show in message boxes: why a file was refused
// or not saved, what a system error means, a few notes of the windows. The code
// writes them in English; this catalogue (section "Notice" of the language files)
// turns each into the language in use, the English text being its key, as a
// message catalogue does. "%1" ... "%3" stand for what the code puts in (a path, a
// number, a reason that is itself translated).
#include "lang/language_list.h"

#include <chrono>
#include <string>

namespace ostil::lang {

class TLanguageTable;

inline const std::string kNoticeSection = "Notice";

// Which built-in text a program's list gets: the door-phone program's is English,
// the keypad program's Czech.
enum class NoticeBuiltIn { English, Czech };

// Adds the section's keys to a program's list, so that its table reads them.
void appendNoticeTexts(LanguageList& list, NoticeBuiltIn builtIn);

// The text in the table's language: a text that is a notice of the catalogue (its
// inserts translated in turn) becomes the table's text of that notice; a text of
// several lines is translated line by line; anything else stays as it is.
std::string translateNotices(const std::string& text, const TLanguageTable& table);
// The same for a file-dialog filter ("Text|*.ext|Text|*"): each name in turn.
std::string translateFilter(const std::string& filter, const TLanguageTable& table);

// A date in the short form of the table's language ("12/17/2026", "17.12.2026").
std::string shortDateText(std::chrono::system_clock::time_point t, const TLanguageTable& table);

}  // namespace ostil::lang

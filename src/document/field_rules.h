#pragma once
// The entry rules of the main window's fields: key filters that discard keys a
// field does not take while the user types, exit rules that check or repair a
// field when the user leaves it (or keep the user in it), and the click rules that
// keep the relay modes consistent. They run only on user entry: decoding, settings
// files and model defaults write the controls directly.
//
//   installFieldRules(document);   // once, from the door-phone document's constructor
//
// The basic-module button count (Edit91) follows the selected model's template as
// the model commands last applied it (MaxBasicButtons, LabelKind).
#include <string>

namespace ostil::document {

class DocumentCore;

// Installs every key filter, exit rule and click rule on the document's Form (the
// timetable's own come from installSchedule).
void installFieldRules(DocumentCore& w);

// A language text of section "Message" (the built-in text when no file gives one).
std::string messageText(const DocumentCore& w, int key);
// The text as the rules see it: blanks and control characters removed at both ends.
std::string trimmedText(const std::string& text);

}  // namespace ostil::document

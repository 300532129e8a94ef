#pragma once
// A program's list of language texts, as data: for each section and key of the
// language file, the built-in text and where the text goes. Each program has its
// own list (and its own built-in language); the table and the applier work on any.
#include <string>
#include <vector>

namespace ostil::lang {

enum class TargetKind {
    Caption,          // caption of a control: prefix + text + suffix
    Hint,             // hint of a control
    WindowCaption,    // caption of the window itself
    MemoPart,         // one piece of a memo's text (see MemoJoin)
    Stored,           // kept in the table for later use, under `name` when given
    PictureIfExists,  // the text is a file name in the program folder; an image shows it when it exists
    Action,           // no text: a step the program runs at this point of the list (`name`)
};

// How a memo piece joins what the memo already holds.
enum class MemoJoin {
    Text,   // appended to the text composed so far in this application
    Lines,  // appended to the memo's present lines, each ended by CR LF
};

struct TextTarget {
    TargetKind kind = TargetKind::Caption;
    std::string form;     // window class name ("TForm1" ...)
    std::string control;  // control name within that window
    std::string prefix;
    std::string suffix;
    std::string name;     // Stored: the stored text's name (optional); Action: the step
    // MemoPart: false for the piece that starts the memo afresh.
    // Stored: true appends to the stored text of the same name.
    bool continues = false;
    MemoJoin join = MemoJoin::Text;
};

// One key of the language file with its targets, in the order they are applied.
// An entry with an empty section reads nothing; it carries Action targets only.
struct LanguageText {
    std::string section;
    int key = 0;
    std::string builtIn;
    std::vector<TextTarget> targets;
};

using LanguageList = std::vector<LanguageText>;

// Builders that keep the lists readable.
TextTarget captionOf(std::string form, std::string control, std::string prefix = {}, std::string suffix = {});
TextTarget hintOf(std::string form, std::string control);
TextTarget windowCaptionOf(std::string form);
TextTarget memoPart(std::string form, std::string control, MemoJoin join, bool continues,
                    std::string prefix = {}, std::string suffix = {});
TextTarget storedAs(std::string name = {}, std::string prefix = {}, std::string suffix = {}, bool continues = false);
TextTarget pictureIfExists(std::string form, std::string control);
TextTarget action(std::string name);
LanguageText actionStep(std::string name);

}  // namespace ostil::lang

/*
 * Builders for the list entries: each returns a TextTarget with its kind set and only the fields
 * that kind uses filled in, the rest left at the struct's defaults (Caption kind, empty strings,
 * continues false, MemoJoin::Text). actionStep wraps an Action target in an entry whose section
 * stays empty, so the table skips that entry when it reads the file.
 */
#include "lang/language_list.h"

namespace ostil::lang {

TextTarget captionOf(std::string form, std::string control, std::string prefix, std::string suffix) {
    TextTarget t;
    t.kind = TargetKind::Caption;
    t.form = std::move(form);
    t.control = std::move(control);
    t.prefix = std::move(prefix);
    t.suffix = std::move(suffix);
    return t;
}

TextTarget hintOf(std::string form, std::string control) {
    TextTarget t;
    t.kind = TargetKind::Hint;
    t.form = std::move(form);
    t.control = std::move(control);
    return t;
}

TextTarget windowCaptionOf(std::string form) {
    TextTarget t;
    t.kind = TargetKind::WindowCaption;
    t.form = std::move(form);
    return t;
}

TextTarget memoPart(std::string form, std::string control, MemoJoin join, bool continues, std::string prefix,
                    std::string suffix) {
    TextTarget t;
    t.kind = TargetKind::MemoPart;
    t.form = std::move(form);
    t.control = std::move(control);
    t.join = join;
    t.continues = continues;
    t.prefix = std::move(prefix);
    t.suffix = std::move(suffix);
    return t;
}

// With the default empty name, the target is not kept under any name, because the table's fill
// only stores Stored targets whose name is set.
TextTarget storedAs(std::string name, std::string prefix, std::string suffix, bool continues) {
    TextTarget t;
    t.kind = TargetKind::Stored;
    t.name = std::move(name);
    t.prefix = std::move(prefix);
    t.suffix = std::move(suffix);
    t.continues = continues;
    return t;
}

TextTarget pictureIfExists(std::string form, std::string control) {
    TextTarget t;
    t.kind = TargetKind::PictureIfExists;
    t.form = std::move(form);
    t.control = std::move(control);
    return t;
}

// Action targets carry only the step's name; the form, control and text fields stay empty.
TextTarget action(std::string name) {
    TextTarget t;
    t.kind = TargetKind::Action;
    t.name = std::move(name);
    return t;
}

LanguageText actionStep(std::string name) {
    LanguageText e;
    e.targets.push_back(action(std::move(name)));
    return e;
}

}  // namespace ostil::lang

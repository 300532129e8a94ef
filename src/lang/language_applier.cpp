/*
 * Walks a language table's list in order and writes each entry's text, wrapped in each target's
 * prefix and suffix, into captions, hints, window titles, memos or pictures, or hands Action steps
 * to the caller's callback.
 */
#include "lang/language_applier.h"

#include "platform/program_file.h"
#include "lang/memo_text.h"

#include <filesystem>
#include <map>

namespace ostil::lang {

// Returns the first non-null window of that name, or null when there is none.
form::Form* findForm(const FormSet& forms, const std::string& name) {
    for (form::Form* f : forms)
        if (f && f->name() == name) return f;
    return nullptr;
}

form::Control* findControl(const FormSet& forms, const std::string& form, const std::string& control) {
    form::Form* f = findForm(forms, form);
    return f ? f->find(control) : nullptr;
}

void LanguageApplier::apply(const TLanguageTable& table) const {
    // Per memo, the text composed so far in this application and the lines it gives.
    struct MemoState {
        std::string text;
        std::vector<std::string> lines;
    };
    std::map<form::Memo*, MemoState> memos;

    for (const LanguageText& entry : table.list()) {
        // Entries without a section have no language text, so their targets get just prefix plus
        // suffix.
        const std::string& text = entry.section.empty() ? std::string() : table.text(entry.section, entry.key);
        for (const TextTarget& target : entry.targets) {
            const std::string composed = target.prefix + text + target.suffix;
            switch (target.kind) {
            case TargetKind::Caption:
                if (auto* c = findControl(forms_, target.form, target.control)) c->setCaption(composed);
                break;
            case TargetKind::Hint:
                if (auto* c = findControl(forms_, target.form, target.control)) c->setHint(composed);
                break;
            case TargetKind::WindowCaption:
                if (auto* f = findForm(forms_, target.form)) f->setCaption(composed);
                break;
            case TargetKind::MemoPart: {
                auto* memo = dynamic_cast<form::Memo*>(findControl(forms_, target.form, target.control));
                if (!memo) break;
                auto [it, fresh] = memos.try_emplace(memo);
                MemoState& m = it->second;
                // A part that does not continue starts the memo afresh; the first continuing part
                // for a memo in this call starts from the lines the memo already shows.
                if (!target.continues) m = MemoState{};
                else if (fresh) m.lines = memo->lines();
                // With Lines joining, the text is rebuilt from the current lines before the part
                // is added, and it is split into lines again after each part.
                if (target.join == MemoJoin::Lines) m.text = joinMemoLines(m.lines);
                m.text += composed;
                m.lines = splitMemoText(m.text);
                memo->setLines(m.lines);
                break;
            }
            case TargetKind::PictureIfExists: {
                auto* image = dynamic_cast<form::Image*>(findControl(forms_, target.form, target.control));
                const std::string path = programFilePath(programFolder, composed);
                std::error_code ec;
                // The picture is set only when the composed name is non-empty and names a regular
                // file; a failed check only sets ec.
                if (image && !composed.empty() && std::filesystem::is_regular_file(path, ec)) image->setPicture(path);
                break;
            }
            case TargetKind::Action:
                if (runAction) runAction(target.name);
                break;
            case TargetKind::Stored:
                break;  // the table holds it
            }
        }
    }
}

}  // namespace ostil::lang

/*
 * Holds the texts of one language file for a program's list. fill walks the list once, reading
 * each key from the INI file or taking its built-in text, and keys the results by lowercased
 * section and number; it composes the named Stored texts at the same time. The constructor fills
 * from the built-ins and load refills from a file, each clearing what was there, so references
 * returned by text and stored last only until the next load.
 */
#include "lang/language_table.h"

#include "platform/ini_file.h"

#include <cctype>

namespace ostil::lang {

namespace {

// Sections compare without regard to case, as in the file.
std::string sectionKey(const std::string& section) {
    std::string out = section;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const std::string kEmpty;

}  // namespace

TLanguageTable::TLanguageTable(const LanguageList& list) : list_(&list) { fill(nullptr); }

void TLanguageTable::load(const std::string& path) {
    IniFile file(path);
    path_ = path;
    fill(&file);
}

void TLanguageTable::fill(const IniFile* file) {
    texts_.clear();
    stored_.clear();
    for (const LanguageText& entry : *list_) {
        if (entry.section.empty()) continue;
        const std::string value =
            file ? file->readString(entry.section, std::to_string(entry.key), entry.builtIn) : entry.builtIn;
        texts_[{sectionKey(entry.section), entry.key}] = value;
        for (const TextTarget& target : entry.targets) {
            if (target.kind != TargetKind::Stored || target.name.empty()) continue;
            std::string& slot = stored_[target.name];
            // A later entry that continues appends to the slot, so built-in texts "A" and then "B"
            // under one name give "AB". An entry that does not continue starts the slot over.
            if (!target.continues) slot.clear();
            slot += target.prefix + value + target.suffix;
        }
    }
}

const std::string& TLanguageTable::text(const std::string& section, int key) const {
    auto it = texts_.find({sectionKey(section), key});
    return it == texts_.end() ? kEmpty : it->second;
}

bool TLanguageTable::has(const std::string& section, int key) const {
    return texts_.count({sectionKey(section), key}) > 0;
}

const std::string& TLanguageTable::stored(const std::string& name) const {
    auto it = stored_.find(name);
    return it == stored_.end() ? kEmpty : it->second;
}

}  // namespace ostil::lang

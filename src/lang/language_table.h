#pragma once
// TLanguageTable: the texts of one language file, as one program reads it.
//
// The program's list says which keys exist and what their built-in texts are. A
// missing file or key gives the built-in text; a key present with an empty value
// gives an empty text (the INI rules: blanks around a value dropped, one pair of
// enclosing quotes removed). Texts are UTF-8 here, Windows-1250 in the file.
#include "lang/language_list.h"

#include <map>
#include <string>
#include <utility>

namespace ostil {
class IniFile;
}

namespace ostil::lang {

class TLanguageTable {
public:
    // Starts with the built-in texts of the list. The list must outlive the table.
    explicit TLanguageTable(const LanguageList& list);

    // Reads every key of the list from the file at `path`.
    void load(const std::string& path);

    // The file last loaded; empty for the built-in texts.
    const std::string& path() const { return path_; }
    const LanguageList& list() const { return *list_; }

    // The language text of a key exactly as the file gives it (or built in), without
    // the prefixes and suffixes the targets add. Empty for keys the list does not read.
    const std::string& text(const std::string& section, int key) const;
    // Whether the program's list reads this key at all.
    bool has(const std::string& section, int key) const;
    // A named stored text, with the fixed prefix and suffix its list entry gives.
    // Empty for names the list does not have.
    const std::string& stored(const std::string& name) const;

private:
    // Reads from the file, or takes the built-in texts when there is none.
    void fill(const IniFile* file);

    const LanguageList* list_;
    std::string path_;
    std::map<std::pair<std::string, int>, std::string> texts_;
    std::map<std::string, std::string> stored_;
};

}  // namespace ostil::lang

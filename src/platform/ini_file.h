#pragma once
// INI files with the semantics of the Windows private-profile functions.
//
// Section and key names compare without regard to letter case. A missing file,
// section or key gives the caller's default. Blanks around a value are dropped and
// one pair of enclosing quotes is removed. Only an ordinary file of a sane size is
// read (outside_file.h); anything else reads as a missing file. Writing a key creates the file or the
// section when missing and keeps every other section, key and line as it was.
// The file is Windows-1250 (a file in UTF-8, with or without a byte-order mark, is
// recognised and read as such; see fileTextToUtf8); names and values cross this
// interface as UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace ostil {

struct IniValue {
    std::string section, key, value;
};

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& path() const { return path_; }
    bool exists() const;

    std::string readString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // Decimal (optionally signed) or "0x" hexadecimal; anything else gives the default.
    int readInteger(const std::string& section, const std::string& key, int defaultValue) const;
    bool hasKey(const std::string& section, const std::string& key) const;
    std::vector<std::string> sectionNames() const;

    // Returns false when the file could not be written; the old file then stays as it was.
    bool writeString(const std::string& section, const std::string& key, const std::string& value);
    bool writeInteger(const std::string& section, const std::string& key, int value);
    // Several keys in one replacement of the file: all of them are written or none.
    bool writeValues(const std::vector<IniValue>& values);
    // Why the last write failed, or why a file that is there could not be read
    // (read as if missing); empty when neither happened.
    const std::string& lastError() const { return lastError_; }

private:
    struct Entry { std::string key, value; };
    struct Section { std::string name; std::vector<Entry> entries; };
    struct Snapshot;
    // The parsed file, re-read only when its size or modification time changed.
    const std::vector<Section>* parsed() const;

    std::string path_;
    mutable std::vector<Section> sections_;
    mutable long long stampTime_ = -1;
    mutable long long stampSize_ = -1;
    mutable bool loaded_ = false;
    mutable std::string lastError_;
};

// Value rules shared by the reader: trim blanks, drop one pair of enclosing quotes.
std::string iniCleanValue(std::string_view raw);
// Integer rule of the reader; returns false for anything that is not a whole number.
bool iniParseInteger(std::string_view text, int& out);

}  // namespace ostil

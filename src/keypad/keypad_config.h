#pragma once
// Config.ini of the keypad program, section "Setup": "Lang" (shared with the
// door-phone program in the same folder) and "K-Color"; section "Provisioning", our
// own: the Option menu's safeguards around a write, under keys of the keypad program
// ("K-"), so that the door-phone program's own switches in the same file stay its own.
// Written key by key, so the door-phone program's keys survive.
#include <string>

namespace ostil::keypad {

struct KeypadConfig {
    static constexpr const char* kFileName = "Config.ini";
    static constexpr const char* kDefaultLanguage = "English.lng";

    std::string Lang = kDefaultLanguage;
    std::string KColor = "1";
    bool VerifyAfterWriting = false;     // read back and compare after a write
    bool KeepCopyBeforeWriting = false;  // read a copy into backups/ before a write

    // False when the file does not exist (the values keep their defaults).
    bool read(const std::string& path);
    // Creates the file with "Lang" only (the first start in a folder). False when
    // the file could not be written (`error`, when given, says why).
    bool create(const std::string& path, std::string* error = nullptr) const;
    // Every key in one replacement of the file.
    bool write(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace ostil::keypad

#pragma once
// Config.ini of the door-phone program: read once at start-up, written at close.
// Written key by key, so sections and keys of other windows (and of the keypad
// program sharing the folder) survive.
#include <string>

namespace ostil::document {

struct TProgramConfig {
    static constexpr const char* kFileName = "Config.ini";
    static constexpr const char* kDefaultLanguage = "English.lng";

    int Usb = 1;                              // read, not used
    std::string Lang = kDefaultLanguage;      // file name of the language file
    int LogFile = 0;                          // 1 = communication log on
    int Communicator = 0;                     // item index of the model box
    // [Provisioning], our own section: the Option menu's safeguards around a write.
    int VerifyAfterWriting = 0;               // 1 = read back and compare after a write
    int KeepCopyBeforeWriting = 0;            // 1 = read a copy into backups/ before a write

    // Reads the file; false when it does not exist (the values then keep their defaults).
    bool read(const std::string& path);
    // Writes every key of the program's sections in one replacement of the file;
    // false when it could not be written (`error`, when given, says why).
    bool write(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace ostil::document

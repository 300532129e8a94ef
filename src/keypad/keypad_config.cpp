#include "keypad/keypad_config.h"

#include "platform/ini_file.h"

namespace ostil::keypad {

namespace {
constexpr const char* kSection = "Setup";
}

bool KeypadConfig::read(const std::string& path) {
    IniFile ini(path);
    if (!ini.exists()) return false;
    Lang = ini.readString(kSection, "Lang", kDefaultLanguage);
    KColor = ini.readString(kSection, "K-Color", "1");
    return true;
}

bool KeypadConfig::create(const std::string& path) const {
    return IniFile(path).writeString(kSection, "Lang", Lang);
}

bool KeypadConfig::write(const std::string& path) const {
    IniFile ini(path);
    const bool ok = ini.writeString(kSection, "Lang", Lang);
    return ini.writeString(kSection, "K-Color", KColor) && ok;
}

}  // namespace ostil::keypad

/*
 * Reads and writes the keypad program's Config.ini keys through IniFile; create and write each
 * pass their key values to one writeValues call.
 */
#include "keypad/keypad_config.h"

#include "platform/ini_file.h"

namespace ostil::keypad {

namespace {
constexpr const char* kSection = "Setup";
constexpr const char* kProvisioning = "Provisioning";
constexpr const char* kVerifyKey = "K-VerifyAfterWriting";
constexpr const char* kCopyKey = "K-KeepCopyBeforeWriting";
}

bool KeypadConfig::read(const std::string& path) {
    IniFile ini(path);
    // A missing file leaves every field unchanged and reports false.
    if (!ini.exists()) return false;
    Lang = ini.readString(kSection, "Lang", kDefaultLanguage);
    KColor = ini.readString(kSection, "K-Color", "1");
    // Only the value 1 turns a safeguard on; 0, 2 or a missing key leave it off.
    VerifyAfterWriting = ini.readInteger(kProvisioning, kVerifyKey, 0) == 1;
    KeepCopyBeforeWriting = ini.readInteger(kProvisioning, kCopyKey, 0) == 1;
    return true;
}

namespace {

bool writeKeys(const std::string& path, const std::vector<IniValue>& values, std::string* error) {
    IniFile ini(path);
    const bool ok = ini.writeValues(values);
    // The error text is copied only on failure, and only when the caller gave somewhere to put it.
    if (!ok && error) *error = ini.lastError();
    return ok;
}

}  // namespace

bool KeypadConfig::create(const std::string& path, std::string* error) const {
    return writeKeys(path, {{kSection, "Lang", Lang}}, error);
}

bool KeypadConfig::write(const std::string& path, std::string* error) const {
    return writeKeys(path,
                     {{kSection, "Lang", Lang},
                      {kSection, "K-Color", KColor},
                      {kProvisioning, kVerifyKey, VerifyAfterWriting ? "1" : "0"},
                      {kProvisioning, kCopyKey, KeepCopyBeforeWriting ? "1" : "0"}},
                     error);
}

}  // namespace ostil::keypad

#pragma once
// A door-phone model's template file (INI, Windows-1250): section "Enable" says
// which features the model has, section "Defaults" holds its default parameter
// values (read key by key, see model_defaults.h). A missing file or key gives the
// built-in value, so a template without an "Enable" section describes a
// full-featured model on the VRDK cable.
#include "platform/ini_file.h"

#include <string>

namespace ostil::files {

// The feature switches as read. A switch is on only for the exact text "1".
struct TModelFeatures {
    std::string ZemiCable = "0";      // "1" Zemi cable, "0" VRDK cable, anything else: unchanged
    std::string ZemiKey = "0";        // the keypad program may be started
    std::string BasicButtons = "1";   // the basic module's button count is editable
    int BasicNumber = 2;              // largest button count of the basic module
    std::string KeyAuto = "0";        // the keypad is found by itself: no connection choice
    std::string Keyboard = "1";       // a keypad can be attached
    std::string Rele2 = "1";          // second relay
    std::string ExternalPower = "1";  // relay modes that need external power
    std::string ExitButton = "1";     // exit-button inputs
    std::string RTC = "1";            // real-time clock and the day/night schedule
    std::string Labels = "2";         // label sheet kind
    int Buttons = 99;                 // call buttons in all
};

inline bool switchOn(const std::string& value) { return value == "1"; }

class TModelTemplate {
public:
    static constexpr const char* kEnableSection = "Enable";
    static constexpr const char* kDefaultsSection = "Defaults";

    explicit TModelTemplate(std::string path) : ini_(std::move(path)) {}

    const std::string& path() const { return ini_.path(); }
    bool exists() const { return !ini_.path().empty() && ini_.exists(); }

    TModelFeatures readFeatures() const;
    // A value of the "Defaults" section, or builtIn when the key is missing.
    std::string defaultsValue(const std::string& key, const std::string& builtIn) const {
        return ini_.readString(kDefaultsSection, key, builtIn);
    }

private:
    IniFile ini_;
};

}  // namespace ostil::files

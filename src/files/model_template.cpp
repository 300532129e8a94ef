/*
 * Reads a model template's Enable section into its feature switches.
 */
#include "files/model_template.h"

namespace ostil::files {

TModelFeatures TModelTemplate::readFeatures() const {
    TModelFeatures f;
    // Each field's starting value from TModelFeatures is passed as the fallback, so a key the file
    // lacks keeps the built-in value.
    auto text = [this](const char* key, std::string& field) { field = ini_.readString(kEnableSection, key, field); };
    auto number = [this](const char* key, int& field) { field = ini_.readInteger(kEnableSection, key, field); };
    text("ZemiCable", f.ZemiCable);
    text("ZemiKey", f.ZemiKey);
    text("BasicButtons", f.BasicButtons);
    number("BasicNumber", f.BasicNumber);
    text("KeyAuto", f.KeyAuto);
    text("Keyboard", f.Keyboard);
    text("Rele2", f.Rele2);
    text("ExternalPower", f.ExternalPower);
    text("ExitButton", f.ExitButton);
    text("RTC", f.RTC);
    text("Labels", f.Labels);
    number("Buttons", f.Buttons);
    return f;
}

}  // namespace ostil::files

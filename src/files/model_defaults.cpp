/*
 * Builds, once, the table of template default keys from the parameter catalogue and applies its
 * values to a form. buildKeys walks the parameters marked setByDefaults and then the phone
 * numbers. For each one, addKeys adds a single key, or one key per radio button when the parameter
 * is a choice. applyTemplateDefaults takes each key's value from the template, falling back to the
 * key's builtIn text. applyBuiltInDefaults uses only the keys that carry a basicValue and then
 * clears the schedule. Both send every value through applyDefaultsValue, which picks the control
 * write by the key's kind.
 */
#include "files/model_defaults.h"

#include "params/parameter_access.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace ostil::files {
namespace {

using params::Parameter;
using params::ValueKind;

// The code relay's keys carry names of their own, in this order.
const std::map<std::string, std::string, std::less<>> kCodeRelayKeys = {
    {"Kren", "CR01"}, {"Kr1t", "CR02"}, {"Kr1p", "CR03"}, {"Kr2t", "CR04"}, {"Kr2p", "CR05"}, {"Krot", "CR06"},
};

// Choices whose keys all default to "0": a template that omits them leaves the
// choice as it was, while the no-template set gives the factory choice.
const std::set<std::string, std::less<>> kChoicesKeptByTemplates = {"Kmod", "Ddac"};

// Left alone by the no-template set: the code relay and the lock mute.
const std::set<std::string, std::less<>> kKeptWithoutTemplate = {"Kren", "Kr1t", "Kr1p", "Kr2t", "Kr2p", "Krot", "MutA"};

// Schedule fields are the four-character keys beginning "Ti"; they get no basic value, and
// ClearSchedule sets them to "00" instead.
bool isScheduleField(const Parameter& p) { return p.key.size() == 4 && p.key.compare(0, 2, "Ti") == 0; }

// Returns the digits at the end of a control name, so "RadioButton12" gives 12; a name with no
// trailing digit leaves an empty string, on which std::stoi throws.
int trailingNumber(const std::string& name) {
    size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    return std::stoi(name.substr(i));
}

std::string keyPrefix(ValueKind kind) {
    switch (kind) {
        case ValueKind::Choice: return "RB";
        case ValueKind::Switch: return "CKB";
        case ValueKind::List: return "CB";
        case ValueKind::Text: return "ET";
    }
    // Reached only for a kind outside the four cases; the key then gets no prefix.
    return {};
}

void addKeys(std::vector<DefaultsKey>& keys, const Parameter& p) {
    const bool basicSets = !kKeptWithoutTemplate.count(p.key) && !isScheduleField(p);
    if (p.kind == ValueKind::Choice) {
        // One key per button, in the order of the button numbers; the factory choice is "1".
        const int factory = std::stoi(p.defaultValue);
        // Pairs of (button number, control index); sorting orders the keys by number while the
        // index still finds the control. With controls "RadioButton5", "RadioButton3" and default
        // "1", the pairs (5,0),(3,1) sort to (3,1),(5,0), so RB3 gets "1" and RB5 gets "0": the
        // default names a position in controls, not a button number.
        std::vector<std::pair<int, size_t>> byNumber;
        for (size_t i = 0; i < p.controls.size(); ++i) byNumber.emplace_back(trailingNumber(p.controls[i]), i);
        std::sort(byNumber.begin(), byNumber.end());
        const bool templateKeeps = kChoicesKeptByTemplates.count(p.key) > 0;
        for (const auto& [number, i] : byNumber) {
            const std::string factoryValue = static_cast<int>(i) == factory ? "1" : "0";
            keys.push_back({"RB" + std::to_string(number), p.controls[i], ValueKind::Choice, &p,
                            templateKeeps ? "0" : factoryValue,
                            basicSets ? std::optional<std::string>(factoryValue) : std::nullopt});
        }
        return;
    }
    auto codeRelay = kCodeRelayKeys.find(p.key);
    std::string key = codeRelay != kCodeRelayKeys.end() ? codeRelay->second
                                                         : keyPrefix(p.kind) + std::to_string(trailingNumber(p.control()));
    keys.push_back({std::move(key), p.control(), p.kind, &p, p.defaultValue,
                    basicSets ? std::optional<std::string>(p.defaultValue) : std::nullopt});
}

std::vector<DefaultsKey> buildKeys() {
    std::vector<DefaultsKey> keys;
    for (const Parameter& p : params::parameters())
        if (p.setByDefaults) addKeys(keys, p);
    for (const Parameter& p : params::phoneNumbers()) addKeys(keys, p);
    return keys;
}

}  // namespace

const std::vector<DefaultsKey>& modelDefaultsKeys() {
    // Built on the first call; every later call returns the same table.
    static const std::vector<DefaultsKey> keys = buildKeys();
    return keys;
}

IntegerConversionError::IntegerConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value") {}

int toInteger(const std::string& text) {
    int value = 0;
    if (!iniParseInteger(text, value)) throw IntegerConversionError(text);
    return value;
}

void applyDefaultsValue(form::Form& form, const DefaultsKey& key, const std::string& value) {
    if (!form.has(key.control)) return;
    params::ParameterAccess access(form);
    switch (key.kind) {
        case ValueKind::Choice:
        case ValueKind::Switch: params::checkAsClicked(form, key.control, value == "1"); return;
        case ValueKind::List: access.setItem(*key.parameter, toInteger(value)); return;
        case ValueKind::Text: access.setText(*key.parameter, value); return;
    }
}

void applyTemplateDefaults(form::Form& form, const TModelTemplate& modelTemplate) {
    // Every key is applied in table order inside one batch; if toInteger throws, the keys before
    // it stay applied.
    form::Form::Batch batch(form);
    for (const DefaultsKey& key : modelDefaultsKeys())
        applyDefaultsValue(form, key, modelTemplate.defaultsValue(key.key, key.builtIn));
}

void applyBuiltInDefaults(form::Form& form) {
    form::Form::Batch batch(form);
    for (const DefaultsKey& key : modelDefaultsKeys())
        if (key.basicValue) applyDefaultsValue(form, key, *key.basicValue);
    ClearSchedule(form);
}

void ClearSchedule(form::Form& form) {
    params::ParameterAccess access(form);
    for (const Parameter& p : params::parameters())
        if (isScheduleField(p)) access.setText(p, "00");
}

}  // namespace ostil::files

#include "files/model_defaults.h"

#include "params/parameter_catalogue.h"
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

bool isScheduleField(const Parameter& p) { return p.key.size() == 4 && p.key.compare(0, 2, "Ti") == 0; }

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
    return {};
}

DefaultsKeyKind keyKind(ValueKind kind) {
    switch (kind) {
        case ValueKind::Choice: return DefaultsKeyKind::Radio;
        case ValueKind::Switch: return DefaultsKeyKind::Check;
        case ValueKind::List: return DefaultsKeyKind::Combo;
        case ValueKind::Text: break;
    }
    return DefaultsKeyKind::Edit;
}

void addKeys(std::vector<DefaultsKey>& keys, const Parameter& p) {
    const bool basicSets = !kKeptWithoutTemplate.count(p.key) && !isScheduleField(p);
    if (p.kind == ValueKind::Choice) {
        // One key per button, in the order of the button numbers; the factory choice is "1".
        const int factory = std::stoi(p.defaultValue);
        std::vector<std::pair<int, size_t>> byNumber;
        for (size_t i = 0; i < p.controls.size(); ++i) byNumber.emplace_back(trailingNumber(p.controls[i]), i);
        std::sort(byNumber.begin(), byNumber.end());
        const bool templateKeeps = kChoicesKeptByTemplates.count(p.key) > 0;
        for (const auto& [number, i] : byNumber) {
            const std::string factoryValue = static_cast<int>(i) == factory ? "1" : "0";
            keys.push_back({"RB" + std::to_string(number), p.controls[i], DefaultsKeyKind::Radio,
                            templateKeeps ? "0" : factoryValue,
                            basicSets ? std::optional<std::string>(factoryValue) : std::nullopt});
        }
        return;
    }
    auto codeRelay = kCodeRelayKeys.find(p.key);
    std::string key = codeRelay != kCodeRelayKeys.end() ? codeRelay->second
                                                         : keyPrefix(p.kind) + std::to_string(trailingNumber(p.control()));
    keys.push_back({std::move(key), p.control(), keyKind(p.kind), p.defaultValue,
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

void setCheckedAsClicked(form::Form& form, const std::string& name, bool on) {
    form::Control* c = form.find(name);
    if (auto* r = dynamic_cast<form::RadioButton*>(c)) {
        if (!on || r->checked()) return;
        r->setChecked(true);
    } else if (auto* b = dynamic_cast<form::CheckBox*>(c)) {
        if (b->checked() == on) return;
        b->setChecked(on);
    } else {
        return;
    }
    form.runClickRule(name);
}

void applyDefaultsValue(form::Form& form, const DefaultsKey& key, const std::string& value) {
    form::Control* c = form.find(key.control);
    if (!c) return;
    switch (key.kind) {
        case DefaultsKeyKind::Radio:
        case DefaultsKeyKind::Check:
            setCheckedAsClicked(form, key.control, value == "1");
            return;
        case DefaultsKeyKind::Combo:
            if (auto* cb = dynamic_cast<form::ComboBox*>(c)) cb->setItemIndex(toInteger(value));
            return;
        case DefaultsKeyKind::Edit:
            if (auto* e = dynamic_cast<form::Edit*>(c)) e->setText(value);
            return;
    }
}

void applyTemplateDefaults(form::Form& form, const TModelTemplate& modelTemplate) {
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
    for (const Parameter& p : params::parameters())
        if (isScheduleField(p))
            if (auto* e = dynamic_cast<form::Edit*>(form.find(p.control()))) e->setText("00");
}

}  // namespace ostil::files

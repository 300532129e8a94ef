#include "files/settings_file.h"

#include "platform/atomic_file.h"
#include "platform/codepage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace ostil::files {
namespace {

using params::Parameter;
using params::ValueKind;

constexpr int kKeyLength = 6;
constexpr int kValueLengthOffset = 1 + kSettingsKeyFieldSize;
constexpr int kValueOffset = kValueLengthOffset + 1;

// The parameter behind record i (0-based) of the file order.
const Parameter* recordParameter(size_t i) { return params::findParameter(params::settingsFileOrder()[i]); }

// Blanks and control characters off both ends, as the reader has always trimmed.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// A decimal integer with an optional sign; nothing else counts.
std::optional<int> parseInteger(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// The value of record bytes (Windows-1250), trimmed. A length byte beyond the
// field, which only a damaged file has, is held to the field's size.
std::string_view recordValue(std::string_view record) {
    size_t n = static_cast<unsigned char>(record[kValueLengthOffset]);
    if (n > static_cast<size_t>(kSettingsValueFieldSize)) n = kSettingsValueFieldSize;
    return trimmed(record.substr(kValueOffset, n));
}

class Applier {
public:
    explicit Applier(form::Form& form) : form_(form) {}

    // False when a list value is not an integer (error is then set).
    bool apply(size_t recordIndex, std::string_view value, std::string& error) {
        const Parameter* p = recordParameter(recordIndex);
        if (!p) return true;
        const int position = static_cast<int>(recordIndex) + 1;
        switch (p->kind) {
            case ValueKind::Choice:
                for (size_t i = 0; i < p->controls.size(); ++i)
                    if (value == std::to_string(i))
                        if (auto* rb = find<form::RadioButton>(p->controls[i])) rb->setChecked(true);
                clicked_.push_back(p);
                break;
            case ValueKind::Switch:
                if (auto* cb = find<form::CheckBox>(p->control())) {
                    // The code-relay switch came with the second file version, which
                    // leaves it alone for anything but "1" and "0".
                    const bool strict = position > kFirstVersionRecordCount && position <= kSecondVersionRecordCount;
                    if (value == "1") cb->setChecked(true);
                    else if (!strict || value == "0") cb->setChecked(false);
                }
                clicked_.push_back(p);
                break;
            case ValueKind::List: {
                std::optional<int> index = parseInteger(value);
                if (!index) {
                    error = "'" + cp1250ToUtf8(value) + "' is not a valid integer value";
                    return false;
                }
                if (auto* cb = find<form::ComboBox>(p->control())) cb->setItemIndex(*index);
                break;
            }
            case ValueKind::Text:
                if (auto* e = find<form::Edit>(p->control())) e->setText(cp1250ToUtf8(value));
                break;
        }
        return true;
    }

    // The click rules of what was set, in file order: a checked radio button's
    // rule (a click always checks) and every check box's rule.
    void runClickRules() {
        for (const Parameter* p : clicked_) {
            if (p->kind == ValueKind::Switch) {
                form_.runClickRule(p->control());
                continue;
            }
            for (const std::string& name : p->controls)
                if (auto* rb = find<form::RadioButton>(name); rb && rb->checked()) form_.runClickRule(name);
        }
    }

private:
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(form_.find(name));
    }

    form::Form& form_;
    std::vector<const Parameter*> clicked_;
};

}  // namespace

std::string settingsValueOf(const form::Form& form, const Parameter& p) {
    switch (p.kind) {
        case ValueKind::Choice:
            for (size_t i = 0; i < p.controls.size(); ++i)
                if (auto* rb = dynamic_cast<form::RadioButton*>(form.find(p.controls[i])); rb && rb->checked())
                    return std::to_string(i);
            return "-1";
        case ValueKind::Switch:
            if (auto* cb = dynamic_cast<form::CheckBox*>(form.find(p.control()))) return cb->checked() ? "1" : "0";
            return "0";
        case ValueKind::List:
            if (auto* cb = dynamic_cast<form::ComboBox*>(form.find(p.control()))) return std::to_string(cb->itemIndex());
            return "-1";
        case ValueKind::Text:
            if (auto* e = dynamic_cast<form::Edit*>(form.find(p.control()))) return e->text();
            return {};
    }
    return {};
}

std::string encodeSettingsRecord(const std::string& key, const std::string& valueUtf8) {
    std::string record(kSettingsRecordSize, '\0');
    std::string keyText = utf8ToCp1250(key.substr(0, 4)) + ": ";
    keyText.resize(kKeyLength, ' ');
    record[0] = static_cast<char>(kKeyLength);
    record.replace(1, kKeyLength, keyText);
    // The value field starts as 31 blanks; the text goes over them.
    std::string value = utf8ToCp1250(valueUtf8);
    if (value.size() > static_cast<size_t>(kSettingsValueFieldSize)) value.resize(kSettingsValueFieldSize);
    record.replace(kValueOffset, kSettingsValueFieldSize - 1, std::string(kSettingsValueFieldSize - 1, ' '));
    record[kValueLengthOffset] = static_cast<char>(value.size());
    record.replace(kValueOffset, value.size(), value);
    return record;
}

std::string encodeSettingsFile(const form::Form& form) {
    const auto& order = params::settingsFileOrder();
    std::string bytes;
    bytes.reserve(order.size() * kSettingsRecordSize);
    for (size_t i = 0; i < order.size(); ++i) {
        const Parameter* p = recordParameter(i);
        bytes += encodeSettingsRecord(order[i], p ? settingsValueOf(form, *p) : std::string());
    }
    return bytes;
}

SaveResult SaveSettingsFile(const form::Form& form, const std::string& path) {
    SaveResult result;
    std::string why;
    result.ok = writeFileAtomically(path, encodeSettingsFile(form), &why);
    if (!result.ok) result.error = "The file could not be written (" + why + "). A file saved there before is unchanged.";
    return result;
}

LoadResult applySettingsFile(form::Form& form, std::string_view bytes) {
    LoadResult result;
    const size_t available = bytes.size() / kSettingsRecordSize;
    const size_t total = params::settingsFileOrder().size();
    result.recordsInFile = static_cast<int>(available);

    // Records 1-328 always; 329-334 and then 335 only while the file goes on. A
    // file that stops before 328, or inside 329-334, is short.
    size_t last = kFirstVersionRecordCount;
    if (available > static_cast<size_t>(kFirstVersionRecordCount)) last = kSecondVersionRecordCount;
    if (available > static_cast<size_t>(kSecondVersionRecordCount)) last = total;

    Applier applier(form);
    for (size_t i = 0; i < last; ++i) {
        if (i >= available) {
            result.status = LoadStatus::TooShort;
            result.error = "Read beyond end of file";
            break;
        }
        if (!applier.apply(i, recordValue(bytes.substr(i * kSettingsRecordSize, kSettingsRecordSize)), result.error)) {
            result.status = LoadStatus::NotANumber;
            break;
        }
        ++result.recordsApplied;
    }
    applier.runClickRules();
    return result;
}

LoadResult LoadSettingsFile(form::Form& form, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        LoadResult result;
        result.status = LoadStatus::CannotOpen;
        result.error = std::strerror(errno);
        return result;
    }
    // Records after the last one the program knows are ignored, so no more is read.
    std::string bytes(params::settingsFileOrder().size() * kSettingsRecordSize, '\0');
    size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    const bool readError = std::ferror(f) != 0;
    const int readErrno = errno;
    std::fclose(f);
    if (readError && got == 0) {
        LoadResult result;
        result.status = LoadStatus::CannotOpen;
        result.error = std::strerror(readErrno);
        return result;
    }
    bytes.resize(got);
    LoadResult result = applySettingsFile(form, bytes);
    if (readError && result.status != LoadStatus::NotANumber) {
        // What could be read is in; the rest of the file is lost to the error.
        result.status = LoadStatus::TooShort;
        result.error = std::strerror(readErrno);
    }
    return result;
}

}  // namespace ostil::files

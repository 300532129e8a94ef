/*
 * Builds and reads the 50-byte records of a settings file. The writer keeps its key field between
 * calls, so bytes past a shorter key repeat those of the previous, longer key.
 */
#include "files/settings_record.h"

#include "platform/codepage.h"
#include "platform/text_rules.h"

#include <algorithm>

namespace ostil::files {
namespace {

constexpr int kValueLengthOffset = 1 + kSettingsKeyFieldSize;
constexpr int kValueOffset = kValueLengthOffset + 1;

}  // namespace

std::string SettingsRecordWriter::record(std::string_view key, const std::string& valueUtf8) {
    std::string record(kSettingsRecordSize, '\0');
    std::string keyBytes = utf8ToCp1250(std::string(key));
    if (keyBytes.size() > static_cast<size_t>(kSettingsKeyFieldSize)) keyBytes.resize(kSettingsKeyFieldSize);
    // Only the key's own bytes are overwritten: after "ABCDEF", a four-byte key leaves "EF"
    // behind.
    keyField_.replace(0, keyBytes.size(), keyBytes);
    record[0] = static_cast<char>(keyBytes.size());
    record.replace(1, kSettingsKeyFieldSize, keyField_);
    // The value field starts as 31 blanks; the text goes over them.
    std::string value = utf8ToCp1250(valueUtf8);
    if (value.size() > static_cast<size_t>(kSettingsValueFieldSize)) value.resize(kSettingsValueFieldSize);
    // Blanks cover offsets 18 to 48, and offset 49 keeps its zero unless a 32-byte value reaches
    // it.
    record.replace(kValueOffset, kSettingsValueFieldSize - 1, std::string(kSettingsValueFieldSize - 1, ' '));
    record[kValueLengthOffset] = static_cast<char>(value.size());
    record.replace(kValueOffset, value.size(), value);
    return record;
}

std::string settingsRecordValue(std::string_view record) {
    // Read as unsigned so that a byte above 127 is not negative before the clamp.
    size_t n = static_cast<unsigned char>(record[kValueLengthOffset]);
    n = std::min(n, static_cast<size_t>(kSettingsValueFieldSize));
    return cp1250ToUtf8(withoutOuterBlanks(record.substr(kValueOffset, n)));
}

std::string settingsRecordKey(std::string_view record) {
    size_t n = static_cast<unsigned char>(record[0]);
    n = std::min(n, static_cast<size_t>(kSettingsKeyFieldSize));
    return cp1250ToUtf8(std::string(record.substr(1, n)));
}

}  // namespace ostil::files

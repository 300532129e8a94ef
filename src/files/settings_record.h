#pragma once
// One 50-byte record of a settings file, as both programs' files store them
// (the door phone's .BVS and the keypad's .KDI):
//
//   0      key length
//   1-16   key characters; the bytes after the key keep what the previous
//          record's key left there (zero at the start of a file)
//   17     value length n, 0 to 32
//   18-49  value: n bytes (Windows-1250), then blanks up to offset 48, 0 at 49
#include <string>
#include <string_view>

namespace ostil::files {

constexpr int kSettingsRecordSize = 50;
constexpr int kSettingsKeyFieldSize = 16;
constexpr int kSettingsValueFieldSize = 32;

// Writes the records of one file in order; it carries the key field from one
// record to the next, as the files have it.
class SettingsRecordWriter {
public:
    // key: the key bytes as stored (UTF-8, at most 16 bytes); the value is cut to 32 bytes of Windows-1250.
    std::string record(std::string_view key, const std::string& valueUtf8);

private:
    std::string keyField_ = std::string(kSettingsKeyFieldSize, '\0');
};

// The value of a record (UTF-8), without outer blanks. A length byte beyond the
// field, which only a damaged file has, is held to the field's size.
std::string settingsRecordValue(std::string_view record);
// The key of a record (UTF-8) as its length byte gives it.
std::string settingsRecordKey(std::string_view record);

}  // namespace ostil::files

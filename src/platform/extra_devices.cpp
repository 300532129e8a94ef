/*
 * Turns the text of the extra-devices variable into serial device records, in the order the
 * entries appear. The text is cut at commas, each piece is trimmed of outer blanks and cut at
 * semicolons, and only pieces giving three fields with a non-empty serial and path are kept.
 * extraDevicesFromEnvironment fetches the variable's text for this parser.
 */
#include "platform/extra_devices.h"

#include <cstdlib>

namespace ostil {
namespace {

// Empty pieces are kept, and text without the separator gives one piece: "a,,b" gives "a", "" and
// "b".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::vector<SerialDeviceInfo> parseExtraDevices(const std::string& text) {
    std::vector<SerialDeviceInfo> devices;
    for (const auto& rawEntry : split(text, ',')) {
        const auto fields = split(trimmed(rawEntry), ';');
        // An empty entry gives one empty field, so it is skipped here and yields no device.
        if (fields.size() != 3 || fields[1].empty() || fields[2].empty()) continue;
        devices.push_back({fields[0], fields[1], fields[2]});
    }
    return devices;
}

std::string extraDevicesFromEnvironment() {
    const char* value = std::getenv(ExtraDevicesVariable);
    return value ? value : "";
}

}  // namespace ostil

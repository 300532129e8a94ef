/*
 * Turns outside text into JSON string literals, escaping quotes, backslashes and control
 * characters, and turns the door phone's clock text into an ISO 8601 JSON value or null.
 */
#include "cli/cli_json.h"

#include <cstdio>

namespace ostil::cli {

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) out += controlEscape(c);
            else out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string jsonIsoClock(const std::string& deviceClock) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    // The text must be exactly 21 characters and yield six numbers with nothing after them: a
    // trailing character fills end, sscanf returns 7, and the text is refused.
    if (deviceClock.size() != 21 ||
        std::sscanf(deviceClock.c_str(), "%2d.%2d.%4d / %2d:%2d:%2d%c", &day, &month, &year, &hour, &minute, &second, &end) != 6)
        return "null";
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return "null";
    char iso[32];
    std::snprintf(iso, sizeof iso, "\"%04d-%02d-%02dT%02d:%02d:%02d\"", year, month, day, hour, minute, second);
    return iso;
}

}  // namespace ostil::cli

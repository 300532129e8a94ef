#pragma once
// Small text and time helpers shared by the tests.
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace ostil {

// A message up to its first blank line: the message a language file gives, without
// what the program adds after it (what went through, what to do next).
inline std::string firstParagraph(const std::string& text) { return text.substr(0, text.find("\n\n")); }

// The lines of a CR LF text (a log, an INI file), without their line ends.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Whether every line feed of a file's bytes is preceded by a carriage return.
inline bool everyLineEndsWithCrLf(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    return true;
}

// A local calendar time, whatever the time zone of the test machine.
inline std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute, int second,
                                                       int ms = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(ms);
}

}  // namespace ostil

#pragma once
// Text read from files or the door phone, made safe to print as a JSON string
// literal for the --json outputs. On the terminal, outside text goes through
// terminalText (platform/terminal_text.h).
#include "platform/terminal_text.h"

#include <string>

namespace ostil::cli {

std::string jsonString(const std::string& s);

// The door phone's clock as it shows it ("17.05.2024 / 13:45:59") in ISO 8601
// ("2024-05-17T13:45:59", local time of the door phone), as a JSON value: null when
// the text is no date and time.
std::string jsonIsoClock(const std::string& deviceClock);

}  // namespace ostil::cli

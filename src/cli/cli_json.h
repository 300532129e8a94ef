#pragma once
// Text read from files or the door phone, made safe to print: as a JSON string
// literal for the --json outputs, and with its control characters escaped the same
// way for the terminal, where they could otherwise retitle or clear the screen.
#include <string>

namespace ostil::cli {

std::string jsonString(const std::string& s);
// The text as it stands, except control characters (C0, DEL and C1), which appear
// as JSON escapes ("\u001b"). Blanks and all printable characters are kept.
std::string terminalText(const std::string& s);

}  // namespace ostil::cli

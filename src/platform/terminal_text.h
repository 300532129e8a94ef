#pragma once
// The one way outside text (file names, values read from files or the door phone,
// arguments) reaches a terminal: with its control characters escaped, where they
// could otherwise retitle, clear or rewrite the screen. Every message of ostilctl,
// print_pdf and the programs' command-line readers that quotes such text passes it
// through here; JSON output has its own escape (cli_json.h).
#include <iosfwd>
#include <string>

namespace ostil {

// The text as it stands, except control characters (C0, DEL and C1), which appear
// as JSON-style escapes ("\u001b"). Blanks and all printable characters are kept.
std::string terminalText(const std::string& s);

// Writes text to a terminal's stream as terminalText has it, its line breaks kept:
// how help texts, listings and messages reach standard output and error.
void printTerminalText(std::ostream& out, const std::string& text);

// A control character's escape, "\u001b".
std::string controlEscape(unsigned code);

}  // namespace ostil

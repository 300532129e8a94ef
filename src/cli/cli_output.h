#pragma once
// The one way ostilctl writes a line for a person to read: the parts joined, every
// control character escaped (platform/terminal_text.h), so that no file name, value
// from a file or reply of a device can steer the terminal. JSON goes through
// jsonString (cli_json.h); the progress line is drawn by cli_progress alone.
#include "cli/cli_environment.h"
#include "platform/terminal_text.h"

#include <ostream>
#include <sstream>
#include <string>

namespace ostil::cli {

// One line on `out`.
template <typename... Parts>
void say(std::ostream& out, const Parts&... parts) {
    std::ostringstream line;
    if constexpr (sizeof...(parts) > 0) (line << ... << parts);
    printTerminalText(out, line.str());
    out << '\n';
    out.flush();
}

// One message on standard error: "ostilctl: ...".
template <typename... Parts>
void tell(Streams& io, const Parts&... parts) {
    say(io.err, "ostilctl: ", parts...);
}

}  // namespace ostil::cli

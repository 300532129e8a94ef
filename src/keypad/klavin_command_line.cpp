/*
 * Describes Klavin's command line for the shared reader: the program name, the optional
 * settings-file argument, the help text, a single --simulate switch and the notes on how cables
 * are found. The description is a function-local static, so it is built on the first call and the
 * same object is returned by every later call.
 */
#include "keypad/klavin_command_line.h"

#include <cstdint>

namespace ostil::keypad {

const cmdline::CommandLine& klavinCommandLine() {
    static const cmdline::CommandLine line{
        "Klavin",
        "[SETTINGS.KDI]",
        "Configures the code keypad over its USB serial cable. SETTINGS.KDI is a keypad\n"
        "settings file to load at start. A copy in a folder of its own takes Config.ini\n"
        "and the language files from the current folder: start it there. Installed, it\n"
        "keeps Config.ini in ~/.config/ostil and looks files up in ~/.local/share/ostil,\n"
        "then /usr/share/ostil.",
        {{"--simulate", "", "use a simulated keypad instead of a real cable\n(OSTIL_SIM_TIMING=zero leaves out the keypad's own times)"}},
        {},
        // The window takes the first file named and leaves the others, as it always has.
        0, SIZE_MAX,
        "Real cables are found among /dev/ttyUSB* and /dev/ttyACM*; more can be named in\n"
        "OSTIL_EXTRA_DEVICES as \"description;serial;path\" entries separated by commas.\n",
    };
    return line;
}

}  // namespace ostil::keypad

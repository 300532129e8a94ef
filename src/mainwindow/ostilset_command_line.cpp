/*
 * Builds OstilSet's command-line description on first call and hands every caller the same object:
 * the program name, the usage line, a summary, a single --simulate option with the values vrdk and
 * zemi, and a closing note on how real cables are found and on the simulated timing.
 */
#include "mainwindow/ostilset_command_line.h"

#include <cstdint>

namespace ostil::mainwindow {

const cmdline::CommandLine& ostilSetCommandLine() {
    // A function-local static, so the description is built once, on first use, and the returned
    // reference stays valid until the program exits.
    static const cmdline::CommandLine line{
        "OstilSet",
        "[SETTINGS.BVS | LABELS.BVL | LABELS.IDL]",
        "Configures the door phone over its USB serial cable. SETTINGS.BVS is a settings\n"
        "file to load at start; a label file (.BVL, .IDL) opens in its label window.",
        {{"--simulate", "", "use a simulated door phone instead of a real cable, on the\nVRDK cable or (=zemi) the Zemi cable",
          cmdline::ValueCheck::Any, {"vrdk", "zemi"}, true}},
        {},
        // The window takes the first file named and leaves the others, as it always has.
        0, SIZE_MAX,
        "Real cables are found among /dev/ttyUSB* and /dev/ttyACM*; more can be named in\n"
        "OSTIL_EXTRA_DEVICES as \"description;serial;path\" entries separated by commas.\n"
        "Under --simulate, OSTIL_SIM_TIMING=zero takes away the simulated door phone's own\n"
        "processing times (an assumption of ours), leaving only the wire; modelled is the default.\n",
    };
    return line;
}

}  // namespace ostil::mainwindow

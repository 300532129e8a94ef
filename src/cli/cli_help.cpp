/*
 * Holds the fixed help texts. programHelp returns the program's whole usage, and commandHelp
 * returns one command's text, looked up by the command's name. Nothing in either text depends on
 * the invocation, so both return the same words on every call. The exit statuses the texts promise
 * (0 success, 1 a difference or a refused input, 2 usage, 3 a device or transfer failure) are the
 * values of kExitOk, kExitDiffers, kExitUsage and kExitDevice. Any change to those constants has
 * to be made in these texts too.
 */
#include "cli/cli_commands.h"

#include <map>

namespace ostil::cli {

std::string programHelp() {
    // A raw string literal, so the quotes and backslashes stand as written. The text begins with
    // "Usage:" right after R"( and ends with one newline before )". Every command listed here
    // should have an entry in commandHelp's map under the same name, or "COMMAND --help" finds
    // nothing for it.
    return R"(Usage: ostilctl [global options] COMMAND [arguments]

The door phone from the command line: backups, batch provisioning, diagnostics.

Global options:
  --folder DIR            program folder with Config.ini, language files and templates
                          (default: the folder of the executable; installed, the
                          per-user folders under ~/.config, ~/.local)
  --simulate[=vrdk|zemi]  use the simulated door phone instead of a cable
  --model N               model index (default: "Communicator" of Config.ini)
  --lang FILE             language file for captions (default: "Lang" of Config.ini)
  --log                   write the communication log as OstilSet does
  --version               print the version and end
  --help                  this help; COMMAND --help tells more about a command

Commands:
  devices                         serial devices and the cable kinds present
  status [--json]                 firmware version, reset count, clock, day or night mode
  read FILE.BVS                   read parameters and phone numbers into a settings file
  write FILE.BVS [--yes]          write a settings file to the door phone
  firmware FILE.HEX [--yes|--check]  upgrade the door phone's firmware (--check: only check the file)
  day-night                       switch the door phone between day and night mode
  set-clock                       set the door phone's clock from this computer
  new FILE.BVS                    a settings file with the selected model's defaults
  show FILE.BVS [--json]          every setting with its caption and value
  diff A.BVS B.BVS                the settings that differ; exit status 1 when any do
  block encode FILE.BVS OUT.bin   the 256-byte parameter block writing FILE.BVS would send
  block decode IN.bin FILE.BVS    a settings file from a 256-byte parameter block
  simulate --pty [--keypad]       the simulated door phone (or keypad) on a pseudo-terminal
  keypad status [--json]          the keypad's firmware version; exit status 3 when none answers
  keypad read FILE.KDI            the keypad's settings into a keypad settings file
  keypad write FILE.KDI           a keypad settings file into the keypad
  keypad new FILE.KDI             a keypad settings file with the defaults of New
  keypad show FILE.KDI [--json]   every record of a keypad settings file
  keypad diff A.KDI B.KDI         the keypad records that differ; exit status 1 when any do

ostilctl COMMAND --help tells more about a command. The commands that talk to the
door phone wait a few seconds for it to answer a status poll; long transfers show
their progress on standard error when it is a terminal.

The simulated devices (--simulate, simulate --pty) take their processing times
from OSTIL_SIM_TIMING: modelled (the default, our own assumption of a device) or
zero (only the wire).

Exit status: 0 success, 1 a difference (diff) or a refused input, 2 a usage error,
3 a device or transfer failure.
)";
}

std::string commandHelp(const std::string& command) {
    static const std::map<std::string, std::string> help = {
        {"devices",
         "Usage: ostilctl devices\n\nLists the serial devices with description, serial number and path, and\n"
         "which cable kinds (VRDK, Zemi) are present.\n"},
        {"status",
         "Usage: ostilctl status [--json]\n\nWaits for the door phone's answer to a status poll and prints its firmware\n"
         "version, reset count, clock and day or night mode. --json prints them as one\n"
         "object: firmwareVersion, resetCount, clock, mode (\"day\" or \"night\").\n"},
        {"read",
         "Usage: ostilctl read FILE.BVS\n\nReads the parameters and the phone numbers from the door phone into a\n"
         "settings file. The file is written only after everything was read; on any\n"
         "failure it is left untouched (exit status 3).\n"},
        {"write",
         "Usage: ostilctl write FILE.BVS [--yes]\n\nWrites a settings file to the door phone (parameters, then phone numbers),\n"
         "right after a status poll so that the door phone keeps its own day or night\n"
         "mode and reset count. The file is read and checked completely before anything\n"
         "is sent. Asks on the terminal whether the number of buttons on the basic\n"
         "module is right; --yes answers yes. Without a terminal and without --yes\n"
         "nothing is written (exit status 1).\n"},
        {"firmware",
         "Usage: ostilctl firmware FILE.HEX [--yes | --check]\n\nUpgrades the door phone's firmware from an Intel HEX file, as the firmware\n"
         "window does, with the same firmware log (LOG_FW_file.TXT). The whole file is\n"
         "checked first; a damaged file is refused with its line number and nothing is\n"
         "sent (exit status 1). --check only checks the file and tells its packet count\n"
         "and the time an upgrade takes. Asks on the terminal before it starts; --yes\n"
         "answers yes, and without a terminal nothing is sent (exit status 1). Exit\n"
         "status 0 when the upgrade finished, 3 for every other end (a loader error, no\n"
         "answer from the loader, time-outs, a cable that does not come back).\n"},
        {"day-night",
         "Usage: ostilctl day-night\n\nSwitches the door phone between day and night mode and prints the mode the\n"
         "door phone reports afterwards.\n"},
        {"set-clock",
         "Usage: ostilctl set-clock\n\nSets the door phone's clock from this computer's local time and prints the\n"
         "clock the door phone reports afterwards.\n"},
        {"new", "Usage: ostilctl new FILE.BVS\n\nWrites a settings file with the selected model's defaults.\n"},
        {"show",
         "Usage: ostilctl show FILE.BVS [--json] [--show-password]\n\nPrints every setting: key, caption (with its programming code) and the value\n"
         "as the window shows it. --json prints one object {key: stored value text} in\n"
         "settings-file order. The programming password shows as one \"*\" per\n"
         "character, as the printout has it, unless --show-password is given. Control\n"
         "characters in the file are printed as \\u escapes.\n"},
        {"diff",
         "Usage: ostilctl diff A.BVS B.BVS [--show-password]\n\nPrints the settings that differ, with captions. Exit status 1 when any differ.\n"
         "The programming password is masked unless --show-password is given.\n"},
        {"block encode",
         "Usage: ostilctl block encode FILE.BVS OUT.bin\n\nWrites the parameter block that writing FILE.BVS would send: 256 bytes,\n"
         "positions 1 to 256. Positions 28, 30 and 31 (day or night mode, reset count),\n"
         "which a write takes from the door phone's status, hold 0 here, as do 26, 27\n"
         "and 256, which a write never sets.\n"},
        {"block decode",
         "Usage: ostilctl block decode IN.bin FILE.BVS\n\nMakes a settings file from a 256-byte parameter block, decoded over the\n"
         "model's defaults as a fresh start of the program would.\n"},
        {"keypad status", "Usage: ostilctl [--simulate] keypad status [--json]\n\nAsks the keypad for its firmware version; exit status 3 when no keypad answers.\n"},
        {"keypad read",
         "Usage: ostilctl [--simulate] keypad read FILE.KDI\n\nReads the keypad's settings; the file is written only after a whole read.\n"},
        {"keypad write", "Usage: ostilctl [--simulate] keypad write FILE.KDI\n\nWrites a keypad settings file into the keypad.\n"},
        {"keypad new", "Usage: ostilctl keypad new FILE.KDI\n\nWrites a keypad settings file holding the defaults of New.\n"},
        {"keypad show",
         "Usage: ostilctl keypad show FILE.KDI [--json]\n\nLists every record with its caption and value; with --json an object of\n"
         "each record's key (\"CB01\", \"CoB1\" ...) and its value text, in file order.\n"},
        {"keypad diff", "Usage: ostilctl keypad diff A.KDI B.KDI\n\nLists the records whose values differ; exit status 1 when any do.\n"},
        {"simulate",
         "Usage: ostilctl [--simulate=zemi] simulate --pty [--keypad]\n\nRuns the simulated door phone on a pseudo-terminal and prints its path and the\n"
         "OSTIL_EXTRA_DEVICES value that makes OstilSet and ostilctl find it. With\n"
         "--keypad it runs the simulated code keypad instead, for Klavin. Runs until\n"
         "interrupted (Ctrl+C).\n"},
    };
    // The lookup is exact and case-sensitive. "Devices", "block  encode" with two blanks, or an
    // empty name all miss.
    auto it = help.find(command);
    // A missing name gives an empty string rather than the program help. A found entry is returned
    // as a copy of the stored text.
    return it == help.end() ? std::string() : it->second;
}

}  // namespace ostil::cli

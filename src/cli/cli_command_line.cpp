/*
 * Builds ostilctl's whole command-line description once, as a function-local static, and returns a
 * reference to it. The table holds the program's name, its usage line and summary, and the global
 * options with their value checks and allowed values. It also holds each command with its argument
 * counts, its own options, a one-line summary and a longer help text, and a closing text that
 * explains the signals, the simulation timing and the exit statuses. The help texts promise
 * behaviour carried out by the command functions, so a change in a command's behaviour needs the
 * matching text changed here as well.
 */
#include "cli/cli_command_line.h"

namespace ostil::cli {

using cmdline::Option;
using cmdline::ValueCheck;

// Only the first call builds the table, and C++ makes that first initialisation of a local static
// thread-safe. Every later call returns the same object, so the reference stays valid for the rest
// of the program.
const cmdline::CommandLine& ostilctlCommandLine() {
    // json is an ordinary local that is copied into each command taking --json (devices, status,
    // show, keypad status, keypad show), so all five share one wording. It is built on every call,
    // but line uses it only on the first.
    const Option json{"--json", "", "print one JSON object"};
    // Each command entry gives its name, the usage text of its arguments, the least and the most
    // positional arguments, its own options, a summary and the help text. For example, devices
    // takes 0 to 0 arguments, read exactly 1, and diff or block encode exactly 2. Two-word names
    // such as "keypad status" are whole command names, matched as such in cli_cable_choice.cpp.
    // write lists --device among its own options, with help saying it may be given more than once;
    // Invocation keeps every one given in devices.
    static const cmdline::CommandLine line{
        "ostilctl",
        "COMMAND [arguments]",
        "The door phone from the command line: backups, batch provisioning, diagnostics.",
        {
            {"--folder", "DIR",
             "program folder with Config.ini, language files and templates\n"
             "(default: the folder of the executable; installed, the\n"
             "per-user folders under ~/.config, ~/.local)",
             ValueCheck::Folder, {}, false, "dir"},
            {"--simulate", "", "use the simulated door phone (on the VRDK or Zemi cable)\ninstead of a cable",
             ValueCheck::Any, {"vrdk", "zemi"}, true},
            {"--model", "N", "model index (default: \"Communicator\" of Config.ini)", ValueCheck::WholeNumber},
            {"--lang", "FILE", "language file for captions (default: \"Lang\" of Config.ini)", ValueCheck::Any, {}, false, "lng"},
            {"--log", "", "write the communication log as OstilSet does"},
            {"--log-file", "FILE", "write the communication log into FILE (implies --log)", ValueCheck::Any, {}, false,
             "txt"},
            {"--device", "PATH|PORT",
             "the cable to use, by its device path or USB port location\n"
             "(1-2.3, see devices); needed when several cables of the kind\n"
             "the command uses are plugged in",
             ValueCheck::Any, {}, false, "serial"},
        },
        {
            {"devices", "", 0, 0, {json}, "serial devices, where they are plugged in, and who uses them",
             "Lists the serial devices: path, USB port location (the sysfs name such as\n"
             "1-2.3, which stays the same when a cable is plugged back into the same socket;\n"
             "\"-\" for a pseudo-terminal), cable kind (the adapter's description), serial\n"
             "number, and whether another process uses it; then which cable kinds (VRDK,\n"
             "Zemi) are present. --json prints one object: devices (path, port, kind,\n"
             "serial, heldBy: null or {pid, program}), vrdkCable, zemiCable.\n"},
            {"status", "", 0, 0, {json}, "firmware version, reset count, clock, day or night mode",
             "Waits for the door phone's answer to a status poll and prints its firmware\n"
             "version, reset count, clock and day or night mode. --json prints them as one\n"
             "object: firmwareVersion, resetCount, clock (as the door phone shows it),\n"
             "clockIso (ISO 8601, or null when the clock is not a date), mode (\"day\" or\n"
             "\"night\").\n"},
            {"read", "FILE.BVS", 1, 1, {}, "read parameters and phone numbers into a settings file",
             "Reads the parameters and the phone numbers from the door phone into a\n"
             "settings file. The file is written only after everything was read; on any\n"
             "failure it is left untouched (exit status 3).\n"},
            {"write", "FILE.BVS", 1, 1,
             {{"--yes", "", "the number of buttons on the basic module is right"},
              {"--verify", "", "read everything back and compare it with the file"},
              {"--backup", "DIR", "first read the door phone into a settings file in DIR", ValueCheck::Folder, {}, false, "dir"},
              {"--device", "PATH|PORT", "a cable to write to; given more than once, all of them at once", ValueCheck::Any, {}, false, "serial"},
              {"--all-devices", "", "write to every cable of the model's kind at once"}},
             "write a settings file to the door phone",
             "Writes a settings file to the door phone (parameters, then phone numbers),\n"
             "right after a status poll so that the door phone keeps its own day or night\n"
             "mode and reset count. The file is read and checked completely before anything\n"
             "is sent. Asks on the terminal whether the number of buttons on the basic\n"
             "module is right; --yes answers yes. Without a terminal and without --yes\n"
             "nothing is written (exit status 1). --verify then reads everything back (Read\n"
             "all) and compares it value by value with what was written: exit status 3, with\n"
             "one line per differing setting (caption, written, read), when any differs.\n"
             "--backup DIR first reads everything the door phone holds into\n"
             "DIR/<device>-<YYYYMMDD-HHMMSS>.BVS and writes only once that copy is saved.\n"
             "--device given more than once, or --all-devices (every cable of the model's\n"
             "kind), writes the file to each of those door phones at once, each by an\n"
             "ostilctl of its own with the same options; needs --yes. A terminal shows one\n"
             "line per cable while they run; then a table: device, result, time. Exit status\n"
             "0 only when every door phone was written, else 3.\n"},
            {"firmware", "FILE.HEX", 1, 1,
             {{"--yes", "", "start without asking"}, {"--check", "", "only check the file"}},
             "upgrade the door phone's firmware (--check: only check the file)",
             "Upgrades the door phone's firmware from an Intel HEX file, as the firmware\n"
             "window does, with the same firmware log (LOG_FW_file.TXT). The whole file is\n"
             "checked first; a damaged file is refused with its line number and nothing is\n"
             "sent (exit status 1). --check only checks the file and tells its packet count\n"
             "and the time an upgrade takes. Asks on the terminal before it starts; --yes\n"
             "answers yes, and without a terminal nothing is sent (exit status 1). Exit\n"
             "status 0 when the upgrade finished, 3 for every other end (a loader error, no\n"
             "answer from the loader, time-outs, a cable that does not come back).\n"
             "An upgrade that was stopped (a signal, a lost cable) leaves the door phone in\n"
             "its loader, where it answers no status poll: run the command again. When no\n"
             "status answer comes, the command asks (--yes answers) and then checks whether\n"
             "a loader is waiting, by a wake byte answered \"Y\", and upgrades; when none\n"
             "answers either, exit status 3.\n"},
            {"day-night", "", 0, 0, {}, "switch the door phone between day and night mode",
             "Switches the door phone between day and night mode and prints the mode the\n"
             "door phone reports afterwards.\n"},
            {"set-clock", "", 0, 0, {}, "set the door phone's clock from this computer",
             "Sets the door phone's clock from this computer's local time and prints the\n"
             "clock the door phone reports afterwards.\n"},
            {"new", "FILE.BVS", 1, 1, {}, "a settings file with the selected model's defaults",
             "Writes a settings file with the selected model's defaults.\n"},
            {"show", "FILE.BVS", 1, 1, {json, {"--show-password", "", "show the programming password"}},
             "every setting with its caption and value",
             "Prints every setting: key, caption (with its programming code) and the value\n"
             "as the window shows it. --json prints one object {key: stored value text} in\n"
             "settings-file order. The programming password shows as one \"*\" per\n"
             "character, as the printout has it, unless --show-password is given. Control\n"
             "characters in the file are printed as \\u escapes. A file that write refuses\n"
             "is refused here too (exit status 1).\n"},
            {"diff", "A.BVS B.BVS", 2, 2, {{"--show-password", "", "show the programming password"}},
             "the settings that differ; exit status 1 when any do",
             "Prints the settings that differ, with captions. Exit status 1 when any differ\n"
             "or a file is refused. The programming password is masked unless\n"
             "--show-password is given.\n"},
            {"block encode", "FILE.BVS OUT.bin", 2, 2, {}, "the 256-byte parameter block writing FILE.BVS would send",
             "Writes the parameter block that writing FILE.BVS would send: 256 bytes,\n"
             "positions 1 to 256. Positions 28, 30 and 31 (day or night mode, reset count),\n"
             "which a write takes from the door phone's status, hold 0 here, as do 26, 27\n"
             "and 256, which a write never sets.\n"},
            {"block decode", "IN.bin FILE.BVS", 2, 2, {}, "a settings file from a 256-byte parameter block",
             "Makes a settings file from a 256-byte parameter block, decoded over the\n"
             "model's defaults as a fresh start of the program would. A block that is not\n"
             "valid is refused and nothing is written.\n"},
            {"simulate", "--pty [--keypad]", 0, 0,
             {{"--pty", "", "offer it on a pseudo-terminal"}, {"--keypad", "", "the simulated code keypad instead"}},
             "the simulated door phone (or keypad) on a pseudo-terminal",
             "Runs the simulated door phone on a pseudo-terminal and prints its path and the\n"
             "OSTIL_EXTRA_DEVICES value that makes OstilSet and ostilctl find it. With\n"
             "--keypad it runs the simulated code keypad instead, for Klavin. Runs until\n"
             "interrupted (Ctrl+C). --simulate=zemi before the command puts the door phone\n"
             "on the Zemi cable. Several may run side by side, each on its own\n"
             "pseudo-terminal: their OSTIL_EXTRA_DEVICES entries joined with \",\" name them\n"
             "all, and --device PATH picks one.\n"},
            {"keypad status", "", 0, 0, {json}, "the keypad's firmware version; exit status 3 when none answers",
             "Asks the keypad for its firmware version; exit status 3 when no keypad answers.\n"},
            {"keypad read", "FILE.KDI", 1, 1, {}, "the keypad's settings into a keypad settings file",
             "Reads the keypad's settings; the file is written only after a whole read. A\n"
             "block that does not begin with the 0x55 marker (a keypad never written) is\n"
             "saved as Klavin decodes it, with a warning, exit status 0. SIGINT or SIGTERM\n"
             "stops the read, and nothing is written.\n"},
            {"keypad write", "FILE.KDI", 1, 1,
             {{"--verify", "", "read the block back and compare it with the file"},
              {"--backup", "DIR", "first read the keypad into a keypad settings file in DIR", ValueCheck::Folder, {}, false, "dir"}},
             "a keypad settings file into the keypad",
             "Writes a keypad settings file into the keypad. SIGINT or SIGTERM stops the\n"
             "write between two bytes; the keypad may then hold part of the block: write\n"
             "the file again to make it whole. --verify then reads the block back and\n"
             "compares it record by record with the file: exit status 3, with one line per\n"
             "differing record (caption, written, read), when any differs. --backup DIR\n"
             "first reads the keypad into DIR/<device>-<YYYYMMDD-HHMMSS>.KDI and writes only\n"
             "once that copy is saved.\n"},
            {"keypad new", "FILE.KDI", 1, 1, {}, "a keypad settings file with the defaults of New",
             "Writes a keypad settings file holding the defaults of New.\n"},
            {"keypad show", "FILE.KDI", 1, 1, {json}, "every record of a keypad settings file",
             "Lists every record with its caption and value; with --json an object of\n"
             "each record's key (\"CB01\", \"CoB1\" ...) and its value text, in file order.\n"
             "A file that keypad write refuses is refused here too (exit status 1).\n"},
            {"numbers export", "FILE.BVS OUT.csv", 2, 2, {}, "the phone numbers of a settings file as a spreadsheet table",
             "Writes the phone numbers of a settings file as a CSV table (UTF-8): the header\n"
             "button,first,second (first: Day / Group1, second: Night / Group2), then one row\n"
             "per button 1 to 99, an empty cell for no number, rows ended by CR LF.\n"},
            {"numbers import", "FILE.BVS IN.csv", 2, 2,
             {{"--output", "NEW.BVS", "write the result here; FILE.BVS stays as it is", cmdline::ValueCheck::Any, {}, false, "BVS"}},
             "phone numbers from a spreadsheet table into a settings file",
             "Takes the phone numbers of a CSV table as numbers export writes it (a table\n"
             "saved by a spreadsheet reads too: quoted cells, CR LF or LF, a byte-order mark)\n"
             "into FILE.BVS, or into NEW.BVS with --output. Every button 1 to 99 needs one\n"
             "row. Each cell is taken as a phone-number field takes a paste: at most 24 of\n"
             "0-9 * # P R F, blanks, dashes, dots, slashes and brackets between them left out.\n"
             "Any problem refuses the whole table: one line per problem (row, column, what is\n"
             "wrong), nothing is written (exit status 1).\n"},
            {"keypad diff", "A.KDI B.KDI", 2, 2, {}, "the keypad records that differ; exit status 1 when any do",
             "Lists the records whose values differ; exit status 1 when any do or a file is\n"
             "refused.\n"},
        },
        0, 0,
        "ostilctl COMMAND --help tells more about a command. The commands that talk to the\n"
        "door phone wait a few seconds for it to answer a status poll; long transfers show\n"
        "their progress on standard error when it is a terminal. SIGINT (Ctrl+C) or SIGTERM\n"
        "during read, write or firmware stops the transfer at its next safe point, says how\n"
        "far it got and leaves the file as it was.\n"
        "\n"
        "The simulated devices (--simulate, simulate --pty) take their processing times\n"
        "from OSTIL_SIM_TIMING: modelled (the default, our own assumption of a device) or\n"
        "zero (only the wire).\n"
        "\n"
        "Exit status: 0 success, 1 a difference (diff) or a refused input, 2 a usage error\n"
        "(also: several cables of the kind and no --device), 3 a device or transfer\n"
        "failure (also: the cable is in use by another process), 130 or 143 stopped by\n"
        "SIGINT or SIGTERM.\n",
    };
    // line is const, so every caller reads the same unchanging table.
    return line;
}

}  // namespace ostil::cli

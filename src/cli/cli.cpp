/*
 * Runs one ostilctl command line. run reads the arguments against the command-line description.
 * For help, version or a refusal it prints the text and returns; otherwise it gathers the options
 * into an Invocation. It then checks the cable count, the simulator timing, the language and the
 * model, hands a write to several cables to its own command, and checks the cable. Finally it
 * calls the command's handler from a fixed table.
 */
#include "cli/cli.h"

#include "cli/cli_cable_choice.h"
#include "cli/cli_command_line.h"
#include "cli/cli_commands.h"
#include "cli/cli_parallel_write.h"
#include "cli/cli_session.h"

#include "platform/host.h"
#include "platform/terminal_text.h"
#include "sim/door_phone_timing.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

namespace ostil::cli {

bool Invocation::hasFlag(const std::string& f) const { return std::find(flags.begin(), flags.end(), f) != flags.end(); }
// An option that was not given and one given with an empty value both return an empty text.
std::string Invocation::value(const std::string& option) const {
    const auto it = values.find(option);
    return it == values.end() ? std::string() : it->second;
}

namespace {

using Command = std::function<int(const Invocation&, Streams&)>;

// What each command of the command line (cli_command_line.cpp) runs.
const std::map<std::string, Command>& handlers() {
    // Built once. Keys are full command names, two words for subcommands, and must match
    // r.command->name.
    static const std::map<std::string, Command> table = {
        {"devices", commandDevices},
        {"status", commandStatus},
        {"read", commandRead},
        {"write", commandWrite},
        {"firmware", commandFirmware},
        {"day-night", commandDayNight},
        {"set-clock", commandSetClock},
        {"simulate", commandSimulate},
        {"new", commandNew},
        {"show", commandShow},
        {"diff", commandDiff},
        {"block encode", commandBlockEncode},
        {"block decode", commandBlockDecode},
        {"keypad status", commandKeypadStatus},
        {"keypad read", commandKeypadRead},
        {"keypad write", commandKeypadWrite},
        {"keypad new", commandKeypadNew},
        {"keypad show", commandKeypadShow},
        {"keypad diff", commandKeypadDiff},
        {"numbers export", commandNumbersExport},
        {"numbers import", commandNumbersImport},
    };
    return table;
}

}  // namespace

bool hasCommandHandler(const std::string& command) { return handlers().count(command) != 0; }

int run(const std::vector<std::string>& args, Streams io, const Environment* env) {
    const cmdline::CommandLine& line = ostilctlCommandLine();
    const cmdline::Reading r = cmdline::readCommandLine(line, args);
    switch (r.outcome) {
    case cmdline::Reading::Outcome::Help:
    // Help and version go to standard output with kExitOk; a refusal goes to standard error with
    // kExitUsage.
    case cmdline::Reading::Outcome::Version: printTerminalText(io.out, r.text); return kExitOk;
    case cmdline::Reading::Outcome::Refused: printTerminalText(io.err, r.text); return kExitUsage;
    case cmdline::Reading::Outcome::Run: break;
    }
    Invocation inv;
    // Without a given environment, the system's own is used.
    inv.env = env ? env : &systemEnvironment();
    inv.command = r.command->name;
    inv.args = r.arguments;
    for (const auto& [name, value] : r.options) {
        if (name == "--folder") inv.global.folder = value;
        else if (name == "--simulate") inv.global.simulate = value;
        else if (name == "--model") inv.global.model = std::stoi(value);
        else if (name == "--lang") inv.global.lang = value;
        else if (name == "--log") inv.global.log = true;
        else if (name == "--log-file") {
            inv.global.log = true;
            inv.global.logFile = value;
        }
        else if (name == "--device") inv.global.device = value;
        else {
            // Options that are not global are kept both as flags and, with their values, in
            // values.
            inv.flags.push_back(name);
            inv.values[name] = value;
        }
    }
    auto usage = [&](const std::string& message) {
        printTerminalText(io.err, cmdline::refusalLine(line, message));
        return kExitUsage;
    };
    // inv.global.device keeps a single value from the loop above, while inv.devices holds every
    // --device given; only write may name more than one.
    if (const auto given = r.allValues.find("--device"); given != r.allValues.end()) inv.devices = given->second;
    if (inv.devices.size() > 1 && inv.command != "write") return usage("--device names one cable, except for write");
    // The timing is checked only when simulating; only a problem text from it is used here.
    if (!inv.global.simulate.empty() || inv.command == "simulate") {
        sim::DoorPhoneTiming timing;
        std::string problem;
        if (!sim::timingFromEnvironment(timing, problem)) return usage(problem);
    }
    if (std::string problem = checkLanguageAndModel(inv.global, inv.env->clock); !problem.empty()) return usage(problem);
    // Each cable of a write to several is chosen and checked by the ostilctl that writes it.
    if (writesToSeveral(inv)) return commandWriteToSeveral(inv, io);
    if (const auto refusal = cableRefusal(inv, io)) return *refusal;
    // map::at throws for a command with no handler; hasCommandHandler can check for this
    // beforehand.
    return handlers().at(inv.command)(inv, io);
}

}  // namespace ostil::cli

#include "cli/cli.h"

#include "cli/cli_commands.h"
#include "cli/cli_session.h"

#include "platform/host.h"
#include "sim/door_phone_timing.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>

namespace ostil::cli {

bool Invocation::hasFlag(const std::string& f) const { return std::find(flags.begin(), flags.end(), f) != flags.end(); }

namespace {

using Command = std::function<int(const Invocation&, Streams&)>;

struct CommandSpec {
    Command run;
    std::vector<std::string> flags;  // flags the command accepts
    size_t minArgs, maxArgs;
};

const std::map<std::string, CommandSpec>& commands() {
    static const std::map<std::string, CommandSpec> table = {
        {"devices", {commandDevices, {}, 0, 0}},
        {"status", {commandStatus, {"--json"}, 0, 0}},
        {"read", {commandRead, {}, 1, 1}},
        {"write", {commandWrite, {"--yes"}, 1, 1}},
        {"firmware", {commandFirmware, {"--yes", "--check"}, 1, 1}},
        {"day-night", {commandDayNight, {}, 0, 0}},
        {"set-clock", {commandSetClock, {}, 0, 0}},
        {"simulate", {commandSimulate, {"--pty", "--keypad"}, 0, 0}},
        {"new", {commandNew, {}, 1, 1}},
        {"show", {commandShow, {"--json", "--show-password"}, 1, 1}},
        {"diff", {commandDiff, {"--show-password"}, 2, 2}},
        {"block encode", {commandBlockEncode, {}, 2, 2}},
        {"block decode", {commandBlockDecode, {}, 2, 2}},
        {"keypad status", {commandKeypadStatus, {"--json"}, 0, 0}},
        {"keypad read", {commandKeypadRead, {}, 1, 1}},
        {"keypad write", {commandKeypadWrite, {}, 1, 1}},
        {"keypad new", {commandKeypadNew, {}, 1, 1}},
        {"keypad show", {commandKeypadShow, {"--json"}, 1, 1}},
        {"keypad diff", {commandKeypadDiff, {}, 2, 2}},
    };
    return table;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 1000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int run(const std::vector<std::string>& args, Streams io, const Environment* env) {
    Invocation inv;
    inv.env = env ? env : &systemEnvironment();
    size_t i = 0;
    auto usage = [&](const std::string& message) {
        io.err << "ostilctl: " << message << " (see ostilctl --help)\n";
        return kExitUsage;
    };
    // Global options come before the command.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const std::string& name, std::string& out) {
            if (a.rfind(name + "=", 0) == 0) {
                out = a.substr(name.size() + 1);
                return true;
            }
            if (a == name && i + 1 < args.size()) {
                out = args[++i];
                return true;
            }
            return false;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            io.out << programHelp();
            return kExitOk;
        } else if (a == "--version") {
            io.out << "ostilctl " << versionText() << "\n";
            return kExitOk;
        } else if (a == "--simulate" || a == "--simulate=vrdk") {
            inv.global.simulate = "vrdk";
        } else if (a == "--simulate=zemi") {
            inv.global.simulate = "zemi";
        } else if (a.rfind("--simulate=", 0) == 0) {
            return usage("--simulate takes vrdk or zemi, not " + a.substr(11));
        } else if (a == "--log") {
            inv.global.log = true;
        } else if (value("--folder", v)) {
            inv.global.folder = v;
        } else if (value("--lang", v)) {
            inv.global.lang = v;
        } else if (value("--model", v)) {
            if (!parseInt(v, inv.global.model)) return usage("--model takes a model index, not " + v);
        } else if (a.rfind("-", 0) == 0) {
            return usage("unknown option " + a);
        } else {
            break;
        }
    }
    if (i >= args.size()) return usage("no command given");
    inv.command = args[i++];
    // "block encode" and "block decode" are one command with a sub-command.
    if ((inv.command == "block" || inv.command == "keypad") && i < args.size()) inv.command += " " + args[i++];
    auto it = commands().find(inv.command);
    if (it == commands().end()) return usage("unknown command " + inv.command);
    if (!inv.global.simulate.empty() || inv.command == "simulate") {
        sim::DoorPhoneTiming timing;
        std::string problem;
        if (!sim::timingFromEnvironment(timing, problem)) return usage(problem);
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            io.out << commandHelp(inv.command);
            return kExitOk;
        }
        if (a.rfind("--", 0) == 0) {
            const auto& allowed = it->second.flags;
            if (std::find(allowed.begin(), allowed.end(), a) == allowed.end())
                return usage(inv.command + " does not take " + a);
            inv.flags.push_back(a);
        } else {
            inv.args.push_back(a);
        }
    }
    if (inv.args.size() < it->second.minArgs || inv.args.size() > it->second.maxArgs)
        return usage("wrong number of arguments for " + inv.command);
    return it->second.run(inv, io);
}

}  // namespace ostil::cli

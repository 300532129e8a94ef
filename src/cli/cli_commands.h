#pragma once
// The commands of ostilctl, one function each, and what they share.
#include "cli/cli_environment.h"

#include <map>
#include <string>
#include <vector>

namespace ostil::cli {

struct Invocation {
    GlobalOptions global;
    std::string command;
    std::vector<std::string> args;   // positional arguments after the command
    std::vector<std::string> flags;  // --json, --yes, --pty ...
    std::map<std::string, std::string> values;  // a command option's value by name ("--output")
    std::vector<std::string> devices;  // every --device given, in order (write takes several)
    const Environment* env = nullptr;  // never null once run() has parsed the line
    bool hasFlag(const std::string& f) const;
    std::string value(const std::string& option) const;
};

// Each returns an exit status; errors go to io.err as one clear line.
int commandDevices(const Invocation& inv, Streams& io);
int commandSimulate(const Invocation& inv, Streams& io);
int commandNew(const Invocation& inv, Streams& io);
int commandShow(const Invocation& inv, Streams& io);
int commandDiff(const Invocation& inv, Streams& io);
int commandBlockEncode(const Invocation& inv, Streams& io);
int commandBlockDecode(const Invocation& inv, Streams& io);
int commandStatus(const Invocation& inv, Streams& io);
int commandRead(const Invocation& inv, Streams& io);
int commandWrite(const Invocation& inv, Streams& io);
int commandFirmware(const Invocation& inv, Streams& io);
int commandDayNight(const Invocation& inv, Streams& io);
int commandSetClock(const Invocation& inv, Streams& io);
int commandKeypadStatus(const Invocation& inv, Streams& io);
int commandKeypadRead(const Invocation& inv, Streams& io);
int commandKeypadWrite(const Invocation& inv, Streams& io);
int commandKeypadNew(const Invocation& inv, Streams& io);
int commandKeypadShow(const Invocation& inv, Streams& io);
int commandKeypadDiff(const Invocation& inv, Streams& io);
int commandNumbersExport(const Invocation& inv, Streams& io);
int commandNumbersImport(const Invocation& inv, Streams& io);

// True when run() has a function for the command (every command of the command line has).
bool hasCommandHandler(const std::string& command);
// Why --lang or --model cannot be taken (no such language file, a model the list
// lacks), as the start-up would find them; empty when they can.
std::string checkLanguageAndModel(const GlobalOptions& options, Clock& clock);
// The communication log of one cable of a write to several: the usual log's name
// (or --log-file's) with the cable's name (its port location, or a pseudo-terminal's
// name) added, in the same folder.
std::string cableLogPath(const GlobalOptions& options, const std::string& cableName);

}  // namespace ostil::cli

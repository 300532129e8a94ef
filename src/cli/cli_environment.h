#pragma once
// What every ostilctl command is given: exit statuses, the global options, the
// streams and the environment (clock and bus) it runs on.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ostil {
class Clock;
class DeviceBus;
}  // namespace ostil

namespace ostil::cli {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitDiffers = 1;  // diff found differences, or an input was refused
constexpr int kExitUsage = 2;
constexpr int kExitDevice = 3;   // device or transfer failure

struct GlobalOptions {
    std::string folder;     // program folder; empty = the executable's folder
    std::string simulate;   // "", "vrdk" or "zemi"
    int model = -1;         // model index; -1 = Config.ini's
    std::string lang;       // language file; empty = Config.ini's
    bool log = false;       // write the communication log
    std::string logFile;    // the log's file; empty = the usual one
    std::string device;     // the cable's path or USB port location; empty = the only one
};

struct Streams {
    std::ostream& out;
    std::ostream& err;
    std::istream& in;
    bool errIsTerminal = false;  // progress is shown only on a terminal
    bool inIsTerminal = false;
};

// What the device commands take from the host: the clock their timers run on and
// the bus they talk over. The program uses the system clock and makeBus (a cable,
// or the simulated door phone under --simulate); tests pass a virtual clock and a
// simulated bus.
struct Environment {
    Clock& clock;
    std::function<std::unique_ptr<DeviceBus>(const GlobalOptions&)> makeBus;
};

}  // namespace ostil::cli

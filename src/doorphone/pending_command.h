#pragma once
// What the door-phone engine is waiting for, with the name each has always had
// in the log and on the command line ("VER", "PC", ...), written once.
#include <string_view>

namespace ostil::doorphone {

enum class PendingCommand {
    None,         // nothing sent yet
    Status,       // "VER": the 20-byte status record
    ParamRead,    // "PC": the 256-byte parameter block
    NumberRead,   // "TC": a 24-byte number record
    ParamWrite,   // "PZ": "D" after each parameter byte, "Z" at the end
    NumberWrite,  // "TZ": "Z" after each number record
    ClockSet,     // "CAS": the clock bytes; the door phone does not answer
};

// The command's short name ("VER", "PC", "TC", "PZ", "TZ", "CAS"; empty for None).
std::string_view pendingCommandName(PendingCommand command);

}  // namespace ostil::doorphone

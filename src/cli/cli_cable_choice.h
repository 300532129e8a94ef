#pragma once
// Which cable a device command talks over. Cables of one kind all carry the same
// serial number, so with several plugged in, the user picks one with --device (by
// its path or USB port location); a command never guesses.
#include "cli/cli_commands.h"

#include "platform/serial_device.h"

#include <optional>
#include <vector>

namespace ostil::cli {

// Whether the command may go on: it talks to no device, exactly one cable of the
// kind it needs is there (or none: the command tells that itself), or --device
// picked one. Otherwise tells the user why, with the cables to choose from, and
// gives the exit status: usage when the choice is missing or names no such cable,
// device when another process holds the keypad's cable (a door-phone command finds
// its cable's holder itself, once it knows the model's cable).
std::optional<int> cableRefusal(const Invocation& inv, Streams& io);

// Every cable of the kind the selected model uses, in the order the link tries them.
std::vector<SerialDeviceInfo> cablesOfModel(const Invocation& inv);

}  // namespace ostil::cli

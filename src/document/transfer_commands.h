#pragma once
// The door-phone transfers a user can start, each with the menu entry that starts
// it, written once. The door-phone engine runs them; the entry's
// caption names the transfer in the note at its end ("Read all: OK (12.3 s)").
#include "doorphone/transfer_command.h"

#include <array>
#include <string>
#include <string_view>

namespace ostil::document {

using doorphone::TransferCommand;
using doorphone::kTransferCommands;

// The menu entry that starts the command ("Readparameters1", ..., "Writeall1").
std::string_view transferMenuItem(TransferCommand command);

// The question before a parameter write: the message, two line ends, and the
// button count of the basic module set off below the middle of the message.
std::string buttonCountQuestion(const std::string& message, const std::string& buttons);

}  // namespace ostil::document

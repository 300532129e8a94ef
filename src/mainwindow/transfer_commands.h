#pragma once
// The door-phone transfers a user can start, each with the menu entry that starts
// it, written once. The sequencer runs them (TransferSequencer::start); the entry's
// caption names the transfer in the note at its end ("Read all: OK (12.3 s)").
#include <array>
#include <string>
#include <string_view>

namespace ostil::mainwindow {

enum class TransferCommand {
    ReadParameters,
    ReadNumbers,
    ReadAll,  // the parameters, then the numbers
    WriteParameters,
    WriteNumbers,
    WriteAll,  // the parameters, then the numbers
};

inline constexpr std::array<TransferCommand, 6> kTransferCommands = {
    TransferCommand::ReadParameters,  TransferCommand::ReadNumbers,  TransferCommand::ReadAll,
    TransferCommand::WriteParameters, TransferCommand::WriteNumbers, TransferCommand::WriteAll,
};

// The menu entry that starts the command ("Readparameters1", ..., "Writeall1").
std::string_view transferMenuItem(TransferCommand command);

// The question before a parameter write: the message, two line ends, and the
// button count of the basic module set off below the middle of the message.
std::string buttonCountQuestion(const std::string& message, const std::string& buttons);

}  // namespace ostil::mainwindow

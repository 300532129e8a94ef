#pragma once
// The door-phone transfers a user can start.
#include <array>

namespace ostil::doorphone {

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

inline bool writesParameters(TransferCommand c) {
    return c == TransferCommand::WriteParameters || c == TransferCommand::WriteAll;
}
inline bool writes(TransferCommand c) { return writesParameters(c) || c == TransferCommand::WriteNumbers; }

}  // namespace ostil::doorphone

#include "document/transfer_commands.h"
#include "platform/codepage.h"

#include <cmath>
#include <cstddef>

namespace ostil::document {
namespace {

// In the order of TransferCommand.
constexpr std::array<std::string_view, kTransferCommands.size()> kMenuItems = {
    "Readparameters1", "Readphonenumbers1", "Readall1", "Writeparameters1", "Writephonenumbers1", "Writeall1",
};

}  // namespace

std::string_view transferMenuItem(TransferCommand command) { return kMenuItems.at(static_cast<std::size_t>(command)); }

std::string buttonCountQuestion(const std::string& message, const std::string& buttons) {
    // Half the length, rounded to the nearest integer with ties to even, plus 7.
    auto indent = static_cast<std::size_t>(std::nearbyint(static_cast<double>(cp1250Length(message)) / 2.0)) + 7;
    return message + "\r\r" + std::string(indent, ' ') + "-->>>  " + buttons + "  <<<--";
}

}  // namespace ostil::document

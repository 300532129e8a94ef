/*
 * Maps each transfer command to the name of its menu entry, and builds the framed button-count
 * question shown before a parameter write.
 */
#include "mainwindow/transfer_commands.h"
#include "platform/codepage.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace ostil::mainwindow {
namespace {

constexpr std::array<std::pair<TransferCommand, std::string_view>, 6> kMenuItems = {{
    {TransferCommand::ReadParameters, "Readparameters1"},
    {TransferCommand::ReadNumbers, "Readphonenumbers1"},
    {TransferCommand::ReadAll, "Readall1"},
    {TransferCommand::WriteParameters, "Writeparameters1"},
    {TransferCommand::WriteNumbers, "Writephonenumbers1"},
    {TransferCommand::WriteAll, "Writeall1"},
}};

}  // namespace

std::string_view transferMenuItem(TransferCommand command) {
    for (const auto& [c, name] : kMenuItems)
        if (c == command) return name;
    // A command value not in the table gives an empty view.
    return {};
}

std::string buttonCountQuestion(const std::string& message, const std::string& buttons) {
    // Half the length, rounded to the nearest integer with ties to even, plus 7.
    auto indent = static_cast<std::size_t>(std::nearbyint(static_cast<double>(cp1250Length(message)) / 2.0)) + 7;
    return message + "\r\r" + std::string(indent, ' ') + "-->>>  " + buttons + "  <<<--";
}

}  // namespace ostil::mainwindow

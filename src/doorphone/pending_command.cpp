/*
 * Maps each PendingCommand to its short log name by scanning a fixed table of seven pairs.
 */
#include "doorphone/pending_command.h"

#include <array>
#include <utility>

namespace ostil::doorphone {
namespace {

constexpr std::array<std::pair<PendingCommand, std::string_view>, 7> kNames = {{
    {PendingCommand::None, ""},
    {PendingCommand::Status, "VER"},
    {PendingCommand::ParamRead, "PC"},
    {PendingCommand::NumberRead, "TC"},
    {PendingCommand::ParamWrite, "PZ"},
    {PendingCommand::NumberWrite, "TZ"},
    {PendingCommand::ClockSet, "CAS"},
}};

}  // namespace

std::string_view pendingCommandName(PendingCommand command) {
    for (const auto& [c, name] : kNames)
        if (c == command) return name;
    // A value not in the table yields an empty view, the same as None.
    return {};
}

}  // namespace ostil::doorphone

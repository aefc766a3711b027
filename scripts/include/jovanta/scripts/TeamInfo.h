#pragma once

#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <utility>
#include <vector>

namespace Jovanta::Utility {

/// One team during automatic team building.
struct TeamInfo {
    TeamInfo(Jovanta::Server::Enum::TeamColor teamColor,
             std::vector<Jovanta::Server::DataType::Guest> teamMembers)
        : teamColor(teamColor), teamMembers(std::move(teamMembers)) {}

    Jovanta::Server::Enum::TeamColor teamColor;
    /// Guests already in the team.
    std::vector<Jovanta::Server::DataType::Guest> teamMembers;
    /// Guests the team building adds; empty at first.
    std::vector<Jovanta::Server::DataType::Guest> addedMembers;
};

} // namespace Jovanta::Utility

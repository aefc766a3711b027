#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Sets a team's leader; `teamId` is the TeamColor value.
struct EditTeamLeaderRequest : WebsocketRequestBase {
    EditTeamLeaderRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_TEAM_LEADER) {}

    int partyId = 0;
    int teamId = 0;
    int guestId = 0;
};
BOOST_DESCRIBE_STRUCT(EditTeamLeaderRequest, (WebsocketRequestBase), (partyId, teamId, guestId))

} // namespace Jovanta::Server::DataType

/*
 * Names the guest, party and group for the JOIN_GROUP action; LeaveGroupRequest has the same
 * fields, so the action set by the constructor tells them apart.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Adds a guest to a group.
struct JoinGroupRequest : WebsocketRequestBase {
    JoinGroupRequest() : WebsocketRequestBase(Enum::ActionType::JOIN_GROUP) {}

    int partyId = 0;
    int guestId = 0;
    std::string groupId;
};
BOOST_DESCRIBE_STRUCT(JoinGroupRequest, (WebsocketRequestBase), (partyId, guestId, groupId))

} // namespace Jovanta::Server::DataType

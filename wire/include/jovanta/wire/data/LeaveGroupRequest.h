/*
 * Mirrors JoinGroupRequest field for field but sets LEAVE_GROUP; it concerns one guest, whereas
 * DeleteGroupRequest names the group alone within its party.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// A guest leaves a group.
struct LeaveGroupRequest : WebsocketRequestBase {
    LeaveGroupRequest() : WebsocketRequestBase(Enum::ActionType::LEAVE_GROUP) {}

    int partyId = 0;
    int guestId = 0;
    std::string groupId;
};
BOOST_DESCRIBE_STRUCT(LeaveGroupRequest, (WebsocketRequestBase), (partyId, guestId, groupId))

} // namespace Jovanta::Server::DataType

/*
 * Asks for a new group by name on behalf of a guest in a party; it has no group id field, unlike
 * the join, leave and delete requests.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Creates a group.
struct CreateGroupRequest : WebsocketRequestBase {
    CreateGroupRequest() : WebsocketRequestBase(Enum::ActionType::CREATE_GROUP) {}

    int partyId = 0;
    int guestId = 0;
    std::string groupName;
};
BOOST_DESCRIBE_STRUCT(CreateGroupRequest, (WebsocketRequestBase), (partyId, guestId, groupName))

} // namespace Jovanta::Server::DataType

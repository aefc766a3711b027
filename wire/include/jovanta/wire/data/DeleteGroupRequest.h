/*
 * Identifies the group to dissolve by party and group id, not by name, under the DELETE_GROUP
 * action; no guest is named.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Dissolves a group.
struct DeleteGroupRequest : WebsocketRequestBase {
    DeleteGroupRequest() : WebsocketRequestBase(Enum::ActionType::DELETE_GROUP) {}

    int partyId = 0;
    std::string groupId;
};
BOOST_DESCRIBE_STRUCT(DeleteGroupRequest, (WebsocketRequestBase), (partyId, groupId))

} // namespace Jovanta::Server::DataType

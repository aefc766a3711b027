/*
 * Sends a new name for one group of a party under action code 16000003.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Renames a group.
struct UpdateGroupNameRequest : WebsocketRequestBase {
    UpdateGroupNameRequest() : WebsocketRequestBase(Enum::ActionType::UPDATE_GROUP_NAME) {}

    int partyId = 0;
    // Text, unlike the numeric party id, so an unset group id is an empty string and not 0.
    std::string groupId;
    std::string groupName;
};
BOOST_DESCRIBE_STRUCT(UpdateGroupNameRequest, (WebsocketRequestBase), (partyId, groupId, groupName))

} // namespace Jovanta::Server::DataType

#pragma once

#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>
#include <optional>
#include <vector>

namespace Jovanta::Server::DataType {

/// The store's parties; a null or absent list is told apart from an empty one.
struct RecievePartyInfo : WebsocketReceiveBase {
    RecievePartyInfo() : WebsocketReceiveBase(Enum::MessageType::PARTY_INFO) {}

    std::optional<std::vector<Party>> parties;
};
BOOST_DESCRIBE_STRUCT(RecievePartyInfo, (WebsocketReceiveBase), (parties))

} // namespace Jovanta::Server::DataType

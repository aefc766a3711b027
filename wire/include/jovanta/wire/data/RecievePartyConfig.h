#pragma once

#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>
#include <optional>
#include <vector>

namespace Jovanta::Server::DataType {

/// Configurations of the store's parties; a null or absent list is told apart from an empty one.
struct RecievePartyConfig : WebsocketReceiveBase {
    RecievePartyConfig() : WebsocketReceiveBase(Enum::MessageType::PARTY_CONFIG) {}

    std::optional<std::vector<PartyConfig>> partyConfigs;
};
BOOST_DESCRIBE_STRUCT(RecievePartyConfig, (WebsocketReceiveBase), (partyConfigs))

} // namespace Jovanta::Server::DataType

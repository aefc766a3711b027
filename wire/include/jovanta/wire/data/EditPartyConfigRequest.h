/*
 * Pairs a party number with a complete PartyConfig value under the EDIT_PARTY_CONFIG action, so
 * the request owns its copy of the configuration it holds.
 */
#pragma once

#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Adds or updates a party's configuration.
struct EditPartyConfigRequest : WebsocketRequestBase {
    EditPartyConfigRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_PARTY_CONFIG) {}

    int partyId = 0;
    PartyConfig partyConfig;
};
BOOST_DESCRIBE_STRUCT(EditPartyConfigRequest, (WebsocketRequestBase), (partyId, partyConfig))

} // namespace Jovanta::Server::DataType

/*
 * Pairs a party id with the operation to apply to it, sent under action code 12000003.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/PartyOperation.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Changes the stage of a party.
struct PartyOperationRequest : WebsocketRequestBase {
    PartyOperationRequest() : WebsocketRequestBase(Enum::ActionType::PARTY_OPERATION) {}

    // Left at 0 it names no party, going by the rule stated on Party.
    int partyId = 0;
    Enum::PartyOperation operation{};
};
BOOST_DESCRIBE_STRUCT(PartyOperationRequest, (WebsocketRequestBase), (partyId, operation))

} // namespace Jovanta::Server::DataType

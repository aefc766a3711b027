/*
 * Holds a complete Party by value for the EDIT_PARTY action; unlike EditPartyConfigRequest, it has
 * no party number beside the record.
 */
#pragma once

#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Adds or updates a party.
struct EditPartyRequest : WebsocketRequestBase {
    EditPartyRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_PARTY) {}

    Party party;
};
BOOST_DESCRIBE_STRUCT(EditPartyRequest, (WebsocketRequestBase), (party))

} // namespace Jovanta::Server::DataType

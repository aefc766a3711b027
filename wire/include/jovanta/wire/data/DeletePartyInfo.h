/*
 * Despite lacking the Request suffix, this is a request like the others: it derives from the
 * request base and sets DELETE_PARTY_INFO.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Deletes a party.
struct DeletePartyInfo : WebsocketRequestBase {
    DeletePartyInfo() : WebsocketRequestBase(Enum::ActionType::DELETE_PARTY_INFO) {}

    int partyId = 0;
};
BOOST_DESCRIBE_STRUCT(DeletePartyInfo, (WebsocketRequestBase), (partyId))

} // namespace Jovanta::Server::DataType

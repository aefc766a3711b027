#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Sets whether rankings are announced from the bottom up.
struct EditRankingReverseRequest : WebsocketRequestBase {
    EditRankingReverseRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_RANKING_REVERSE) {}

    int partyId = 0;
    bool rankingReverse = false;
};
BOOST_DESCRIBE_STRUCT(EditRankingReverseRequest, (WebsocketRequestBase), (partyId, rankingReverse))

} // namespace Jovanta::Server::DataType

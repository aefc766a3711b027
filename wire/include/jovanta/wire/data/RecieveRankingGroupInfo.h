/*
 * Wraps a GroupRanking in the notification envelope under the type RANKING_GROUP_INFO.
 */
#pragma once

#include "jovanta/wire/data/GroupRanking.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Group quiz ranking of one party.
struct RecieveRankingGroupInfo : WebsocketReceiveBase {
    RecieveRankingGroupInfo() : WebsocketReceiveBase(Enum::MessageType::RANKING_GROUP_INFO) {}

    // Has its own record type, so it can't be assigned to the Ranking of the all-guest
    // notification.
    GroupRanking ranking;
};
BOOST_DESCRIBE_STRUCT(RecieveRankingGroupInfo, (WebsocketReceiveBase), (ranking))

} // namespace Jovanta::Server::DataType

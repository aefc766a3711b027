/*
 * Wraps a TeamRanking in the notification envelope under the type RANKING_TEAM_INFO.
 */
#pragma once

#include "jovanta/wire/data/TeamRanking.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Team quiz ranking of one party.
struct RecieveRankingTeamInfo : WebsocketReceiveBase {
    RecieveRankingTeamInfo() : WebsocketReceiveBase(Enum::MessageType::RANKING_TEAM_INFO) {}

    // Its totals are TeamQuizResult entries, keyed by team, where the all-guest ranking has
    // entries keyed by guest.
    TeamRanking ranking;
};
BOOST_DESCRIBE_STRUCT(RecieveRankingTeamInfo, (WebsocketReceiveBase), (ranking))

} // namespace Jovanta::Server::DataType

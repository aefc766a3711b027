/*
 * Wraps a Ranking in the notification envelope under the type RANKING_ALL_INFO.
 */
#pragma once

#include "jovanta/wire/data/Ranking.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// All-guest quiz ranking of one party.
struct RecieveRankingAllInfo : WebsocketReceiveBase {
    RecieveRankingAllInfo() : WebsocketReceiveBase(Enum::MessageType::RANKING_ALL_INFO) {}

    // The group and team notifications use this member name too, with other types, so messageType
    // has to be checked first.
    Ranking ranking;
};
BOOST_DESCRIBE_STRUCT(RecieveRankingAllInfo, (WebsocketReceiveBase), (ranking))

} // namespace Jovanta::Server::DataType

/*
 * Keeps three views of one party's team quiz outcome: rows for display, totals per team, and
 * details.
 */
#pragma once

#include "jovanta/wire/data/DetailTeamQuizResult.h"
#include "jovanta/wire/data/DisplayTeamQuizResult.h"
#include "jovanta/wire/data/TeamQuizResult.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Team quiz ranking of a party.
struct TeamRanking {
    int partyId = 0;
    std::vector<DisplayTeamQuizResult> display;
    std::vector<TeamQuizResult> total;
    std::vector<DetailTeamQuizResult> detail;
};
// Has the same member names as Ranking but different element types, so the two are not
// interchangeable.
BOOST_DESCRIBE_STRUCT(TeamRanking, (), (partyId, display, total, detail))

} // namespace Jovanta::Server::DataType

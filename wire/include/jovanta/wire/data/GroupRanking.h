/*
 * Keeps three views of a group ranking: the lines to show, the totals, and the entries per
 * question, the last two built from the same QuizResult type.
 */
#pragma once

#include "jovanta/wire/data/DetailResult.h"
#include "jovanta/wire/data/DisplayGroupQuizResult.h"
#include "jovanta/wire/data/QuizResult.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Group quiz ranking of a party.
struct GroupRanking {
    int partyId = 0;
    std::vector<DisplayGroupQuizResult> display;
    std::vector<QuizResult> total;
    std::vector<DetailResult> detail;
};
BOOST_DESCRIBE_STRUCT(GroupRanking, (), (partyId, display, total, detail))

} // namespace Jovanta::Server::DataType

/*
 * Keeps three views of one party's quiz outcome side by side: rows for display, totals per guest,
 * and details.
 */
#pragma once

#include "jovanta/wire/data/DetailResult.h"
#include "jovanta/wire/data/DisplayQuizResult.h"
#include "jovanta/wire/data/QuizResult.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// All-guest quiz ranking of a party.
struct Ranking {
    int partyId = 0;
    // Nothing here keeps the three lists equal in length or order.
    std::vector<DisplayQuizResult> display;
    std::vector<QuizResult> total;
    std::vector<DetailResult> detail;
};
BOOST_DESCRIBE_STRUCT(Ranking, (), (partyId, display, total, detail))

} // namespace Jovanta::Server::DataType

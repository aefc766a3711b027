/*
 * Sends a party's displayed team rows under action code 14000009, separately from the results of a
 * single question.
 */
#pragma once

#include "jovanta/wire/data/DisplayTeamQuizResult.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// The team ranking as displayed.
struct SendTeamQuizDisplayResultRequest : WebsocketRequestBase {
    SendTeamQuizDisplayResultRequest()
        : WebsocketRequestBase(Enum::ActionType::SEND_TEAM_QUIZ_DISPLAY_RESULT) {}

    int partyId = 0;
    // Uses the same row type as TeamRanking::display, so both follow when DisplayTeamQuizResult
    // changes.
    std::vector<DisplayTeamQuizResult> displayTeamQuizResults;
};
BOOST_DESCRIBE_STRUCT(SendTeamQuizDisplayResultRequest, (WebsocketRequestBase),
                      (partyId, displayTeamQuizResults))

} // namespace Jovanta::Server::DataType

/*
 * Sends the results of one question in a party's team quiz under action code 14000005.
 */
#pragma once

#include "jovanta/wire/data/TeamQuizResult.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Results of one team quiz question.
struct SendTeamQuizResultRequest : WebsocketRequestBase {
    SendTeamQuizResultRequest() : WebsocketRequestBase(Enum::ActionType::SEND_TEAM_QUIZ_RESULT) {}

    int partyId = 0;
    int questionIndex = 0;
    // One entry covers a team, not a guest, and adds a correct count to the points and time.
    std::vector<TeamQuizResult> teamQuizResults;
};
BOOST_DESCRIBE_STRUCT(SendTeamQuizResultRequest, (WebsocketRequestBase),
                      (partyId, questionIndex, teamQuizResults))

} // namespace Jovanta::Server::DataType

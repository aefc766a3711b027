/*
 * Sends the results of one question in a party's group quiz under action code 14000010.
 */
#pragma once

#include "jovanta/wire/data/QuizResult.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Results of one group quiz question.
struct SendGroupQuizResultRequest : WebsocketRequestBase {
    SendGroupQuizResultRequest() : WebsocketRequestBase(Enum::ActionType::SEND_GROUP_QUIZ_RESULT) {}

    int partyId = 0;
    int questionIndex = 0;
    // Entries are keyed by guestId, not by group, the same element type as in the all-guest quiz.
    std::vector<QuizResult> quizResults;
};
BOOST_DESCRIBE_STRUCT(SendGroupQuizResultRequest, (WebsocketRequestBase),
                      (partyId, questionIndex, quizResults))

} // namespace Jovanta::Server::DataType

/*
 * Sends the results of one question in a party's all-guest quiz under action code 14000004.
 */
#pragma once

#include "jovanta/wire/data/QuizResult.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Results of one all-guest quiz question.
struct SendQuizResultRequest : WebsocketRequestBase {
    // SendGroupQuizResultRequest has the same members, so the action set here is what tells the
    // two apart.
    SendQuizResultRequest() : WebsocketRequestBase(Enum::ActionType::SEND_QUIZ_RESULT) {}

    int partyId = 0;
    int questionIndex = 0;
    std::vector<QuizResult> quizResults;
};
BOOST_DESCRIBE_STRUCT(SendQuizResultRequest, (WebsocketRequestBase),
                      (partyId, questionIndex, quizResults))

} // namespace Jovanta::Server::DataType

/*
 * Sends a party's displayed group rows under action code 14000011, separately from the results of
 * a single question.
 */
#pragma once

#include "jovanta/wire/data/DisplayGroupQuizResult.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// The group ranking as displayed.
struct SendGroupQuizDisplayResultRequest : WebsocketRequestBase {
    SendGroupQuizDisplayResultRequest()
        : WebsocketRequestBase(Enum::ActionType::SEND_GROUP_QUIZ_DISPLAY_RESULT) {}

    int partyId = 0;
    // There is no question index beside this list, so the rows can't be traced to one question
    // from this request.
    std::vector<DisplayGroupQuizResult> displayGroupQuizResults;
};
BOOST_DESCRIBE_STRUCT(SendGroupQuizDisplayResultRequest, (WebsocketRequestBase),
                      (partyId, displayGroupQuizResults))

} // namespace Jovanta::Server::DataType

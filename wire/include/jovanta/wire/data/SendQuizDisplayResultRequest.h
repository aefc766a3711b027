/*
 * Sends a party's displayed all-guest rows under action code 14000008.
 */
#pragma once

#include "jovanta/wire/data/DisplayQuizResult.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// The all-guest ranking as displayed.
struct SendQuizDisplayResultRequest : WebsocketRequestBase {
    SendQuizDisplayResultRequest()
        : WebsocketRequestBase(Enum::ActionType::SEND_QUIZ_DISPLAY_RESULT) {}

    int partyId = 0;
    // Uses the same row type as Ranking::display, so a change to DisplayQuizResult affects both
    // this request and that notification.
    std::vector<DisplayQuizResult> displayQuizResults;
};
BOOST_DESCRIBE_STRUCT(SendQuizDisplayResultRequest, (WebsocketRequestBase),
                      (partyId, displayQuizResults))

} // namespace Jovanta::Server::DataType

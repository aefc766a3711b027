/*
 * Sends one drawn number for a party under action code 14000007.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// The bingo number just drawn.
struct SendBingoResultRequest : WebsocketRequestBase {
    SendBingoResultRequest() : WebsocketRequestBase(Enum::ActionType::SEND_BINGO_RESULT) {}

    int partyId = 0;
    // A bare number here, whereas the member of the same name in RecieveBingoResult is a whole
    // record.
    int bingoResult = 0;
};
BOOST_DESCRIBE_STRUCT(SendBingoResultRequest, (WebsocketRequestBase), (partyId, bingoResult))

} // namespace Jovanta::Server::DataType

/*
 * Wraps a BingoResult in the notification envelope, with the message type preset to
 * BINGO_RESULT_INFO.
 */
#pragma once

#include "jovanta/wire/data/BingoResult.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Bingo draws of one party.
struct RecieveBingoResult : WebsocketReceiveBase {
    RecieveBingoResult() : WebsocketReceiveBase(Enum::MessageType::BINGO_RESULT_INFO) {}

    BingoResult bingoResult;
};
// Naming the base lets code that walks the description reach the envelope's members too.
BOOST_DESCRIBE_STRUCT(RecieveBingoResult, (WebsocketReceiveBase), (bingoResult))

} // namespace Jovanta::Server::DataType

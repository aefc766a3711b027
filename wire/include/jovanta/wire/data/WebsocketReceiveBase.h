#pragma once

#include "jovanta/wire/data/DebugObj.h"
#include "jovanta/wire/data/Error.h"
#include "jovanta/wire/data/Maintenance.h"
#include "jovanta/wire/enum/MessageType.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Envelope of every notification. `messageType` is read first to pick the specific record; the
/// rest is the server's and kept as received.
struct WebsocketReceiveBase {
    WebsocketReceiveBase() = default;
    explicit WebsocketReceiveBase(Enum::MessageType type) : messageType(type) {}

    Enum::MessageType messageType = Enum::MessageType::BLANK;
    Error error;
    DebugObj debug;
    Maintenance maintenance;
};
BOOST_DESCRIBE_STRUCT(WebsocketReceiveBase, (), (messageType, error, debug, maintenance))

} // namespace Jovanta::Server::DataType

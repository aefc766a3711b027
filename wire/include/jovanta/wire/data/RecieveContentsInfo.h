/*
 * Wraps a Contents record in the notification envelope under the type CONTENTS_INFO.
 */
#pragma once

#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Live contents state of one party.
struct RecieveContentsInfo : WebsocketReceiveBase {
    // Sets only the message type; the envelope's error, debug and maintenance parts keep their
    // defaults.
    RecieveContentsInfo() : WebsocketReceiveBase(Enum::MessageType::CONTENTS_INFO) {}

    Contents contents;
};
BOOST_DESCRIBE_STRUCT(RecieveContentsInfo, (WebsocketReceiveBase), (contents))

} // namespace Jovanta::Server::DataType

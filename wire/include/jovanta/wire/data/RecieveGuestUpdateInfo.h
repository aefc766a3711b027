/*
 * Wraps a GuestUpdateInfo in the notification envelope.
 */
#pragma once

#include "jovanta/wire/data/GuestUpdateInfo.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// A party's guests have changed.
struct RecieveGuestUpdateInfo : WebsocketReceiveBase {
    // The enumerator is GUEST_UPDATE_FLAG, not a match for the struct's name, so search for both
    // when tracing this message.
    RecieveGuestUpdateInfo() : WebsocketReceiveBase(Enum::MessageType::GUEST_UPDATE_FLAG) {}

    GuestUpdateInfo guestUpdateInfo;
};
BOOST_DESCRIBE_STRUCT(RecieveGuestUpdateInfo, (WebsocketReceiveBase), (guestUpdateInfo))

} // namespace Jovanta::Server::DataType

/*
 * Ties a guest to a party and a controller and adds a picture, sent under action code 15000001.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Registers a guest on a controller.
struct RegistGuestRequest : WebsocketRequestBase {
    RegistGuestRequest() : WebsocketRequestBase(Enum::ActionType::REGIST_GUEST) {}

    // The three ids start at 0, and nothing here checks that they have been filled in.
    int partyId = 0;
    int controllerId = 0;
    int guestId = 0;
    std::string picture;
};
BOOST_DESCRIBE_STRUCT(RegistGuestRequest, (WebsocketRequestBase),
                      (partyId, controllerId, guestId, picture))

} // namespace Jovanta::Server::DataType

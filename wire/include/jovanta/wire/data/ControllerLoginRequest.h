/*
 * Names the controller and the party it logs in to; the constructor fixes the action as
 * CONTROLLER_LOGIN, and both numbers start at 0.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Logs a controller in.
struct ControllerLoginRequest : WebsocketRequestBase {
    ControllerLoginRequest() : WebsocketRequestBase(Enum::ActionType::CONTROLLER_LOGIN) {}

    int controllerId = 0;
    int partyId = 0;
};
BOOST_DESCRIBE_STRUCT(ControllerLoginRequest, (WebsocketRequestBase), (controllerId, partyId))

} // namespace Jovanta::Server::DataType

/*
 * Pairs a controller number with the CONTROLLER_CALL action, which the constructor hands to the
 * request base, so callers need not choose the action.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Calls a controller.
struct CallControllerRequest : WebsocketRequestBase {
    CallControllerRequest() : WebsocketRequestBase(Enum::ActionType::CONTROLLER_CALL) {}

    int controllerId = 0;
};
BOOST_DESCRIBE_STRUCT(CallControllerRequest, (WebsocketRequestBase), (controllerId))

} // namespace Jovanta::Server::DataType

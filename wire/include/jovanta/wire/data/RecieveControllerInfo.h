/*
 * Delivers a list of controllers in one notification of type CONTROLLER_INFO.
 */
#pragma once

#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// State of the store's controllers.
struct RecieveControllerInfo : WebsocketReceiveBase {
    RecieveControllerInfo() : WebsocketReceiveBase(Enum::MessageType::CONTROLLER_INFO) {}

    // A plain vector, so unlike the parties in RecievePartyInfo it has no separate state for a
    // null list.
    std::vector<Controller> controllers;
};
BOOST_DESCRIBE_STRUCT(RecieveControllerInfo, (WebsocketReceiveBase), (controllers))

} // namespace Jovanta::Server::DataType

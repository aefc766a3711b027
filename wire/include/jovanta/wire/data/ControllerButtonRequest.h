/*
 * Carries one button press together with the controller, party and device it came from, under the
 * CONTROLLER_BUTTON action set by the constructor.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/Button.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// A button pressed on a controller.
struct ControllerButtonRequest : WebsocketRequestBase {
    ControllerButtonRequest() : WebsocketRequestBase(Enum::ActionType::CONTROLLER_BUTTON) {}

    int controllerId = 0;
    int partyId = 0;
    // Starts at the enum's zero value, so set it before the request is used.
    Enum::Button button{};
    std::string deviceUniqueId;
};
BOOST_DESCRIBE_STRUCT(ControllerButtonRequest, (WebsocketRequestBase),
                      (controllerId, partyId, button, deviceUniqueId))

} // namespace Jovanta::Server::DataType

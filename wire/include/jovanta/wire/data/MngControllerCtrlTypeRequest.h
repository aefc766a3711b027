/*
 * Carries a party id and a button mode under action code 14000002, on top of the common request
 * envelope.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/ControllerCtrlType.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Switches the guests' buttons.
struct MngControllerCtrlTypeRequest : WebsocketRequestBase {
    MngControllerCtrlTypeRequest()
        : WebsocketRequestBase(Enum::ActionType::MNG_CONTROLLER_CTRL_TYPE) {}

    int partyId = 0;
    // Starts at 0, while the listed codes run from 1 to 3, so it has to be set before sending.
    Enum::ControllerCtrlType type{};
};
BOOST_DESCRIBE_STRUCT(MngControllerCtrlTypeRequest, (WebsocketRequestBase), (partyId, type))

} // namespace Jovanta::Server::DataType

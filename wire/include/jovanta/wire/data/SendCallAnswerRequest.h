/*
 * Identifies the answering controller by number and device id, with no party id of its own.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// A controller answers a call.
struct SendCallAnswerRequest : WebsocketRequestBase {
    // The action is CONTROLLER_ANSWER, code 11001001, which falls in the controllers' own 11
    // range.
    SendCallAnswerRequest() : WebsocketRequestBase(Enum::ActionType::CONTROLLER_ANSWER) {}

    int controllerId = 0;
    std::string deviceUniqueId;
};
BOOST_DESCRIBE_STRUCT(SendCallAnswerRequest, (WebsocketRequestBase), (controllerId, deviceUniqueId))

} // namespace Jovanta::Server::DataType

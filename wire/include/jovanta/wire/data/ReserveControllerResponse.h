/*
 * Reports the outcome of a reservation, the join status and a message, without the websocket
 * envelope.
 */
#pragma once

#include "jovanta/wire/enum/ApiResult.h"
#include "jovanta/wire/enum/JoinPartyStatus.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Answer of the controller reservation call.
struct ReserveControllerResponse {
    // Zero is SUCCESS, so a default-made response already reads as a success.
    Enum::ApiResult result{};
    Enum::JoinPartyStatus status{};
    std::string message;
};
BOOST_DESCRIBE_STRUCT(ReserveControllerResponse, (), (result, status, message))

} // namespace Jovanta::Server::DataType

/*
 * Returns one full Controller record, whose button field holds the press, together with the call's
 * result code and a message.
 */
#pragma once

#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/enum/ApiResult.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Answer of the leader-button call.
struct GetLeaderButtonResponse {
    Enum::ApiResult result{};
    Controller controller;
    std::string message;
};
BOOST_DESCRIBE_STRUCT(GetLeaderButtonResponse, (), (result, controller, message))

} // namespace Jovanta::Server::DataType

/*
 * Bundles the call's result code, controller list and message; an empty list is also the default,
 * so it does not by itself show failure.
 */
#pragma once

#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/enum/ApiResult.h"

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

namespace Jovanta::Server::DataType {

/// Answer of the controller-list call.
struct GetControllersResponse {
    Enum::ApiResult result{};
    std::vector<Controller> controllers;
    std::string message;
};
BOOST_DESCRIBE_STRUCT(GetControllersResponse, (), (result, controllers, message))

} // namespace Jovanta::Server::DataType

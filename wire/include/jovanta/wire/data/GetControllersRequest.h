#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Body of the controller-list call.
struct GetControllersRequest {
    std::string storeCode;
};
BOOST_DESCRIBE_STRUCT(GetControllersRequest, (), (storeCode))

} // namespace Jovanta::Server::DataType

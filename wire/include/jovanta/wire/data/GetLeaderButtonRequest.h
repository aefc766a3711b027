#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Body of the leader-button call.
struct GetLeaderButtonRequest {
    std::string storeCode;
    int controllerId = 0;
};
BOOST_DESCRIBE_STRUCT(GetLeaderButtonRequest, (), (storeCode, controllerId))

} // namespace Jovanta::Server::DataType

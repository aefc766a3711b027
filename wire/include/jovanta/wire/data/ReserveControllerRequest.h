#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Body of the controller reservation call.
struct ReserveControllerRequest {
    std::string deviceUniqueId;
    std::string passCode;
};
BOOST_DESCRIBE_STRUCT(ReserveControllerRequest, (), (deviceUniqueId, passCode))

} // namespace Jovanta::Server::DataType

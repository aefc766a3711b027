#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Body of the joined-party call.
struct GetJoinedPartyInfoRequest {
    std::string deviceUniqueId;
    std::string passCode;
};
BOOST_DESCRIBE_STRUCT(GetJoinedPartyInfoRequest, (), (deviceUniqueId, passCode))

} // namespace Jovanta::Server::DataType

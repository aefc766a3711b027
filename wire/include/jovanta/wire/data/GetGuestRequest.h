#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Body of the guest call.
struct GetGuestRequest {
    std::string storeCode;
    std::string password;
    int partyId = 0;
    int guestId = 0;
};
BOOST_DESCRIBE_STRUCT(GetGuestRequest, (), (storeCode, password, partyId, guestId))

} // namespace Jovanta::Server::DataType

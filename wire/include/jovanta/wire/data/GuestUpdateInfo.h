#pragma once

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Tells that a party's guest data have changed.
struct GuestUpdateInfo {
    int partyId = 0;
    bool isUpdate = false;
};
BOOST_DESCRIBE_STRUCT(GuestUpdateInfo, (), (partyId, isUpdate))

} // namespace Jovanta::Server::DataType

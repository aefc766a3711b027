/*
 * Describes a guest controller by its number, its device, the party and guest it is tied to, and
 * its latest button and call state.
 */
#pragma once

#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/CallStatus.h"
#include "jovanta/wire/enum/ConnectionStatus.h"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

namespace Jovanta::Server::DataType {

/// State of one guest controller; `userLastUpdateTime` is in Unix seconds.
struct Controller {
    int controllerId = 0;
    std::string deviceUniqueId;
    // Connection and call state are separate enums, so a change to one leaves the other as it was;
    // both start at zero.
    Enum::ConnectionStatus conn{};
    std::int64_t lastUpdateTime = 0;
    std::int64_t userLastUpdateTime = 0;
    Enum::Button button{};
    int partyId = 0;
    int guestId = 0;
    Enum::CallStatus callStatus{};
    std::string version;
};
BOOST_DESCRIBE_STRUCT(Controller, (),
                      (controllerId, deviceUniqueId, conn, lastUpdateTime, userLastUpdateTime,
                       button, partyId, guestId, callStatus, version))

} // namespace Jovanta::Server::DataType

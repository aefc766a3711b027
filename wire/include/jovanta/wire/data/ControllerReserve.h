#pragma once

#include "jovanta/wire/enum/JoinPartyStatus.h"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

namespace Jovanta::Server::DataType {

/// A phone's reservation of a controller number, kept as received.
struct ControllerReserve {
    std::string deviceUniqueId;
    std::int64_t reservedDateTime = 0;
    Enum::JoinPartyStatus status{};
    int controllerId = 0;
};
BOOST_DESCRIBE_STRUCT(ControllerReserve, (),
                      (deviceUniqueId, reservedDateTime, status, controllerId))

} // namespace Jovanta::Server::DataType

#pragma once

#include "jovanta/wire/enum/ControllerCtrlType.h"

#include <boost/describe/class.hpp>
#include <cstdint>

namespace Jovanta::Server::DataType {

/// Button control state, kept as received.
struct Control {
    Enum::ControllerCtrlType controllerCtrlType{};
    std::int64_t lastUpdateTime = 0;
};
BOOST_DESCRIBE_STRUCT(Control, (), (controllerCtrlType, lastUpdateTime))

} // namespace Jovanta::Server::DataType

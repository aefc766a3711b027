#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// A request whose payload is one text.
struct ValueRequest : WebsocketRequestBase {
    ValueRequest() : WebsocketRequestBase(Enum::ActionType::BLANK) {}

    std::string value;
};
BOOST_DESCRIBE_STRUCT(ValueRequest, (WebsocketRequestBase), (value))

} // namespace Jovanta::Server::DataType

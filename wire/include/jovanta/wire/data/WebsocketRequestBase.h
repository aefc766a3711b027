#pragma once

#include "jovanta/wire/enum/ActionType.h"
#include "jovanta/wire/enum/AppType.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Envelope of every request. Created fresh for one send: version, platform and a new rid.
struct WebsocketRequestBase {
    WebsocketRequestBase() : WebsocketRequestBase(Enum::ActionType::BLANK) {}
    explicit WebsocketRequestBase(Enum::ActionType action);

    Enum::ActionType act = Enum::ActionType::BLANK;
    std::string storeCode;
    std::string ver;
    std::string o;
    Enum::AppType appType{};
    std::string rid;
};
BOOST_DESCRIBE_STRUCT(WebsocketRequestBase, (), (act, storeCode, ver, o, appType, rid))

} // namespace Jovanta::Server::DataType

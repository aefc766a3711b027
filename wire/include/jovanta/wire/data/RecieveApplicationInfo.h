#pragma once

#include "jovanta/wire/data/ApplicationInfo.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

namespace Jovanta::Server::DataType {

/// Which applications of the store are connected. The list of registration applications is
/// `register` on the wire; the member carries a trailing underscore because `register` is a C++
/// keyword.
struct RecieveApplicationInfo : WebsocketReceiveBase {
    RecieveApplicationInfo() : WebsocketReceiveBase(Enum::MessageType::APPLICATION_INFO) {}

    ApplicationInfo manager;
    ApplicationInfo moderator;
    std::vector<ApplicationInfo> register_;
    ApplicationInfo screen;
    std::string serverVersion;
};
BOOST_DESCRIBE_STRUCT(RecieveApplicationInfo, (WebsocketReceiveBase),
                      (manager, moderator, register_, screen, serverVersion))

} // namespace Jovanta::Server::DataType

#pragma once

#include "jovanta/wire/data/WebsocketReceiveBase.h"
#include "jovanta/wire/enum/ApiResult.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// The server's answer to one request; `requestId` is that request's rid.
struct RecieveActiveApiResponse : WebsocketReceiveBase {
    RecieveActiveApiResponse() : WebsocketReceiveBase(Enum::MessageType::ACTIVE_API_RESPONSE) {}

    std::string requestId;
    Enum::ApiResult result{};
    std::string message;
};
BOOST_DESCRIBE_STRUCT(RecieveActiveApiResponse, (WebsocketReceiveBase),
                      (requestId, result, message))

} // namespace Jovanta::Server::DataType

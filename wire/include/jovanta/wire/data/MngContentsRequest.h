#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Moves the running content: `progress` is the code to go to, −1 for "not given".
struct MngContentsRequest : WebsocketRequestBase {
    MngContentsRequest() : WebsocketRequestBase(Enum::ActionType::MNG_CONTENTS) {}

    int partyId = 0;
    Enum::ContentsType type{};
    Enum::ContentsOperationType operation{};
    int progress = 0;
    int guestId = 0;
    int rewardNo = 0;
};
BOOST_DESCRIBE_STRUCT(MngContentsRequest, (WebsocketRequestBase),
                      (partyId, type, operation, progress, guestId, rewardNo))

} // namespace Jovanta::Server::DataType

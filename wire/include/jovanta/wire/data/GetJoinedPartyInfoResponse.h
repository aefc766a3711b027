/*
 * Tells a device which store, party and controller it belongs to.
 */
#pragma once

#include "jovanta/wire/enum/ApiResult.h"
#include "jovanta/wire/enum/JoinPartyStatus.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Answer of the joined-party call.
struct GetJoinedPartyInfoResponse {
    // The outcome of the call and the join status are separate enums; one cannot be read from the
    // other.
    Enum::ApiResult result{};
    Enum::JoinPartyStatus status{};
    std::string storeCode;
    int partyId = 0;
    int controllerId = 0;
    std::string message;
};
BOOST_DESCRIBE_STRUCT(GetJoinedPartyInfoResponse, (),
                      (result, status, storeCode, partyId, controllerId, message))

} // namespace Jovanta::Server::DataType

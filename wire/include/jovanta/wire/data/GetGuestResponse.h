/*
 * The guest is held by value, so it exists even when nothing has filled it, with guestId 0 then.
 */
#pragma once

#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/enum/ApiResult.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Answer of the guest call.
struct GetGuestResponse {
    Enum::ApiResult result{};
    Guest guest;
    std::string message;
};
BOOST_DESCRIBE_STRUCT(GetGuestResponse, (), (result, guest, message))

} // namespace Jovanta::Server::DataType

/*
 * Wraps a whole Guest record for the EDIT_GUEST action; the party number travels beside it because
 * Guest itself has no party field.
 */
#pragma once

#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Adds or updates a guest.
struct EditGuestRequest : WebsocketRequestBase {
    EditGuestRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_GUEST) {}

    int partyId = 0;
    Guest guest;
};
BOOST_DESCRIBE_STRUCT(EditGuestRequest, (WebsocketRequestBase), (partyId, guest))

} // namespace Jovanta::Server::DataType

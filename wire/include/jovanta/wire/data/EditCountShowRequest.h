/*
 * Carries the new on or off value for one party; the field is isTotalDisplay here but totalDisplay
 * in CountShow, so the described names differ.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Switches the count show's running total.
struct EditCountShowRequest : WebsocketRequestBase {
    EditCountShowRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_COUNT_SHOW) {}

    int partyId = 0;
    bool isTotalDisplay = false;
};
BOOST_DESCRIBE_STRUCT(EditCountShowRequest, (WebsocketRequestBase), (partyId, isTotalDisplay))

} // namespace Jovanta::Server::DataType

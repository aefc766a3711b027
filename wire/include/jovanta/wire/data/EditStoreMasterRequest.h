/*
 * Holds a complete Store by value for the EDIT_STORE_MASTER action, with no separate store code or
 * party number beside it.
 */
#pragma once

#include "jovanta/wire/data/Store.h"
#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Updates the store master.
struct EditStoreMasterRequest : WebsocketRequestBase {
    EditStoreMasterRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_STORE_MASTER) {}

    Store store;
};
BOOST_DESCRIBE_STRUCT(EditStoreMasterRequest, (WebsocketRequestBase), (store))

} // namespace Jovanta::Server::DataType

/*
 * Delivers a list of stores in one notification of type STORE_MASTER.
 */
#pragma once

#include "jovanta/wire/data/Store.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Store master data.
struct RecieveStoreMaster : WebsocketReceiveBase {
    RecieveStoreMaster() : WebsocketReceiveBase(Enum::MessageType::STORE_MASTER) {}

    // Can hold several stores, so a reader has to pick the wanted one by its id or storeCode.
    std::vector<Store> stores;
};
BOOST_DESCRIBE_STRUCT(RecieveStoreMaster, (WebsocketReceiveBase), (stores))

} // namespace Jovanta::Server::DataType

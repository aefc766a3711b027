/*
 * Describes one store by id, code and name, with its two passwords and multicast address.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Store master data.
struct Store {
    int id = 0;
    // Requests name their store by this text in the envelope, not by the numeric id.
    std::string storeCode;
    std::string name;
    std::string password;
    std::string controllerPassword;
    std::string multicastAddress;
};
BOOST_DESCRIBE_STRUCT(Store, (),
                      (id, storeCode, name, password, controllerPassword, multicastAddress))

} // namespace Jovanta::Server::DataType

#pragma once

#include "jovanta/platform/NetworkInterfaceStatus.h"
#include "jovanta/platform/NetworkInterfaceType.h"

#include <string>
#include <vector>

namespace Jovanta::Platform {

/// One network interface as the device reports it.
struct NetworkInterfaceInfo {
    std::string name;
    NetworkInterfaceType type = NetworkInterfaceType::Other;
    NetworkInterfaceStatus status = NetworkInterfaceStatus::Down;
    /// IPv4 gateway addresses routed through this interface, dotted decimal.
    std::vector<std::string> gateways;
    /// IPv4 unicast addresses of this interface, dotted decimal, in the order the system lists
    /// them.
    std::vector<std::string> ipv4Addresses;
};

} // namespace Jovanta::Platform

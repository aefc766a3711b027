#pragma once

#include <functional>
#include <string>

namespace Jovanta::Utility::Server {

/// The device facts a connection address needs. The platform layer provides them (the model
/// wires its device facts in); tests and the command-line client pass fixed values.
/// Both are called on the thread that opens the connection. An unset function yields "".
struct DeviceInfo {
    /// The platform's stable unique identifier of this device (`d` of the address).
    std::function<std::string()> deviceUniqueId;
    /// The first qualifying IPv4 address of an interface of the given platform type, or "".
    std::function<std::string(int interfaceType)> localIPv4;

    /// Device facts that never change.
    static DeviceInfo Fixed(std::string uniqueId, std::string ipv4) {
        return DeviceInfo{[uniqueId] { return uniqueId; },
                          [ipv4](int) {
                              return ipv4;
                          }};
    }
};

} // namespace Jovanta::Utility::Server

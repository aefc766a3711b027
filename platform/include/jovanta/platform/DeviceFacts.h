#pragma once

#include "jovanta/platform/DeviceOrientation.h"
#include "jovanta/platform/NetworkInterfaceInfo.h"
#include "jovanta/platform/NetworkInterfaceType.h"

#include <optional>
#include <QDateTime>
#include <string>
#include <vector>

namespace Jovanta::Platform {

/// What the application asks about the device it runs on. Tests derive fakes from it.
/// Implementations are safe to call from any thread, except Orientation (user-interface thread).
class DeviceFacts {
public:
    virtual ~DeviceFacts() = default;

    /// A stable identifier of this device (the same text every time, also across restarts).
    virtual std::string DeviceUniqueId() const = 0;
    /// The name of the operating platform ("Android" on the tablet).
    virtual std::string PlatformName() const = 0;
    virtual DeviceOrientation Orientation() const = 0;
    /// Battery charge from 0 to 1; absent when the device has no battery (a desktop).
    virtual std::optional<float> BatteryLevel() const = 0;
    /// The local wall-clock time.
    virtual QDateTime LocalTime() const = 0;
    virtual std::vector<NetworkInterfaceInfo> NetworkInterfaces() const = 0;

    /// The first IPv4 address of the first interface of `type` that is up and has at least one
    /// gateway and one IPv4 address; "" when no interface qualifies.
    std::string LocalIPv4(NetworkInterfaceType type) const;
};

} // namespace Jovanta::Platform

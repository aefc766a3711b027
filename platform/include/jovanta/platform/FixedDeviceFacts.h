#pragma once

#include "jovanta/platform/DeviceFacts.h"

#include <optional>
#include <string>

namespace Jovanta::Platform {

/// A device that never changes: the given id on a tablet held upright, with no network
/// interface. For what runs a model with no device of its own (the stand-in's script reader,
/// tests and benchmarks).
class FixedDeviceFacts final : public DeviceFacts {
public:
    explicit FixedDeviceFacts(std::string uniqueId, std::string platformName = "Android",
                              std::optional<float> batteryLevel = std::nullopt);

    std::string DeviceUniqueId() const override;
    std::string PlatformName() const override;
    DeviceOrientation Orientation() const override;
    std::optional<float> BatteryLevel() const override;
    QDateTime LocalTime() const override;
    std::vector<NetworkInterfaceInfo> NetworkInterfaces() const override;

private:
    std::string m_uniqueId;
    std::string m_platformName;
    std::optional<float> m_batteryLevel;
};

} // namespace Jovanta::Platform

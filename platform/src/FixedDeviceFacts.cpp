/*
 * Answers questions about the device from values handed over at construction, with a constant
 * orientation and no network interfaces.
 */
#include "jovanta/platform/FixedDeviceFacts.h"

#include <utility>

namespace Jovanta::Platform {

FixedDeviceFacts::FixedDeviceFacts(std::string uniqueId, std::string platformName,
                                   std::optional<float> batteryLevel)
    : m_uniqueId(std::move(uniqueId)), m_platformName(std::move(platformName)),
      m_batteryLevel(batteryLevel) {}

std::string FixedDeviceFacts::DeviceUniqueId() const {
    return m_uniqueId;
}

std::string FixedDeviceFacts::PlatformName() const {
    return m_platformName;
}

DeviceOrientation FixedDeviceFacts::Orientation() const {
    return DeviceOrientation::Portrait;
}

std::optional<float> FixedDeviceFacts::BatteryLevel() const {
    return m_batteryLevel;
}

QDateTime FixedDeviceFacts::LocalTime() const {
    // Read from the system clock on each call, so unlike the other answers it changes between
    // calls.
    return QDateTime::currentDateTime();
}

std::vector<NetworkInterfaceInfo> FixedDeviceFacts::NetworkInterfaces() const {
    // Over an empty list DeviceFacts::LocalIPv4 finds no candidate and returns an empty string.
    return {};
}

} // namespace Jovanta::Platform

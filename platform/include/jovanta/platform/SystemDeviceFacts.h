#pragma once

#include "jovanta/platform/DeviceFacts.h"

#include <chrono>
#include <QElapsedTimer>
#include <QString>

namespace Jovanta::Platform {

class PreferenceStore;

/// The device facts of the machine the process runs on.
///
/// The unique id is generated once (a random UUID) and kept in the preference store, so it stays
/// the same across restarts without exposing a hardware or system identifier. Gateways come from
/// the kernel's IPv4 routing table, the battery from the power-supply class of sysfs; both places
/// can be pointed elsewhere (tests feed fixture files).
class SystemDeviceFacts final : public DeviceFacts {
public:
    struct Sources {
        QString routeTable = QStringLiteral("/proc/net/route");
        QString powerSupplyDir = QStringLiteral("/sys/class/power_supply");
        /// How long a battery reading is reused: the status bar asks on every frame, and a
        /// charge moves by a percent in minutes.
        std::chrono::milliseconds batteryRefresh{10000};
    };

    /// The preference key under which the generated device id is kept.
    static constexpr const char* kDeviceIdKey = "device_unique_id";

    explicit SystemDeviceFacts(PreferenceStore& preferences);
    SystemDeviceFacts(PreferenceStore& preferences, Sources sources);

    std::string DeviceUniqueId() const override;
    std::string PlatformName() const override;
    DeviceOrientation Orientation() const override;
    std::optional<float> BatteryLevel() const override;
    QDateTime LocalTime() const override;
    std::vector<NetworkInterfaceInfo> NetworkInterfaces() const override;

private:
    std::optional<float> ReadBatteryLevel() const;

    Sources m_sources;
    std::string m_deviceId;
    mutable std::optional<float> m_batteryLevel;
    // The local offset from UTC, taken once a minute: asking the system for it looks at the
    // zone files each time, and the status bar asks on every frame.
    mutable qint64 m_offsetMinute = -1;
    mutable int m_offsetSeconds = 0;
    mutable QElapsedTimer m_batteryReadAge;
};

} // namespace Jovanta::Platform

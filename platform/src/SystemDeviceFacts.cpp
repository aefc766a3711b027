/*
 * Answers questions about the machine from Qt and from kernel text files whose locations come in
 * through Sources. The device id is settled once in the constructor, through the preference store.
 * Battery level and UTC offset are cached in members that the const getters update without taking
 * a lock, while orientation and network interfaces are looked up afresh on each call. What cannot
 * be read shows up as an empty, unknown or missing value, not as an error.
 */
#include "jovanta/platform/SystemDeviceFacts.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/platform/PreferenceStore.h"
#include "jovanta/wire/AppIdentity.h"
#include "jovanta/wire/Uuid.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QScreen>

namespace Jovanta::Platform {

namespace {

// A file that cannot be opened reads as empty text, so callers need no separate case for a missing
// one. The trim removes the newline that ends such kernel files.
QString ReadTrimmed(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The kernel prints each address as the host-order integer of the network-order bytes, so the
// integer's bytes in memory are the address's bytes in order.
std::string DottedFromRouteHex(const QString& hex) {
    bool ok = false;
    const std::uint32_t value = hex.toUInt(&ok, 16);
    if (!ok) {
        return {};
    }
    // On a little-endian machine "0101A8C0" becomes the integer 0x0101A8C0, which lies in memory
    // as C0 A8 01 01 and gives 192.168.1.1. Shifting the bytes out of the integer instead would
    // tie the result to one byte order.
    unsigned char bytes[4];
    std::memcpy(bytes, &value, sizeof bytes);
    return std::to_string(bytes[0]) + '.' + std::to_string(bytes[1]) + '.' +
           std::to_string(bytes[2]) + '.' + std::to_string(bytes[3]);
}

// Gateways per interface name from the IPv4 routing table (routes that are up and go through a
// gateway).
std::map<QString, std::vector<std::string>> ReadGateways(const QString& routeTable) {
    constexpr unsigned kRouteUp = 0x1;
    constexpr unsigned kRouteGateway = 0x2;
    std::map<QString, std::vector<std::string>> gateways;
    QFile file(routeTable);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return gateways;
    }
    file.readLine(); // column titles
    while (!file.atEnd()) {
        // Columns are separated by tabs and padding; skipping empty parts keeps the field numbers
        // fixed: 0 is the interface, 2 the gateway and 3 the flags.
        const QStringList fields =
            QString::fromUtf8(file.readLine())
                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.size() < 4) {
            continue;
        }
        bool flagsOk = false;
        const unsigned flags = fields[3].toUInt(&flagsOk, 16);
        // Both bits are needed: "0003" passes, while "0001" is a route that is up but leads
        // straight to its network, without a gateway.
        if (!flagsOk || (flags & kRouteUp) == 0 || (flags & kRouteGateway) == 0) {
            continue;
        }
        const std::string gateway = DottedFromRouteHex(fields[2]);
        if (gateway.empty() || gateway == "0.0.0.0") {
            continue;
        }
        // The entry is created only after all checks, so no interface gets an empty list. Several
        // routes may share a gateway, which is listed once, in the order of the table.
        auto& list = gateways[fields[0]];
        if (std::find(list.begin(), list.end(), gateway) == list.end()) {
            list.push_back(gateway);
        }
    }
    return gateways;
}

NetworkInterfaceType TypeOf(QNetworkInterface::InterfaceType type) {
    switch (type) {
    case QNetworkInterface::Ethernet:
        return NetworkInterfaceType::Ethernet;
    case QNetworkInterface::Wifi:
        return NetworkInterfaceType::Wifi;
    case QNetworkInterface::Loopback:
        return NetworkInterfaceType::Loopback;
    case QNetworkInterface::Ppp:
        return NetworkInterfaceType::Ppp;
    case QNetworkInterface::Virtual:
        return NetworkInterfaceType::Virtual;
    default:
        return NetworkInterfaceType::Other;
    }
}

} // namespace

SystemDeviceFacts::SystemDeviceFacts(PreferenceStore& preferences)
    : SystemDeviceFacts(preferences, Sources{}) {}

SystemDeviceFacts::SystemDeviceFacts(PreferenceStore& preferences, Sources sources)
    : m_sources(std::move(sources)), m_deviceId(preferences.GetString(kDeviceIdKey)) {
    // An empty string stands for no stored id. The new one is written back at once, so that the
    // next start reads the same id instead of making another.
    if (m_deviceId.empty()) {
        m_deviceId = Server::NewUuid();
        preferences.SetString(kDeviceIdKey, m_deviceId);
    }
}

std::string SystemDeviceFacts::DeviceUniqueId() const {
    return m_deviceId;
}

std::string SystemDeviceFacts::PlatformName() const {
    return std::string(Server::AppIdentity::PlatformName());
}

DeviceOrientation SystemDeviceFacts::Orientation() const {
    // Screens exist only under a QGuiApplication. The cast also gives null when there is no
    // application object at all, so this one test covers both cases.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return DeviceOrientation::Unknown;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return DeviceOrientation::Unknown;
    }
    switch (screen->orientation()) {
    case Qt::PortraitOrientation:
        return DeviceOrientation::Portrait;
    case Qt::InvertedPortraitOrientation:
        return DeviceOrientation::PortraitUpsideDown;
    case Qt::LandscapeOrientation:
        return DeviceOrientation::LandscapeLeft;
    case Qt::InvertedLandscapeOrientation:
        return DeviceOrientation::LandscapeRight;
    default:
        return DeviceOrientation::Unknown;
    }
}

std::optional<float> SystemDeviceFacts::BatteryLevel() const {
    // The timer is invalid until the first read, which forces that read. Afterwards the cached
    // level is returned until batteryRefresh has passed, and a result of "no battery" is cached in
    // the same way.
    if (!m_batteryReadAge.isValid() ||
        m_batteryReadAge.elapsed() >= m_sources.batteryRefresh.count()) {
        m_batteryLevel = ReadBatteryLevel();
        m_batteryReadAge.start();
    }
    return m_batteryLevel;
}

std::optional<float> SystemDeviceFacts::ReadBatteryLevel() const {
    const QDir dir(m_sources.powerSupplyDir);
    // Sorted by name, so with several batteries the same one is chosen each time: the first that
    // is present and has a readable capacity. A missing folder gives an empty list and so no
    // level.
    for (const QString& supply : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString base = dir.filePath(supply) + QLatin1Char('/');
        // Only an explicit "0" rules a battery out; a supply without a "present" file reads as
        // empty and is kept.
        if (ReadTrimmed(base + QStringLiteral("type")) != QStringLiteral("Battery") ||
            ReadTrimmed(base + QStringLiteral("present")) == QStringLiteral("0")) {
            continue;
        }
        bool ok = false;
        const int percent = ReadTrimmed(base + QStringLiteral("capacity")).toInt(&ok);
        if (ok) {
            // A capacity of 87 gives 0.87, and a reading of 104 is held at 1.0.
            return std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
        }
    }
    return std::nullopt;
}

QDateTime SystemDeviceFacts::LocalTime() const {
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const qint64 minute = utc.toSecsSinceEpoch() / 60;
    // The zone lookup is repeated only when the minute changes: second 119 belongs to minute 1 and
    // second 120 to minute 2. Calls within one minute reuse the offset, so a clock change shows
    // from the next minute on.
    if (minute != m_offsetMinute) {
        m_offsetSeconds = utc.toLocalTime().offsetFromUtc();
        m_offsetMinute = minute;
    }
    // Shifts only the presentation; the instant stays that of the UTC time taken above.
    return utc.toOffsetFromUtc(m_offsetSeconds);
}

std::vector<NetworkInterfaceInfo> SystemDeviceFacts::NetworkInterfaces() const {
    // Read once for the whole call and then matched to the interfaces by name.
    auto gateways = ReadGateways(m_sources.routeTable);
    std::vector<NetworkInterfaceInfo> result;
    for (const QNetworkInterface& system : QNetworkInterface::allInterfaces()) {
        NetworkInterfaceInfo info;
        info.name = ToStdString(system.name());
        info.type = TypeOf(system.type());
        const auto flags = system.flags();
        // Up means enabled and running: an interface that is switched on but has no working link
        // counts as Down.
        info.status =
            flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
                ? NetworkInterfaceStatus::Up
                : NetworkInterfaceStatus::Down;
        if (const auto found = gateways.find(system.name()); found != gateways.end()) {
            // Moving is fine because the map is local to this call and each name is looked up for
            // its own interface.
            info.gateways = std::move(found->second);
        }
        for (const QNetworkAddressEntry& entry : system.addressEntries()) {
            // IPv6 addresses are left out, so an interface that has no others is still listed,
            // with an empty address list.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                info.ipv4Addresses.push_back(ToStdString(entry.ip().toString()));
            }
        }
        result.push_back(std::move(info));
    }
    return result;
}

} // namespace Jovanta::Platform

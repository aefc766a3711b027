/*
 * Checks how facts about the device are worked out: the local IPv4 address, the stored device id,
 * battery level, network interfaces, local time, orientation and platform name. The address choice
 * is tested on a fixed table of interfaces, the rest on the system implementation with an
 * in-memory preference store. Battery and routing data come from files written into temporary
 * directories, whose paths are handed in through the options, so results do not depend on the
 * hardware of the test machine.
 */
#include "jovanta/platform/DeviceFacts.h"

#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/platform/SystemDeviceFacts.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace Jovanta::Platform {
namespace {

// Overrides the single facts with constants but leaves LocalIPv4 alone, so the tests run the
// shared selection code over a table of their own.
class FixedInterfaces final : public DeviceFacts {
public:
    explicit FixedInterfaces(std::vector<NetworkInterfaceInfo> interfaces)
        : m_interfaces(std::move(interfaces)) {}
    std::string DeviceUniqueId() const override { return "fixed"; }
    std::string PlatformName() const override { return "Test"; }
    DeviceOrientation Orientation() const override { return DeviceOrientation::Unknown; }
    std::optional<float> BatteryLevel() const override { return std::nullopt; }
    // A default QDateTime is invalid; the address tests never look at it.
    QDateTime LocalTime() const override { return {}; }
    std::vector<NetworkInterfaceInfo> NetworkInterfaces() const override { return m_interfaces; }

private:
    std::vector<NetworkInterfaceInfo> m_interfaces;
};

using Type = NetworkInterfaceType;
constexpr auto kUp = NetworkInterfaceStatus::Up;
constexpr auto kDown = NetworkInterfaceStatus::Down;

// An interface qualifies only if it has the wanted type, is up and has both a gateway and an
// address. The first one in list order wins and gives its first address; if none qualifies the
// answer is an empty string.
TEST(DeviceFacts, InterfaceTable_LocalIPv4_FirstUpInterfaceOfTheTypeWithGatewayAndAddress) {
    struct Case {
        std::string name;
        std::vector<NetworkInterfaceInfo> interfaces;
        Type type;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"None", {}, Type::Ethernet, ""},
        {"Plain",
         {{"eth0", Type::Ethernet, kUp, {"192.168.10.1"}, {"192.168.10.20", "192.168.10.21"}}},
         Type::Ethernet,
         "192.168.10.20"},
        {"DownIsSkipped",
         {{"eth0", Type::Ethernet, kDown, {"10.0.0.1"}, {"10.0.0.5"}},
          {"eth1", Type::Ethernet, kUp, {"10.1.0.1"}, {"10.1.0.5"}}},
         Type::Ethernet,
         "10.1.0.5"},
        {"NoGatewayIsSkipped",
         {{"eth0", Type::Ethernet, kUp, {}, {"169.254.3.4"}},
          {"eth1", Type::Ethernet, kUp, {"10.1.0.1"}, {"10.1.0.5"}}},
         Type::Ethernet,
         "10.1.0.5"},
        {"NoAddressIsSkipped",
         {{"eth0", Type::Ethernet, kUp, {"10.0.0.1"}, {}},
          {"eth1", Type::Ethernet, kUp, {"10.1.0.1"}, {"10.1.0.5"}}},
         Type::Ethernet,
         "10.1.0.5"},
        {"OtherTypesAreSkipped",
         {{"wlan0", Type::Wifi, kUp, {"192.168.0.1"}, {"192.168.0.9"}},
          {"lo", Type::Loopback, kUp, {}, {"127.0.0.1"}}},
         Type::Ethernet,
         ""},
        {"AskingForWifi",
         {{"eth0", Type::Ethernet, kUp, {"10.0.0.1"}, {"10.0.0.5"}},
          {"wlan0", Type::Wifi, kUp, {"192.168.0.1"}, {"192.168.0.9"}}},
         Type::Wifi,
         "192.168.0.9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedInterfaces(c.interfaces).LocalIPv4(c.type), c.expected) << c.name;
    }
}

// The id is created on first use and written to the preferences, which is what makes it survive a
// new instance. Its 36 characters are the length of a UUID written with hyphens and without
// braces.
TEST(SystemDeviceFacts, SamePreferences_DeviceUniqueId_StableAcrossInstancesAndDistinctElsewhere) {
    MemoryPreferenceStore preferences;
    const std::string first = SystemDeviceFacts(preferences).DeviceUniqueId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(preferences.GetString(SystemDeviceFacts::kDeviceIdKey), first);
    EXPECT_EQ(SystemDeviceFacts(preferences).DeviceUniqueId(), first);

    MemoryPreferenceStore otherDevice;
    EXPECT_NE(SystemDeviceFacts(otherDevice).DeviceUniqueId(), first);

    // A stored id comes back unchanged even if it does not look like a generated one; replacing it
    // would make a known device appear as a new one.
    MemoryPreferenceStore kept;
    kept.SetString(SystemDeviceFacts::kDeviceIdKey, "device-from-an-earlier-run");
    EXPECT_EQ(SystemDeviceFacts(kept).DeviceUniqueId(), "device-from-an-earlier-run");
}

// Creates the parent directories first, since QFile does not. The file is closed when the function
// returns, so the content is on disk for the reader. The ASSERT leaves only this helper, not the
// test that called it.
void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The files mimic Linux's power supply directories, one per supply with its type, capacity and
// optional present file. Capacity is a percentage turned into a fraction, so 57 gives 0.57.
TEST(SystemDeviceFacts, PowerSupplyTable_BatteryLevel_FromTheFirstPresentBattery) {
    struct Case {
        std::string name;
        std::map<QString, QByteArray> files;
        std::optional<float> expected;
    };
    // A battery without a present file counts as present, while a present value of 0 passes the
    // search on to the next one. Trailing line ends are accepted, text that is no number gives no
    // level, and 104 is held at 1.0.
    const std::vector<Case> cases = {
        {"Desktop", {{"AC/type", "Mains\n"}, {"AC/online", "1\n"}}, std::nullopt},
        {"Battery",
         {{"AC/type", "Mains\n"}, {"BAT0/type", "Battery\n"}, {"BAT0/capacity", "57\n"}},
         0.57f},
        {"AbsentBatterySkipped",
         {{"BAT0/type", "Battery"},
          {"BAT0/present", "0"},
          {"BAT0/capacity", "0"},
          {"BAT1/type", "Battery"},
          {"BAT1/present", "1"},
          {"BAT1/capacity", "100"}},
         1.0f},
        {"UnreadableCapacity", {{"BAT0/type", "Battery"}, {"BAT0/capacity", "n/a"}}, std::nullopt},
        {"OverfullIsClamped", {{"BAT0/type", "Battery"}, {"BAT0/capacity", "104"}}, 1.0f},
    };
    MemoryPreferenceStore preferences;
    for (const Case& c : cases) {
        // A new directory for each case keeps the supplies of one case from showing up in the
        // next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const auto& [path, content] : c.files) {
            WriteFile(dir.filePath(path), content);
        }
        SystemDeviceFacts facts(preferences, {.powerSupplyDir = dir.path()});
        const auto level = facts.BatteryLevel();
        // Fatal on purpose: past this point both sides have a value or neither has, so the
        // comparison below can dereference both.
        ASSERT_EQ(level.has_value(), c.expected.has_value()) << c.name;
        if (level) {
            EXPECT_FLOAT_EQ(*level, *c.expected) << c.name;
        }
    }
    // A directory that does not exist reads as a machine without a battery.
    SystemDeviceFacts missing(preferences, {.powerSupplyDir = QStringLiteral("/nonexistent")});
    EXPECT_EQ(missing.BatteryLevel(), std::nullopt);
}

// Two readers watch the same files, one with the default refresh time and one with zero. After the
// charge drops from 80 to 79 the first still reports 0.8, the second 0.79.
TEST(SystemDeviceFacts, ChargeChanges_BatteryLevel_ReusedWithinTheRefreshAndReReadAfter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath(QStringLiteral("BAT0/type")), "Battery\n");
    WriteFile(dir.filePath(QStringLiteral("BAT0/capacity")), "80\n");
    MemoryPreferenceStore preferences;
    SystemDeviceFacts cached(preferences, {.powerSupplyDir = dir.path()});
    SystemDeviceFacts fresh(preferences, {.powerSupplyDir = dir.path(),
                                          .batteryRefresh = std::chrono::milliseconds(0)});
    // This first reading fills the cache that the later check relies on. The fallback of -1 turns
    // a missing level into a plain mismatch.
    EXPECT_FLOAT_EQ(cached.BatteryLevel().value_or(-1), 0.8f);
    EXPECT_FLOAT_EQ(fresh.BatteryLevel().value_or(-1), 0.8f);

    WriteFile(dir.filePath(QStringLiteral("BAT0/capacity")), "79\n");
    EXPECT_FLOAT_EQ(cached.BatteryLevel().value_or(-1), 0.8f);
    EXPECT_FLOAT_EQ(fresh.BatteryLevel().value_or(-1), 0.79f);

    // A battery that goes away is noticed at the next reading too.
    QDir(dir.filePath(QStringLiteral("BAT0"))).removeRecursively();
    EXPECT_EQ(fresh.BatteryLevel(), std::nullopt);
}

// The interfaces come from the running machine and only the routing table is a fixture, so its
// lines must use the name of a real loopback interface for the gateways to be matched to it.
TEST(SystemDeviceFacts, RoutingTableFixture_NetworkInterfaces_GatewaysTypesAndAddresses) {
    QString loopbackName;
    for (const QNetworkInterface& system : QNetworkInterface::allInterfaces()) {
        if (system.type() == QNetworkInterface::Loopback &&
            system.flags().testFlag(QNetworkInterface::IsUp)) {
            loopbackName = system.name();
        }
    }
    // Some sandboxes have no such interface, and then there is nothing to attach the routes to.
    if (loopbackName.isEmpty()) {
        GTEST_SKIP() << "this machine reports no loopback interface that is up";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray lo = loopbackName.toUtf8();
    // Columns as the kernel writes them; addresses are the network-order bytes read as a
    // little-endian integer (0101A8C0 is 192.168.1.1).
    WriteFile(
        dir.filePath("route"),
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n" +
            lo + "\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" + lo +
            "\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n" + lo +
            "\t0000000A\tFE00000A\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n" + lo +
            "\t0000000A\t0101A8C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n" + lo +
            "\t0000000B\t0202A8C0\t0002\t0\t0\t0\t000000FF\t0\t0\t0\n" + "garbage line\n" +
            "nosuch0\t00000000\t0102A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
    MemoryPreferenceStore preferences;
    SystemDeviceFacts facts(preferences, {.routeTable = dir.filePath("route")});

    const auto interfaces = facts.NetworkInterfaces();
    const auto found = std::find_if(interfaces.begin(), interfaces.end(), [&](const auto& info) {
        return info.name == lo.toStdString();
    });
    // Must hold before found is dereferenced below.
    ASSERT_NE(found, interfaces.end());
    EXPECT_EQ(found->type, NetworkInterfaceType::Loopback);
    EXPECT_EQ(found->status, NetworkInterfaceStatus::Up);
    EXPECT_EQ(found->gateways, (std::vector<std::string>{"192.168.1.1", "10.0.0.254"}));
    ASSERT_FALSE(found->ipv4Addresses.empty());
    EXPECT_EQ(found->ipv4Addresses.front(), "127.0.0.1");
    // Loopback qualifies here only because the fixture gave it gateways; without one LocalIPv4
    // would pass it over.
    EXPECT_EQ(facts.LocalIPv4(NetworkInterfaceType::Loopback), "127.0.0.1");
}

TEST(SystemDeviceFacts, ZoneOfTheProcess_LocalTime_ShowsTheWallClockOfThatZone) {
    // The value alone cannot tell an unset variable from an empty one, so whether it was set is
    // kept separately for the restore at the end.
    const QByteArray saved = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    MemoryPreferenceStore preferences;
    // POSIX zone strings count hours west of Greenwich as positive, so JST-9 lies nine hours east,
    // an offset of 32400 seconds, and 3:30 lies west, an offset of -12600.
    for (const auto& [zone, offset] : std::vector<std::pair<QByteArray, int>>{
             {"JST-9", 9 * 3600}, {"UTC0", 0}, {"<-0330>3:30", -(3 * 3600 + 1800)}}) {
        qputenv("TZ", zone);
        SystemDeviceFacts facts(preferences);
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        const QDateTime local = facts.LocalTime();
        EXPECT_EQ(local.offsetFromUtc(), offset) << zone.constData();
        // secsTo compares instants whatever the offsets are, so this catches a clock shifted by
        // the zone; two seconds allow for the time between the two readings.
        EXPECT_LE(std::abs(utc.secsTo(local)), 2) << zone.constData();
        EXPECT_EQ(local.toString(QStringLiteral("HH:mm")),
                  utc.addSecs(offset).toString(QStringLiteral("HH:mm")))
            << zone.constData();
    }
    // TZ belongs to the whole process, so later tests would see the last zone without this. The
    // loop uses only EXPECT checks, which do not return early and so cannot skip the restore.
    if (hadZone) {
        qputenv("TZ", saved);
    } else {
        qunsetenv("TZ");
    }
}

// The orientation needs a GUI application to ask, so it is Unknown here. The platform name depends
// on the build, so the test only requires that there is one.
TEST(SystemDeviceFacts, NoGuiApplication_OrientationAndPlatform_UnknownAndTheBuildsPlatform) {
    MemoryPreferenceStore preferences;
    SystemDeviceFacts facts(preferences);
    EXPECT_EQ(facts.Orientation(), DeviceOrientation::Unknown);
    EXPECT_FALSE(facts.PlatformName().empty());
    EXPECT_TRUE(facts.LocalTime().isValid());
}

} // namespace
} // namespace Jovanta::Platform

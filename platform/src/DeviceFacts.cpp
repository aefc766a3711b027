/*
 * Looks up the device's IPv4 address for one interface type in the list that NetworkInterfaces()
 * reports.
 */
#include "jovanta/platform/DeviceFacts.h"

namespace Jovanta::Platform {

std::string DeviceFacts::LocalIPv4(NetworkInterfaceType type) const {
    for (const auto& candidate : NetworkInterfaces()) {
        // The first match in list order wins; an interface without a gateway is skipped even when
        // up.
        if (candidate.type == type && candidate.status == NetworkInterfaceStatus::Up &&
            !candidate.gateways.empty() && !candidate.ipv4Addresses.empty()) {
            return candidate.ipv4Addresses.front();
        }
    }
    return {};
}

} // namespace Jovanta::Platform

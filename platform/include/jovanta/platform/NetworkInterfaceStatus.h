#pragma once

namespace Jovanta::Platform {

/// Whether a network interface can carry traffic now (administratively up and running).
enum class NetworkInterfaceStatus {
    Up,
    Down,
};

} // namespace Jovanta::Platform

#pragma once

namespace Jovanta::Platform {

/// The kind of a network interface, numbered after the IANA interface types, so the numbers
/// can pass through interfaces that take a plain integer (Ethernet is 6).
enum class NetworkInterfaceType : int {
    Other = 1,
    Ethernet = 6,
    Ppp = 23,
    Loopback = 24,
    Virtual = 53,
    Wifi = 71,
};

} // namespace Jovanta::Platform

#pragma once

namespace Jovanta::Platform {

/// How the device is held. The landscape directions name the side the top of the device points
/// to after turning it: LandscapeLeft is turned counter-clockwise, LandscapeRight clockwise.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
};

} // namespace Jovanta::Platform

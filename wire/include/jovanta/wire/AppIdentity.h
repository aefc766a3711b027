#pragma once

#include <string_view>

namespace Jovanta::Server {

/// The one place that names this build: the version name and platform name every request carries.
class AppIdentity {
public:
    static std::string_view VersionName();
    static std::string_view PlatformName();
};

} // namespace Jovanta::Server

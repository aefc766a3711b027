/*
 * Turns two preprocessor macros into the version and platform strings that request envelopes
 * carry.
 */
#include "jovanta/wire/AppIdentity.h"

namespace Jovanta::Server {

std::string_view AppIdentity::VersionName() {
    return JOVANTA_APP_VERSION;
}
std::string_view AppIdentity::PlatformName() {
    return JOVANTA_PLATFORM_NAME;
}

} // namespace Jovanta::Server

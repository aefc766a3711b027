#pragma once

namespace Jovanta::Utility::Server {

/// Whether a staff login asks the server to log out another device that holds the same login.
/// Only the connection address spells it, as "true" or "false".
enum class ForceLogin : bool { No = false, Yes = true };

} // namespace Jovanta::Utility::Server

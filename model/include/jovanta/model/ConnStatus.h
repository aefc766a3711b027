#pragma once

namespace Jovanta::Model {

/// What the server's last application info says about this device's moderator login.
enum class ConnStatus : int {
    /// The server names no moderator device (also before the first application info).
    CLOSED_FROM_SERVER = 0,
    /// The server names another device: another tablet took the login over.
    DUPLICATE_LOGIN = 1,
    /// The server names this device.
    LOGINED = 2,
};

} // namespace Jovanta::Model

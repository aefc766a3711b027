#pragma once

#include <string>

namespace Jovanta::Utility::Server {

/// Something that happened to a role client's connection, for observers such as the
/// command-line client. Texts never carry the password.
struct ConnectionEvent {
    enum class Kind {
        Opened,           ///< the handshake succeeded
        Closed,           ///< the connection ended; `closeCode` is the server's code or ours
        Refused,          ///< a refusal close code set `flag`; no reconnection follows
        ReconnectPlanned, ///< an automatic reconnection starts after the reconnection delay
        ReconnectAttempt, ///< a reconnection attempt starts now; `attempt` counts failures so far
        ReconnectFailed,  ///< the failed-attempt limit was reached; `isReConnectFail` is set
        Error,            ///< the socket reported an error; `text` says what
    };

    Kind kind = Kind::Opened;
    int closeCode = 0;
    int attempt = 0;
    std::string flag;
    std::string text;
};

} // namespace Jovanta::Utility::Server

#pragma once

#include "jovanta/connection/ConnectionSettings.h"
#include "jovanta/connection/DeviceInfo.h"
#include "jovanta/connection/ForceLogin.h"
#include "jovanta/preview/PartyRecords.h"

#include <chrono>
#include <optional>
#include <QString>
#include <string>
#include <variant>

namespace Jovanta::Preview {

/// How to log in to a server as the moderator.
struct ServerLogin {
    Utility::Server::ConnectionSettings settings;
    /// "host:port" to point the connection at; empty: `settings.wsServer` as it stands.
    std::string server;
    std::string storeCode;
    std::string password;
    Utility::Server::ForceLogin forceLogin = Utility::Server::ForceLogin::No;
    Utility::Server::DeviceInfo device = Utility::Server::DeviceInfo::Fixed("jovanta-cli", "");
};

/// Takes one party's records the way the moderator receives them, then logs out. Runs the
/// calling thread's event loop while it waits; the error text says what went wrong.
class RecordFetch {
public:
    using Result = std::variant<PartyRecords, std::string>;

    /// The party `partyId`, or the store's started party (else its first) when none is given.
    static Result FromServer(const ServerLogin& login, std::optional<int> partyId,
                             std::chrono::milliseconds limit = std::chrono::seconds(15));
    /// The same from a fixture file, through a stand-in server of its own on a free loopback port.
    static Result FromFixture(const QString& path, std::optional<int> partyId,
                              std::chrono::milliseconds limit = std::chrono::seconds(15));
};

} // namespace Jovanta::Preview

#pragma once

#include "jovanta/connection/ConnectionSettings.h"

#include <QCommandLineParser>
#include <QString>
#include <string>
#include <variant>

namespace Jovanta::Cli {

/// Where a role or the script command connects and with what password: --server or the base
/// addresses, the extra certificate authorities and the password from the environment or a file,
/// every value checked before anything connects.
struct ConnectionOptions {
    Utility::Server::ConnectionSettings settings;
    /// --server as given; empty when --ws-base names the WebSocket endpoint.
    std::string server;
    std::string password;

    /// Adds --server, --password-env, --password-file, --ws-base, --api-base, --image-base and
    /// --ca-file.
    static void Add(QCommandLineParser& parser);
    /// True when the options name a server to connect to (--server or --ws-base).
    static bool NameAServer(const QCommandLineParser& parser);
    /// The options of a parsed command line; the usage error when one is wrong.
    static std::variant<ConnectionOptions, QString> Read(const QCommandLineParser& parser);
};

} // namespace Jovanta::Cli

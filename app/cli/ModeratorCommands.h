#pragma once

#include "jovanta/connection/JovantaModerator.h"

#include <QString>

namespace Jovanta::Cli {

/// Runs one stdin command line ("operation {json arguments}") against the moderator client and
/// prints its rid, its response or an error line.
class ModeratorCommands {
public:
    explicit ModeratorCommands(Utility::Server::JovantaModerator& client) : m_client(client) {}

    /// Prints every notification as a JSON line.
    void PrintNotifications();

    /// False when the line asks to quit.
    bool Run(const QString& line);

private:
    Utility::Server::JovantaModerator& m_client;
};

} // namespace Jovanta::Cli

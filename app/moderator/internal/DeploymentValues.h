#pragma once

#include <optional>
#include <QString>

/// What a deployment value must look like; the config file and the command line check the same.
enum class DeploymentValue {
    /// "host:port" or "[IPv6]:port", a port from 1 to 65535: the server.
    HostAndPort,
    /// The same with the port left out allowed: the image host.
    Host,
    /// "https" or "http".
    Scheme,
    /// A whole number.
    Integer,
    /// Any text that is not empty.
    Text,
    /// "true" or "false".
    Boolean,
};

/// Null when `value` is a `kind`; otherwise what was expected and what came, for an error text
/// that goes on from "<option or key>: ".
std::optional<QString> DeploymentValueProblem(DeploymentValue kind, const QString& value);

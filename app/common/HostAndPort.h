#pragma once

#include <optional>
#include <QHostAddress>
#include <QString>

namespace Jovanta::Programs {

/// A server address as every program takes it, on its command line or in its config file:
/// "host:port", or "[IPv6]:port" so that the last group of an IPv6 address is never read as the
/// port. The host is a plain host name, an IPv4 address or a bracketed IPv6 address: the value
/// goes into URLs as it stands, so nothing that would add a user, a path or a query passes.
class HostAndPort {
public:
    enum class Port {
        /// A port from 1 to 65535 must be given: an address to connect to.
        Required,
        /// The same, or none (the scheme's own port).
        Optional,
        /// A port from 0 to 65535 must be given, 0 for any free one: an address to listen on.
        RequiredOrAny,
    };

    /// The address in `text`; null when it is not one under `port`.
    static std::optional<HostAndPort> Parse(const QString& text, Port port);
    /// What `Parse` takes under `port`, for an error text: "HOST:PORT with a port from 1 to
    /// 65535".
    static QString Expected(Port port);

    /// The host as given, without the brackets of an IPv6 address.
    [[nodiscard]] const QString& host() const { return m_host; }
    /// Null when the address gives no port.
    [[nodiscard]] std::optional<quint16> port() const { return m_port; }
    /// The host as an IP address; null for a host name.
    [[nodiscard]] std::optional<QHostAddress> address() const;

private:
    QString m_host;
    std::optional<quint16> m_port;
};

} // namespace Jovanta::Programs

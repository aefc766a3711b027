/*
 * Splits an address into host and port and gives null at the first part that does not fit. Parse
 * takes the bracketed and the plain form apart, checks the host by the rules of its form, and
 * leaves the port to ParsePort, whose lower limit depends on the caller's rule.
 */
#include "HostAndPort.h"

#include <QRegularExpression>

namespace Jovanta::Programs {
namespace {

// Five digits at most, so toInt cannot overflow: "70000" matches the pattern but fails the range.
// "0" passes only under RequiredOrAny.
std::optional<quint16> ParsePort(const QString& text, HostAndPort::Port rule) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch()) {
        return std::nullopt;
    }
    const int port = text.toInt();
    const int lowest = rule == HostAndPort::Port::RequiredOrAny ? 0 : 1;
    if (port < lowest || port > 65535) {
        return std::nullopt;
    }
    return static_cast<quint16>(port);
}

// Each label begins and ends with a letter or digit, so "a..b" and "a-.b" are refused.
bool IsHostName(const QString& host) {
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    if (!name.match(host).hasMatch()) {
        return false;
    }
    // Only digits and dots is meant as an IPv4 address, and must be one ("300.1.2.3" is not).
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    if (numeric.match(host).hasMatch()) {
        QHostAddress address;
        return address.setAddress(host) && address.protocol() == QHostAddress::IPv4Protocol;
    }
    return true;
}

} // namespace

std::optional<HostAndPort> HostAndPort::Parse(const QString& text, Port port) {
    HostAndPort parsed;
    QString portText;
    bool hasPort = false;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0) {
            return std::nullopt;
        }
        // For "[::1]:80" `close` is 4: the host is "::1", `rest` is ":80" and the port text "80".
        parsed.m_host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))) {
            return std::nullopt;
        }
        hasPort = !rest.isEmpty();
        portText = rest.mid(1);
        QHostAddress address;
        if (!address.setAddress(parsed.m_host) ||
            address.protocol() != QHostAddress::IPv6Protocol) {
            return std::nullopt;
        }
    } else {
        // An IPv6 address without brackets fails here: "::1" splits at its last colon into the
        // host ":", which is no host name.
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        hasPort = colon >= 0;
        parsed.m_host = hasPort ? text.left(colon) : text;
        portText = hasPort ? text.mid(colon + 1) : QString();
        if (!IsHostName(parsed.m_host)) {
            return std::nullopt;
        }
    }
    if (!hasPort) {
        return port == Port::Optional ? std::optional(parsed) : std::nullopt;
    }
    // A colon with nothing after it, as in "host:", counts as a port given and is refused even
    // under Optional.
    parsed.m_port = ParsePort(portText, port);
    if (!parsed.m_port) {
        return std::nullopt;
    }
    return parsed;
}

QString HostAndPort::Expected(Port port) {
    switch (port) {
    case Port::Required:
        return QStringLiteral("HOST:PORT with a port from 1 to 65535");
    case Port::Optional:
        return QStringLiteral("HOST or HOST:PORT with a port from 1 to 65535");
    case Port::RequiredOrAny:
        return QStringLiteral("HOST:PORT with a port from 0 (any free one) to 65535");
    }
    return {};
}

std::optional<QHostAddress> HostAndPort::address() const {
    QHostAddress address;
    if (!address.setAddress(m_host)) {
        return std::nullopt;
    }
    return address;
}

} // namespace Jovanta::Programs

#include "DeploymentValues.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

QString Expected(DeploymentValue kind) {
    switch (kind) {
    case DeploymentValue::HostAndPort:
        return QStringLiteral("HOST:PORT with a port from 1 to 65535");
    case DeploymentValue::Host:
        return QStringLiteral("HOST or HOST:PORT with a port from 1 to 65535");
    case DeploymentValue::Scheme:
        return QStringLiteral("https or http");
    case DeploymentValue::Integer:
        return QStringLiteral("a whole number");
    case DeploymentValue::Text:
        return QStringLiteral("a text that is not empty");
    case DeploymentValue::Boolean:
        return QStringLiteral("true or false");
    }
    return {};
}

bool IsPort(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch()) {
        return false;
    }
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

/// The value is put into URLs as it stands, so only a plain host name, an IPv4 address or a
/// bracketed IPv6 address passes: nothing that would add a user, a path or a query.
bool IsAddress(const QString& value, bool portRequired) {
    QString host = value;
    QString port;
    bool hasPort = false;
    if (value.startsWith(QLatin1Char('['))) {
        const qsizetype close = value.indexOf(QLatin1Char(']'));
        if (close < 0) {
            return false;
        }
        host = value.mid(1, close - 1);
        const QString rest = value.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))) {
            return false;
        }
        hasPort = !rest.isEmpty();
        port = rest.mid(1);
        QHostAddress address;
        if (!address.setAddress(host) || address.protocol() != QHostAddress::IPv6Protocol) {
            return false;
        }
    } else {
        const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
        hasPort = colon >= 0;
        if (hasPort) {
            host = value.left(colon);
            port = value.mid(colon + 1);
        }
        static const QRegularExpression name(
            QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                           "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
        if (!name.match(host).hasMatch()) {
            return false;
        }
    }
    if (!hasPort) {
        return !portRequired;
    }
    return IsPort(port);
}

bool Fits(DeploymentValue kind, const QString& value) {
    switch (kind) {
    case DeploymentValue::HostAndPort:
        return IsAddress(value, true);
    case DeploymentValue::Host:
        return IsAddress(value, false);
    case DeploymentValue::Scheme:
        return value == QLatin1String("https") || value == QLatin1String("http");
    case DeploymentValue::Integer: {
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
        bool ok = false;
        value.toInt(&ok);
        return ok && number.match(value).hasMatch();
    }
    case DeploymentValue::Text:
        return !value.trimmed().isEmpty();
    case DeploymentValue::Boolean:
        return value == QLatin1String("true") || value == QLatin1String("false");
    }
    return false;
}

} // namespace

std::optional<QString> DeploymentValueProblem(DeploymentValue kind, const QString& value) {
    if (Fits(kind, value)) {
        return std::nullopt;
    }
    return QStringLiteral("expected %1, got \"%2\"").arg(Expected(kind), value);
}

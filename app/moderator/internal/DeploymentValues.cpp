/*
 * Gives the config file and the command line one shared test for values. DeploymentValueProblem
 * asks Fits and, on a mismatch, builds the text from Expected, so the two switches must agree on
 * each kind. Nothing is trimmed or converted for the caller.
 */
#include "DeploymentValues.h"

#include "HostAndPort.h"

#include <QRegularExpression>

namespace {

using Jovanta::Programs::HostAndPort;

QString Expected(DeploymentValue kind) {
    switch (kind) {
    case DeploymentValue::HostAndPort:
        return HostAndPort::Expected(HostAndPort::Port::Required);
    case DeploymentValue::Host:
        return HostAndPort::Expected(HostAndPort::Port::Optional);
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

bool Fits(DeploymentValue kind, const QString& value) {
    switch (kind) {
    case DeploymentValue::HostAndPort:
        return HostAndPort::Parse(value, HostAndPort::Port::Required).has_value();
    case DeploymentValue::Host:
        return HostAndPort::Parse(value, HostAndPort::Port::Optional).has_value();
    case DeploymentValue::Scheme:
        return value == QLatin1String("https") || value == QLatin1String("http");
    // Needs both tests: toInt refuses what an int cannot hold, such as 2147483648, and the pattern
    // refuses forms toInt would take, such as "+5".
    case DeploymentValue::Integer: {
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
        bool ok = false;
        value.toInt(&ok);
        return ok && number.match(value).hasMatch();
    }
    // Blanks alone do not count as text.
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
    // Both texts go into one arg() call, so a "%1" inside the value is not replaced.
    return QStringLiteral("expected %1, got \"%2\"").arg(Expected(kind), value);
}

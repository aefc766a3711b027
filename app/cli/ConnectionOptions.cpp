/*
 * Turns the connection options of a command line into checked settings, a server and a password,
 * or into one message saying what is wrong. Read goes through the server, the base addresses, the
 * authorities file and the password in that order and stops at the first problem. The helpers
 * return the problem as text, so that nothing half checked reaches the caller. Add must have
 * registered the options on the parser before it parses and before Read asks for them.
 */
#include "ConnectionOptions.h"

#include "HostAndPort.h"
#include "jovanta/platform/RegularFile.h"

#include <algorithm>
#include <optional>
#include <QSslCertificate>
#include <QUrl>

namespace Jovanta::Cli {
namespace {

using Programs::HostAndPort;

/// A password file holds one line; a larger file is some other file named by mistake.
constexpr qint64 kMaxPasswordFileBytes = 64 * 1024;
/// The system's whole bundle of authorities is a few hundred KiB.
constexpr qint64 kMaxCaFileBytes = 4 * 1024 * 1024;

QString WithSlash(QString base) {
    return base.endsWith('/') ? base : base + '/';
}

/// Null when `text` is a base address with one of `schemes`: a host (as --server takes it, with
/// a port or not) and a path at most, no user, query or fragment, which the client would carry
/// into every address it builds.
std::optional<QString> BaseProblem(const QString& option, const QString& text,
                                   const QStringList& schemes) {
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl url(text, QUrl::StrictMode);
    const bool fits =
        url.isValid() && schemes.contains(url.scheme()) && url.userInfo().isEmpty() &&
        !url.hasQuery() && !url.hasFragment() &&
        HostAndPort::Parse(url.authority(QUrl::FullyEncoded), HostAndPort::Port::Optional);
    if (fits) {
        return std::nullopt;
    }
    // The three values go in by one arg call, which does not search inserted text for markers: a
    // %20 in the address stays as typed instead of being taken for %2.
    return QStringLiteral("--%1: expected SCHEME://HOST[:PORT][/PATH] with the scheme %2 and a "
                          "port from 1 to 65535, got \"%3\"")
        .arg(option, schemes.join(QStringLiteral(" or ")), text);
}

std::variant<std::string, QString> ReadPassword(const QCommandLineParser& parser) {
    // A password file wins over the environment: once it is named, the variable is not read, even
    // when the file turns out to be unusable.
    if (!parser.isSet("password-file")) {
        const QString variable = parser.value("password-env");
        // Unset and empty variables look the same here and both count as no password. The value is
        // used exactly as it stands, without trimming.
        const std::string password = qEnvironmentVariable(qPrintable(variable)).toStdString();
        if (password.empty()) {
            return "no password: set " + variable + " or give --password-file";
        }
        return password;
    }
    const auto text =
        Platform::RegularFile::Read(parser.value("password-file"), kMaxPasswordFileBytes);
    if (const auto* error = std::get_if<QString>(&text)) {
        return "--password-file: " + *error;
    }
    const QByteArray& bytes = std::get<QByteArray>(text);
    // Only the first line counts, and trimming also drops the carriage return of a Windows line
    // ending: "secret\r\n" gives "secret". A password that begins or ends with spaces therefore
    // has to come from the environment.
    const std::string password =
        QString::fromUtf8(bytes.left(bytes.indexOf('\n'))).trimmed().toStdString();
    if (password.empty()) {
        return "--password-file: the first line of " + parser.value("password-file") +
               " holds no password";
    }
    return password;
}

std::optional<QString> ReadCaFile(const QCommandLineParser& parser,
                                  Utility::Server::ConnectionSettings& settings) {
    const QString path = parser.value("ca-file");
    const auto text = Platform::RegularFile::Read(path, kMaxCaFileBytes);
    if (const auto* error = std::get_if<QString>(&text)) {
        return "--ca-file: " + *error;
    }
    const QByteArray& pem = std::get<QByteArray>(text);
    // A file that holds no certificate would silently trust nothing extra.
    const auto certificates = QSslCertificate::fromData(pem, QSsl::Pem);
    // One null certificate refuses the whole file, even when others in it were read.
    if (certificates.isEmpty() ||
        std::any_of(certificates.begin(), certificates.end(),
                    [](const QSslCertificate& c) { return c.isNull(); })) {
        return "--ca-file: " + path + " holds no PEM certificate";
    }
    // The settings take the file's PEM text as it was read; the parsed certificates serve only for
    // the check.
    settings.extraCaCertificatesPem = pem.toStdString();
    return std::nullopt;
}

} // namespace

void ConnectionOptions::Add(QCommandLineParser& parser) {
    parser.addOptions({
        {"server", "WebSocket server HOST:PORT (port ending in 443: wss).", "host:port"},
        {"password-env", "Environment variable holding the password (default JOVANTA_PASSWORD).",
         "name", "JOVANTA_PASSWORD"},
        {"password-file", "File whose first line is the password.", "path"},
        {"ws-base", "WebSocket base address (ws:// or wss://), overriding --server.", "url"},
        {"api-base", "HTTP API base address (http:// or https://).", "url"},
        {"image-base", "Image host base address (http:// or https://).", "url"},
        {"ca-file", "Extra trusted certificate authorities (PEM).", "path"},
    });
}

bool ConnectionOptions::NameAServer(const QCommandLineParser& parser) {
    return parser.isSet("server") || parser.isSet("ws-base");
}

std::variant<ConnectionOptions, QString> ConnectionOptions::Read(const QCommandLineParser& parser) {
    ConnectionOptions options;
    // With --ws-base given, --server is neither checked nor kept, and options.server stays empty.
    if (parser.isSet("server") && !parser.isSet("ws-base")) {
        const QString server = parser.value("server");
        if (!HostAndPort::Parse(server, HostAndPort::Port::Required)) {
            return QStringLiteral("--server: expected %1, got \"%2\"")
                .arg(HostAndPort::Expected(HostAndPort::Port::Required), server);
        }
        options.server = server.toStdString();
    }
    const std::pair<const char*, QStringList> bases[] = {
        {"ws-base", {"ws", "wss"}},
        {"api-base", {"http", "https"}},
        {"image-base", {"http", "https"}},
    };
    for (const auto& [option, schemes] : bases) {
        if (!parser.isSet(option)) {
            continue;
        }
        if (auto problem = BaseProblem(QLatin1String(option), parser.value(option), schemes)) {
            return *problem;
        }
    }
    if (parser.isSet("ws-base")) {
        options.settings.wsServer = WithSlash(parser.value("ws-base")).toStdString();
    }
    if (parser.isSet("api-base")) {
        options.settings.apiServer = WithSlash(parser.value("api-base")).toStdString();
    }
    if (parser.isSet("image-base")) {
        // Unlike the two bases above, this one is stored as typed, without a slash being added.
        options.settings.imgServer = parser.value("image-base").toStdString();
    }
    if (parser.isSet("ca-file")) {
        if (auto problem = ReadCaFile(parser, options.settings)) {
            return *problem;
        }
    }
    // The password comes last, so a wrong address is reported before a missing password.
    auto password = ReadPassword(parser);
    if (auto* error = std::get_if<QString>(&password)) {
        return *error;
    }
    options.password = std::get<std::string>(password);
    return options;
}

} // namespace Jovanta::Cli

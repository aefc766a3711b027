#pragma once

#include "jovanta/rehearsal/HostFault.h"
#include "jovanta/rehearsal/RehearsalOptions.h"

#include <memory>
#include <optional>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Jovanta::Rehearsal {

class RehearsalCore;

/// The stand-in for the service's server, image host and screen application: the protocol's
/// WebSocket endpoints and HTTP API on one port, a demo store from a fixture, simulated guests,
/// content progression, and a loopback control API for tests and demos.
class RehearsalServer : public QObject {
    Q_OBJECT

public:
    explicit RehearsalServer(RehearsalOptions options, QObject* parent = nullptr);
    ~RehearsalServer() override;

    /// Loads the fixture and starts listening; the error text when that fails.
    std::optional<QString> start();

    quint16 port() const;
    quint16 controlPort() const;
    QString storeCode() const;
    /// The fixture that holds the store's password.
    QString fixturePath() const;
    /// "host:port" of the big screen's video stream; empty without one.
    QString videoAddress() const;

    // The control functions, also reachable through the control API.
    /// Aborts every WebSocket connection without a close frame.
    void dropAllConnections();
    /// Closes the moderator's connection with `code`; false when no moderator is connected.
    bool closeModerator(int code);
    /// Refuses the next `count` logins of any role with `code` (after an error answer).
    void refuseNextLogins(int code, int count);
    void setPictureFault(HostFault fault);
    void setApiFault(HostFault fault);
    /// Sends `text` as it is to every connected client.
    void sendRaw(const QString& text);
    void setPlayTime(double seconds);
    /// The simulated guests answer this button from now on (-1 .. 3, 9); none: mostly right.
    void forceAnswer(std::optional<int> button);
    /// Every text the clients sent, as "role<TAB>text", oldest first.
    QStringList received() const;

signals:
    /// One line per request received, for the log.
    void requestLogged(const QString& line);

private:
    std::unique_ptr<RehearsalCore> m_core;
};

} // namespace Jovanta::Rehearsal

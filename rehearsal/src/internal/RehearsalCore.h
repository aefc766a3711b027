#pragma once

#include "internal/ContentEngine.h"
#include "internal/GuestSimulator.h"
#include "internal/LoginRules.h"
#include "internal/Notifications.h"
#include "internal/RequestRouter.h"
#include "internal/StoreState.h"
#include "jovanta/rehearsal/HostFault.h"
#include "jovanta/rehearsal/RehearsalOptions.h"

#include <memory>
#include <optional>
#include <QHttpServer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <unordered_map>
#include <vector>

namespace Jovanta::Rehearsal {

class Listener;
class VideoFeed;

/// One connected client.
struct Session {
    std::unique_ptr<QWebSocket> socket;
    /// The connection below the socket, which a broadcast writes its framed text to.
    QPointer<QTcpSocket> connection;
    LoginRequest login;
    /// Refused, replaced by a new connection of the same device, or taken over by another one:
    /// closing, it is sent nothing more and its requests are not handled.
    bool superseded = false;
    /// When the login was accepted (ms since the epoch), for the application info.
    qint64 since = 0;
    /// The place of the connection among all, first come first.
    std::uint64_t serial = 0;
};

/// An HTTP answer held back by a host fault. The socket is watched: a client that gave up is
/// not written to.
struct HeldAnswer {
    QPointer<QTcpSocket> socket;
    std::unique_ptr<QHttpServerResponder> responder;
    std::unique_ptr<QHttpServerResponse> response;
};

/// The inner working of the stand-in server: sessions and logins, request handling and the
/// notifications that follow, the HTTP API and image host (HttpRoutes.cpp) and the control API
/// (ControlRoutes.cpp).
class RehearsalCore : public QObject {
    Q_OBJECT

public:
    explicit RehearsalCore(RehearsalOptions options, QObject* parent = nullptr);
    ~RehearsalCore() override;

    std::optional<QString> start();
    quint16 port() const { return m_port; }
    quint16 controlPort() const { return m_controlPort; }
    QString storeCode() const { return QString::fromStdString(m_state.store.storeCode); }
    QString fixturePath() const { return m_options.fixturePath; }
    QString videoAddress() const {
        return m_video ? QString::fromStdString(m_state.store.multicastAddress) : QString();
    }

    void dropAllConnections();
    bool closeModerator(int code);
    void refuseNextLogins(int code, int count);
    void setPictureFault(HostFault fault) { m_pictureFault = fault; }
    void setApiFault(HostFault fault) { m_apiFault = fault; }
    void sendRaw(const QString& text);
    void setPlayTime(double seconds);
    void forceAnswer(std::optional<int> button);
    QStringList received() const { return m_received; }

signals:
    void requestLogged(const QString& line);

private:
    void acceptConnection(std::unique_ptr<QWebSocket> socket);
    void onText(QWebSocket* socket, const QString& text);
    void onClosed(QWebSocket* socket);
    /// Keeps a received text for the control API's report.
    void remember(Role role, const QString& text, Enum::ActionType act);
    void refuse(QWebSocket* socket, const LoginRequest& login, int code, const char* why);
    void sendInitialData(Session& session);
    void announce(std::uint32_t changes, int partyId);
    void answerCall(int controllerId);

    /// A text for one session, and its frame.
    struct Delivery {
        Session* session;
        const QByteArray* text;
        const QByteArray* frame;
    };

    void send(QWebSocket* socket, const std::string& text);
    /// The same text to every live session, the moderator's first: framed once, and the same
    /// bytes written to every socket.
    void broadcast(const std::string& text);
    /// Each session its frame, the moderator's first and then all others at once.
    void deliver(const std::vector<Delivery>& deliveries);

    /// Keeps a new session with the lookups that make a login cost the same at any number of
    /// phones, and forgets it again.
    void addSession(std::unique_ptr<Session> session);
    void removeSession(QWebSocket* socket);
    /// The application info to everyone, only when it changed: controllers coming and going do
    /// not change it, so connecting N of them costs N messages, not N².
    void announceApps();
    /// The controller list: the whole store's to the other roles, each phone only its own.
    void announceControllers();
    Session* sessionOf(QWebSocket* socket);
    /// The live holder of a single role (not superseded), or of a controller number.
    Session* holderOf(Role role, int controllerId = 0);
    ConnectedApps connectedApps();

    // HttpRoutes.cpp
    void installHttpRoutes();
    void answerWith(const HostFault& fault, QHttpServerResponder&& responder,
                    QHttpServerResponse response);
    QHttpServerResponse apiCall(const QString& call, const QByteArray& body);
    QHttpServerResponse picture(const QString& path);
    // ControlRoutes.cpp
    void installControlRoutes();

    RehearsalOptions m_options;
    StoreState m_state;
    std::map<std::string, QByteArray> m_pictures;
    GuestSimulator m_guests;
    ContentEngine m_engine;
    RequestRouter m_router;
    std::unique_ptr<QHttpServer> m_http;
    Listener* m_listener = nullptr;
    std::unique_ptr<QHttpServer> m_control;
    std::vector<std::unique_ptr<Session>> m_sessions;
    std::unordered_map<QWebSocket*, Session*> m_bySocket;
    std::unordered_multimap<int, Session*> m_phonesById;
    std::unordered_multimap<std::string, Session*> m_phonesByName;
    /// Every session but the phones', in the order they came.
    std::vector<Session*> m_apps;
    std::uint64_t m_serials = 0;
    /// Answers held back by a hanging host fault, dropped only when the server stops.
    std::vector<std::shared_ptr<HeldAnswer>> m_heldAnswers;
    std::unique_ptr<VideoFeed> m_video;
    quint16 m_port = 0;
    quint16 m_controlPort = 0;
    HostFault m_pictureFault;
    HostFault m_apiFault;
    int m_refuseCode = 0;
    int m_refuseCount = 0;
    QStringList m_received;
    std::string m_lastApps;
    qint64 m_startedAt = 0;
};

} // namespace Jovanta::Rehearsal

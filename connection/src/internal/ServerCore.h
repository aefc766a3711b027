#pragma once

#include "jovanta/connection/JovantaServer.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <QElapsedTimer>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <string>
#include <unordered_map>

class QTimer;

namespace Jovanta::Utility::Server {

namespace Internal {
class ImageStore;
class WebSocketClient;
} // namespace Internal

/// The network-thread half of a role client: the connection object with one fresh socket per
/// attempt (so a close code or state never leaks from an earlier attempt), reconnection, our
/// liveness pings, dispatch and the party-list queue. Members marked "any thread" are guarded;
/// everything else runs on the network thread only.
class ServerCore : public QObject, public std::enable_shared_from_this<ServerCore> {
    Q_OBJECT
public:
    struct OpenPlan {
        std::string address;
        std::string password;
        JovantaServer::OpenFunction onOpen;
        JovantaServer::MessageFunction onMessage;
        JovantaServer::ErrorFunction onError;
    };
    using PartyHandler = RecieveHandler<::Jovanta::Server::DataType::RecievePartyInfo>;

    ServerCore(JovantaServer& owner, NetworkThread& network, ConnectionSettings settings,
               DeviceInfo device);
    ~ServerCore() override;

    // Any thread.
    std::string wsServer() const;
    std::string apiServer() const;
    std::string imgServer() const;
    void setWsServer(std::string value);
    void setApiServer(std::string value);
    void setImgServer(std::string value);
    DeviceInfo device() const;
    void setDevice(DeviceInfo device);
    std::string storeCode() const;
    void setStoreCode(std::string value);
    bool alive() const { return m_alive; }
    void markNotAlive() { m_alive = false; }
    void setSlot(::Jovanta::Server::Enum::MessageType type,
                 std::shared_ptr<const JovantaServer::DispatchSlot> slot);
    void setPartyHandler(std::shared_ptr<const PartyHandler> handler);
    void setEventHandler(std::shared_ptr<const JovantaServer::ConnectionEventHandler> handler);
    const ConnectionSettings& settings() const { return m_settings; }
    Internal::ImageStore& images() const { return *m_images; }
    AsyncResult<std::string> post(const std::string& api, const std::string& requestJson) const;

    // Network thread.
    void open(OpenPlan plan);
    void close();
    void reconnectManually();
    void send(const std::string& text, const std::string& rid);
    void dispatch(const std::string& text);
    void shutdown();

private:
    enum class AttemptStart { Started, Busy, Refused };
    struct Connection {
        OpenPlan plan;
        QUrl url;
        std::string maskedAddress;
        bool secure = false;
        int failedAttempts = 0;
        Internal::WebSocketClient* socket = nullptr;
        std::uint64_t attemptId = 0;
        bool opened = false;
    };

    AttemptStart startAttempt();
    bool isCurrent(std::uint64_t attemptId) const;
    void onOpened(std::uint64_t attemptId);
    void onSocketError(std::uint64_t attemptId, const QString& message);
    void onText(std::uint64_t attemptId, const std::string& text);
    void finishAttempt(std::uint64_t attemptId, std::optional<int> forcedCode);
    /// A close code by which the server refuses the login, with the mark it sets.
    struct Refusal {
        int code;
        const char* log;
        std::atomic<bool> JovantaServer::*flag;
        const char* flagName;
    };
    /// Sets the mark and `ManualClose` of a refusal code; none for any other code.
    const Refusal* markRefusal(int code);
    /// Logs and reports a refusal, or plans the reconnection for any other code.
    void onCloseCode(int code, const Refusal* refusal);
    void onReconnectTimer();
    void onPingTimer();
    void releaseSocket(bool graceful);
    void enqueuePartyInfo(::Jovanta::Server::DataType::RecievePartyInfo rpi);
    void drainPartyInfo();
    void emitEvent(ConnectionEvent event) const;
    QString masked(const QString& text) const;

    JovantaServer& m_owner;
    NetworkThread& m_network;
    const ConnectionSettings m_settings;
    std::shared_ptr<Internal::ImageStore> m_images;

    mutable std::mutex m_mutex;
    std::string m_wsServer;
    std::string m_apiServer;
    std::string m_imgServer;
    std::string m_storeCode;
    DeviceInfo m_device;
    std::unordered_map<std::int32_t, std::shared_ptr<const JovantaServer::DispatchSlot>> m_slots;
    std::shared_ptr<const PartyHandler> m_partyHandler;
    std::shared_ptr<const JovantaServer::ConnectionEventHandler> m_eventHandler;
    std::atomic<bool> m_alive{false};

    std::unique_ptr<Connection> m_connection;
    std::uint64_t m_attemptSeq = 0;
    QTimer* m_reconnectTimer = nullptr;
    QTimer* m_pingTimer = nullptr;
    QElapsedTimer m_sincePing;
    // Since the last pong or complete message: what proves the server still works.
    QElapsedTimer m_lastHeard;
    // Since bytes last arrived, counted only while a message streams in.
    QElapsedTimer m_lastBytes;
    // Set by every arrival of bytes and turned into a time by the next ping tick: reading the
    // clock for every read would cost more than the slack of one ping interval is worth.
    bool m_heardBytes = false;
    bool m_pingOutstanding = false;
    QSslConfiguration m_tls;
    // The trust of the HTTP API and the image host: the same authorities as for "wss".
    QSslConfiguration m_httpTls;
    std::deque<AsyncResult<::Jovanta::Server::DataType::RecievePartyInfo>> m_partyQueue;
    bool m_draining = false;
};

} // namespace Jovanta::Utility::Server

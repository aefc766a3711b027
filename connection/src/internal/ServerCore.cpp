/*
 * Runs one client's link to the server: the WebSocket with its ping check and reconnection, the
 * REST requests, and the hand-over of notifications to their handlers. `open` leads to
 * startAttempt; the socket's callbacks then drive onOpened, onText and finishAttempt, and
 * onCloseCode decides whether the reconnect timer starts the next attempt. Callbacks carry the id
 * of their attempt, so that late ones from an earlier socket are dropped. Connection, timers and
 * party queue are used without a lock on the network thread, while addresses, device, store code
 * and handlers are guarded by m_mutex. `shutdown` drops the connection and all handlers.
 */
#include "internal/ServerCore.h"

#include "internal/ConnectionAddress.h"
#include "internal/HttpTransport.h"
#include "internal/ImageStore.h"
#include "internal/Log.h"
#include "internal/MessageTypePeek.h"
#include "internal/WebSocketClient.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/connection/QtText.h"

#include <exception>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>

namespace Jovanta::Utility::Server {

namespace {

using ::Jovanta::Server::DataType::Decode;
using ::Jovanta::Server::DataType::RecievePartyInfo;
using ::Jovanta::Server::Enum::MessageType;

// Stands for an end without a close code: given when an attempt is ended from this side, and when
// the socket has none to tell.
constexpr int kAbnormalClosure = 1006;
constexpr int kNormalClosure = 1000;

} // namespace

ServerCore::ServerCore(JovantaServer& owner, NetworkThread& network, ConnectionSettings settings,
                       DeviceInfo device)
    : m_owner(owner), m_network(network), m_settings(std::move(settings)),
      m_wsServer(m_settings.wsServer), m_apiServer(m_settings.apiServer),
      m_imgServer(m_settings.imgServer), m_device(std::move(device)),
      m_reconnectTimer(new QTimer(this)), m_pingTimer(new QTimer(this)) {
    // One close plans one attempt; the next is planned only when that one has ended too.
    m_reconnectTimer->setSingleShot(true);
    connect(m_reconnectTimer, &QTimer::timeout, this, &ServerCore::onReconnectTimer);
    connect(m_pingTimer, &QTimer::timeout, this, &ServerCore::onPingTimer);
    // The extra authorities are added to the system's, not put in their place. REST requests and
    // picture downloads use this configuration, and `open` starts from it for "wss".
    m_httpTls = QSslConfiguration::defaultConfiguration();
    if (!m_settings.extraCaCertificatesPem.empty()) {
        m_httpTls.addCaCertificates(QSslCertificate::fromData(
            QByteArray::fromStdString(m_settings.extraCaCertificatesPem), QSsl::Pem));
    }
    // The store reads the image server through the core at each download, so setImgServer takes
    // effect without a new store. With the core as scope, destroying it aborts the downloads.
    m_images = std::make_shared<Internal::ImageStore>(Internal::ImageStore::Config{
        .imgServer = [this] { return imgServer(); },
        .download = {.limit = m_settings.restApiTimeout,
                     .maxBodyBytes = m_settings.maxPictureBytes,
                     .tls = m_httpTls,
                     .budget = {}},
        .maxParallel = m_settings.maxParallelPictureDownloads,
        .scope = this,
        .post = [&network](std::function<void()> work) { network.post(std::move(work)); },
        .preparingThreads = 0,
        .budgetBytes = m_settings.maxPictureMemoryBytes,
        .pictures = {m_settings.maxPicturePixels, m_settings.pictureThumbnailSide},
    });
    // Comes last and takes the two timers along, as they are children of this object; timers have
    // to be started and stopped on the thread they live in.
    moveToThread(m_network.context()->thread());
}

ServerCore::~ServerCore() = default;

// These getters and setters copy under the lock, because the values are also read away from the
// network thread: `post` asks for the API server on its caller's thread.
std::string ServerCore::wsServer() const {
    std::lock_guard lock(m_mutex);
    return m_wsServer;
}
std::string ServerCore::apiServer() const {
    std::lock_guard lock(m_mutex);
    return m_apiServer;
}
std::string ServerCore::imgServer() const {
    std::lock_guard lock(m_mutex);
    return m_imgServer;
}
void ServerCore::setWsServer(std::string value) {
    std::lock_guard lock(m_mutex);
    m_wsServer = std::move(value);
}
void ServerCore::setApiServer(std::string value) {
    std::lock_guard lock(m_mutex);
    m_apiServer = std::move(value);
}
void ServerCore::setImgServer(std::string value) {
    std::lock_guard lock(m_mutex);
    m_imgServer = std::move(value);
}
DeviceInfo ServerCore::device() const {
    std::lock_guard lock(m_mutex);
    return m_device;
}
void ServerCore::setDevice(DeviceInfo device) {
    std::lock_guard lock(m_mutex);
    m_device = std::move(device);
}
std::string ServerCore::storeCode() const {
    std::lock_guard lock(m_mutex);
    return m_storeCode;
}
void ServerCore::setStoreCode(std::string value) {
    std::lock_guard lock(m_mutex);
    m_storeCode = std::move(value);
}

// An empty slot removes the handler of that type. A dispatch already running holds its own
// reference, so the old handler lives until it returns.
void ServerCore::setSlot(MessageType type,
                         std::shared_ptr<const JovantaServer::DispatchSlot> slot) {
    std::lock_guard lock(m_mutex);
    if (slot) {
        m_slots[static_cast<std::int32_t>(type)] = std::move(slot);
    } else {
        m_slots.erase(static_cast<std::int32_t>(type));
    }
}

void ServerCore::setPartyHandler(std::shared_ptr<const PartyHandler> handler) {
    std::lock_guard lock(m_mutex);
    m_partyHandler = std::move(handler);
}

void ServerCore::setEventHandler(
    std::shared_ptr<const JovantaServer::ConnectionEventHandler> handler) {
    std::lock_guard lock(m_mutex);
    m_eventHandler = std::move(handler);
}

void ServerCore::emitEvent(ConnectionEvent event) const {
    std::shared_ptr<const JovantaServer::ConnectionEventHandler> handler;
    {
        // Only the pointer is copied under the lock. The handler runs outside it, so it may call
        // the setters here without a deadlock, and replacing it meanwhile does not destroy it
        // during the call.
        std::lock_guard lock(m_mutex);
        handler = m_eventHandler;
    }
    if (!handler) {
        return;
    }
    // An exception must not reach the caller: events are sent in the middle of state changes,
    // which would then be left half done.
    try {
        (*handler)(event);
    } catch (const std::exception& e) {
        qCWarning(lcConnection).noquote() << "接続イベントの処理で例外:" << e.what();
    } catch (...) {
        qCWarning(lcConnection) << "接続イベントの処理で例外";
    }
}

// The password comes from the current plan, so a text about a connection has to be masked before
// that connection is replaced or reset.
QString ServerCore::masked(const QString& text) const {
    const std::string secret = m_connection ? m_connection->plan.password : std::string();
    return ToQString(Internal::MaskText(text.toStdString(), secret));
}

// Callable from any thread: the address is built here and the request is queued for the network
// thread. The result completes with text in every case; errors are told apart only by their
// leading error strings, and a response with an HTTP error status arrives as its plain body.
AsyncResult<std::string> ServerCore::post(const std::string& api,
                                          const std::string& requestJson) const {
    AsyncResult<std::string> result;
    const QUrl url(ToQString(apiServer() + api + "?v=" + std::string(JovantaServer::SDK_VERSION)));
    const Internal::HttpTransport::Options options{.limit = m_settings.restApiTimeout,
                                                   .maxBodyBytes = m_settings.maxApiBodyBytes,
                                                   .tls = m_httpTls,
                                                   .budget = {}};
    // Holds the core weakly, so a queued request does not keep a client alive. Once locked, the
    // core stays alive until Send has been called with it as scope.
    m_network.post([weak = weak_from_this(), net = &m_network, url,
                    body = QByteArray::fromStdString(requestJson), options, result] {
        // A request of a client that is gone fails at once; one still running when its
        // client goes is aborted then (the core is the scope of its requests).
        const auto core = weak.lock();
        if (!core) {
            result.complete(std::string(JovantaServer::RESTAPI_ERROR_STRING) +
                            "the client has been destroyed");
            return;
        }
        Internal::HttpTransport::Send(
            net->networkAccessManager(), core.get(), Internal::HttpTransport::Method::Post, url,
            body, options, [result](Internal::HttpOutcome outcome) {
                switch (outcome.kind) {
                case Internal::HttpOutcome::Kind::Body:
                    result.complete(outcome.body.toStdString());
                    return;
                case Internal::HttpOutcome::Kind::Timeout:
                    qCWarning(lcConnection).noquote()
                        << QStringLiteral("タイムアウト:") + outcome.message;
                    result.complete(std::string(JovantaServer::RESTAPI_TIMEOUT_ERROR_STRING));
                    return;
                case Internal::HttpOutcome::Kind::Failure:
                    qCWarning(lcConnection).noquote()
                        << QStringLiteral("Exception:") + outcome.message;
                    result.complete(std::string(JovantaServer::RESTAPI_ERROR_STRING) +
                                    outcome.message.toStdString());
                    return;
                }
            });
    });
    return result;
}

void ServerCore::open(OpenPlan plan) {
    // The old socket is reached only through m_connection, so it must be released before that is
    // replaced.
    releaseSocket(false);
    m_reconnectTimer->stop();
    m_connection = std::make_unique<Connection>();
    auto& c = *m_connection;
    // The address is already percent-encoded and is taken as such, so its escapes are not encoded
    // a second time.
    c.url = QUrl::fromEncoded(QByteArray::fromStdString(plan.address));
    c.maskedAddress = Internal::MaskPassword(plan.address);
    c.secure = plan.address.rfind("wss", 0) == 0;
    // Moved last, because the lines above still read the address from `plan`.
    c.plan = std::move(plan);
    if (c.secure) {
        // The protocol and peer check are set on a copy, so REST requests and downloads keep their
        // own settings.
        m_tls = m_httpTls;
        m_tls.setProtocol(QSsl::TlsV1_2);
        m_tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // Missing TLS is reported but does not stop the attempt, which starts below like any
        // other.
        if (!NetworkThread::IsTlsAvailable()) {
            const QString text = QStringLiteral("TLS を利用できません: ") +
                                 ToQString(NetworkThread::TlsBackendDescription());
            qCCritical(lcConnection).noquote() << text;
            emitEvent({ConnectionEvent::Kind::Error, 0, 0, {}, text.toStdString()});
        }
    }
    qCInfo(lcConnectionState).noquote() << "接続開始:" << ToQString(c.maskedAddress);
    startAttempt();
}

// Makes a socket for the current connection and starts it. Needs m_connection; `Busy` means a
// socket exists already, connecting or open, and `Refused` that the series of failures has reached
// its limit.
ServerCore::AttemptStart ServerCore::startAttempt() {
    auto& c = *m_connection;
    if (c.socket != nullptr) {
        return AttemptStart::Busy;
    }
    if (c.failedAttempts >= JovantaServer::MAX_FAILED_CONNECT_ATTEMPTS) {
        // The refused call starts a new series, so a later manual reconnection may try again.
        c.failedAttempts = 0;
        return AttemptStart::Refused;
    }
    auto* ws = new Internal::WebSocketClient(
        {static_cast<std::uint64_t>(m_settings.maxIncomingMessageBytes),
         m_settings.maxIncomingMessageTime, m_settings.maxSendBacklogBytes},
        this);
    if (c.secure) {
        ws->setSslConfiguration(m_tls);
    }
    // The counter belongs to the core, not to the connection, so ids do not repeat after a new
    // `open`.
    const std::uint64_t id = ++m_attemptSeq;
    c.attemptId = id;
    c.socket = ws;
    c.opened = false;

    Internal::WebSocketClient::Callbacks callbacks;
    callbacks.onConnected = [this, id] {
        onOpened(id);
    };
    // Without a forced code finishAttempt asks the socket for the code the connection closed with.
    callbacks.onDisconnected = [this, id] {
        finishAttempt(id, std::nullopt);
    };
    callbacks.onError = [this, id](const QString& message) {
        onSocketError(id, message);
    };
    callbacks.onSslErrors = [this](const QList<QSslError>& errors) {
        for (const auto& error : errors) {
            qCWarning(lcConnection).noquote() << "TLS:" << masked(error.errorString());
        }
    };
    callbacks.onText = [this, id](const std::string& text) {
        onText(id, text);
    };
    // Only a pong clears the mark; received messages merely move m_lastHeard on.
    callbacks.onPong = [this, id] {
        if (isCurrent(id)) {
            m_pingOutstanding = false;
            m_lastHeard.restart();
        }
    };
    // Just a flag, as this can be called very often; onPingTimer turns it into a time, which is
    // therefore only as exact as the ping interval.
    callbacks.onActivity = [this, id] {
        if (isCurrent(id)) {
            m_heardBytes = true;
        }
    };
    callbacks.onDropped = [this, id](std::uint64_t bytes) {
        if (!isCurrent(id)) {
            return;
        }
        // A message too large to keep still shows that the server is there, so it counts as heard
        // and the connection stays.
        m_lastHeard.restart();
        const QString text =
            QStringLiteral("受信メッセージが大きすぎるため破棄しました: %1 バイト (上限 %2)")
                .arg(bytes)
                .arg(m_settings.maxIncomingMessageBytes);
        qCWarning(lcConnection).noquote() << text;
        emitEvent({ConnectionEvent::Kind::Error, 0, 0, {}, text.toStdString()});
    };
    // Set before `open`, so that no signal of the attempt is missed.
    ws->setCallbacks(std::move(callbacks));
    // The socket is the timer's context, so the time limit goes with it when it is deleted. Until
    // then the id and `opened` keep a finished or successful attempt from being ended.
    QTimer::singleShot(m_settings.connectTimeout, ws, [this, id] {
        if (isCurrent(id) && !m_connection->opened) {
            qCWarning(lcConnection) << "接続がタイムアウトしました";
            finishAttempt(id, kAbnormalClosure);
        }
    });
    ws->open(c.url);
    return AttemptStart::Started;
}

void ServerCore::onText(std::uint64_t attemptId, const std::string& text) {
    if (!isCurrent(attemptId)) {
        return;
    }
    m_lastHeard.restart();
    // A copy, as the handler may lead to the connection, and the plan in it, being replaced while
    // it runs.
    if (const auto onMessage = m_connection->plan.onMessage) {
        onMessage(text);
    }
}

// True only while the attempt's own socket is in place. releaseSocket clears the pointer, so a
// released attempt stops being current even though its id is still stored.
bool ServerCore::isCurrent(std::uint64_t attemptId) const {
    return m_connection && m_connection->socket != nullptr && m_connection->attemptId == attemptId;
}

void ServerCore::onOpened(std::uint64_t attemptId) {
    if (!isCurrent(attemptId)) {
        return;
    }
    auto& c = *m_connection;
    c.opened = true;
    // Only failures in a row count: one successful opening gives the connection its full number of
    // attempts again.
    c.failedAttempts = 0;
    m_alive = true;
    m_pingOutstanding = false;
    // The clocks begin at the opening, so silence before it is not held against the server.
    m_lastHeard.start();
    m_lastBytes.start();
    m_heardBytes = false;
    m_pingTimer->start(m_settings.pingInterval);
    qCInfo(lcConnectionState).noquote() << "接続しました:" << ToQString(c.maskedAddress);
    emitEvent({ConnectionEvent::Kind::Opened, 0, 0, {}, c.maskedAddress});
    if (const auto onOpen = c.plan.onOpen) {
        try {
            onOpen();
        } catch (const std::exception& e) {
            qCWarning(lcConnection).noquote() << "onOpen で例外:" << e.what();
        }
    }
}

// Reports the error with the password masked. An attempt that had opened is not ended here; its
// end comes with the disconnect or the ping check.
void ServerCore::onSocketError(std::uint64_t attemptId, const QString& message) {
    if (!isCurrent(attemptId)) {
        return;
    }
    const QString text = masked(message);
    qCInfo(lcConnection) << "parentOnError.";
    qCWarning(lcConnection).noquote() << text;
    emitEvent({ConnectionEvent::Kind::Error, 0, 0, {}, text.toStdString()});
    if (const auto onError = m_connection->plan.onError) {
        try {
            onError(text.toStdString());
        } catch (const std::exception& e) {
            qCWarning(lcConnection).noquote() << "onError で例外:" << e.what();
        }
    }
    // The handlers above may have closed or replaced the connection, so m_connection must not be
    // used before asking again.
    if (!isCurrent(attemptId)) {
        return;
    }
    // A handshake answered with an HTTP error can leave the socket "connecting" until TCP ends;
    // end the attempt now so the reconnection rule runs.
    if (!m_connection->opened) {
        // Runs from the event loop, not inside the socket's own error callback. If the disconnect
        // comes first, the id is no longer current and the call does nothing.
        QTimer::singleShot(0, this,
                           [this, attemptId] { finishAttempt(attemptId, kAbnormalClosure); });
    }
}

// The single end of an attempt that was not closed by the application. The first caller wins:
// releasing the socket makes the id stale, so a time-out followed by a disconnect counts once.
void ServerCore::finishAttempt(std::uint64_t attemptId, std::optional<int> forcedCode) {
    if (!isCurrent(attemptId)) {
        return;
    }
    auto& c = *m_connection;
    const bool wasOpened = c.opened;
    // Both `opened` and the close code must be read before releaseSocket, which clears the one and
    // detaches the socket holding the other. A forced code comes first, then the socket's, then
    // 1006.
    const int code = forcedCode.value_or(c.socket->closeCode().value_or(kAbnormalClosure));
    // The refusal's mark is set before the connection reads as down, so that whoever finds it
    // down also finds why (another device holds the login, not a lost network).
    const Refusal* refusal = markRefusal(code);
    releaseSocket(false);
    // A connection that had opened and broke later is no failed attempt, so its series starts from
    // 0.
    if (!wasOpened) {
        ++c.failedAttempts;
    }
    qCInfo(lcConnectionState).noquote() << QStringLiteral("切断されました(%1)").arg(code);
    emitEvent({ConnectionEvent::Kind::Closed, code, c.failedAttempts, {}, {}});
    onCloseCode(code, refusal);
}

// Looks the close code up among the server's refusals. A match sets the owner's flag for it and
// m_manualClose, which stops reconnection; two codes share isDuplicateConnect. The table is
// static, so the returned pointer stays valid, and null means an ordinary close.
const ServerCore::Refusal* ServerCore::markRefusal(int code) {
    static const Refusal kRefusals[] = {
        {JovantaServer::DUPLICATE_LOGIN_CODE, "接続に失敗(多重ログイン)",
         &JovantaServer::m_isDuplicateConnect, "isDuplicateConnect"},
        {JovantaServer::INACTIVE_PARTY_LOGIN_CODE, "接続に失敗(ぱーてぃーなし)",
         &JovantaServer::m_isInactivePartyError, "isInactivePartyError"},
        {JovantaServer::INACTIVE_CONTROLLER_ID_LOGIN_CODE, "接続に失敗(コントローラー番号未登録)",
         &JovantaServer::m_isInactiveControllerIdError, "isInactiveControllerIdError"},
        {JovantaServer::DIFFERENT_PARTY_LOGIN_CODE, "接続に失敗(ぱーてぃー違い)",
         &JovantaServer::m_isDifferentPartyError, "isDifferentPartyError"},
        {JovantaServer::DIFFERENT_DEVICE_UNIQUE_ID_LOGIN_CODE, "接続に失敗(多重ログイン)",
         &JovantaServer::m_isDuplicateConnect, "isDuplicateConnect"},
        {JovantaServer::DUPLICATE_NAME_ERROR_CODE, "接続に失敗(名前重複)",
         &JovantaServer::m_isDuplicateNameError, "isDuplicateNameError"},
        {JovantaServer::FORCE_VERSION_UP_ERROR_CODE, "接続に失敗(強制バージョンアップ)",
         &JovantaServer::m_isForceVersionUp, "isForceVersionUp"},
        {JovantaServer::PASSWORD_ERROR_CODE, "接続に失敗(パスワードエラー)",
         &JovantaServer::m_isPasswordError, "isPasswordError"},
    };
    for (const auto& refusal : kRefusals) {
        if (refusal.code == code) {
            (m_owner.*refusal.flag) = true;
            m_owner.m_manualClose = true;
            return &refusal;
        }
    }
    return nullptr;
}

void ServerCore::onCloseCode(int code, const Refusal* refusal) {
    if (refusal != nullptr) {
        qCWarning(lcConnection).noquote() << refusal->log;
        emitEvent({ConnectionEvent::Kind::Refused, code, 0, refusal->flagName, refusal->log});
        return;
    }
    // A code that is no refusal leads to a new attempt whatever its number, unless the close was
    // marked as wanted.
    if (m_owner.m_manualClose) {
        return;
    }
    qCInfo(lcConnectionState) << "再接続...";
    emitEvent(
        {ConnectionEvent::Kind::ReconnectPlanned, code, m_connection->failedAttempts, {}, {}});
    m_reconnectTimer->start(m_settings.reconnectDelay);
}

void ServerCore::onReconnectTimer() {
    // The state may have changed during the delay, so both conditions are checked again.
    if (!m_connection || m_owner.m_manualClose) {
        return;
    }
    // Read before startAttempt, which sets the count to 0 when it refuses. Were the limit 5, the
    // timer after the fifth failure would be refused, and the event would still report 5.
    const int failedSoFar = m_connection->failedAttempts;
    switch (startAttempt()) {
    case AttemptStart::Started:
        emitEvent({ConnectionEvent::Kind::ReconnectAttempt, 0, failedSoFar, {}, {}});
        break;
    case AttemptStart::Busy:
        break;
    case AttemptStart::Refused:
        qCWarning(lcConnection) << "再接続失敗";
        m_owner.m_isReConnectFail = true;
        emitEvent({ConnectionEvent::Kind::ReconnectFailed, 0, failedSoFar, "isReConnectFail", {}});
        break;
    }
}

// Sends a ping at each tick unless one is unanswered, and ends the attempt when the server has
// been silent too long. With an interval of 10 s and a limit of 15 s, a ping sent at 10 s is still
// within the limit at 20 s and leads to the end at 30 s.
void ServerCore::onPingTimer() {
    if (!m_connection || m_connection->socket == nullptr || !m_connection->opened) {
        m_pingTimer->stop();
        return;
    }
    if (m_heardBytes) {
        m_heardBytes = false;
        m_lastBytes.restart();
    }
    const qint64 limit = m_settings.pongTimeout.count();
    // A server cannot answer a ping in the middle of a frame: a message still streaming in keeps
    // the connection, within the client's bound on how long one message may take.
    const bool streaming =
        m_connection->socket->receivingMessage() && m_lastBytes.elapsed() < limit;
    // All of these must hold: a missing pong alone does not end a connection on which whole
    // messages still arrive.
    if (m_pingOutstanding && m_sincePing.elapsed() >= limit && m_lastHeard.elapsed() >= limit &&
        !streaming) {
        qCWarning(lcConnection) << "サーバーの応答がありません(ping)";
        finishAttempt(m_connection->attemptId, kAbnormalClosure);
        return;
    }
    // At most one ping is under way. Sending another would restart m_sincePing, and with an
    // interval shorter than the limit the limit would never be reached.
    if (!m_pingOutstanding) {
        m_pingOutstanding = true;
        m_sincePing.start();
        m_connection->socket->ping();
    }
}

// Detaches the socket and ends it, at once or with a closing handshake. The connection itself
// stays, so a later attempt can use its plan.
void ServerCore::releaseSocket(bool graceful) {
    m_alive = false;
    m_pingTimer->stop();
    if (!m_connection || m_connection->socket == nullptr) {
        return;
    }
    Internal::WebSocketClient* ws = m_connection->socket;
    // Detached and without callbacks before it is ended, so that `abort` cannot lead back into
    // finishAttempt.
    m_connection->socket = nullptr;
    m_connection->opened = false;
    ws->clearCallbacks();
    if (graceful && ws->isOpen()) {
        // The client ends its socket once the server answers the close, or after its grace period.
        Internal::WebSocketClient::Callbacks last;
        // The socket now looks after itself: nothing here points to it any more, so its last
        // callback has to delete it.
        last.onDisconnected = [ws] {
            ws->deleteLater();
        };
        ws->setCallbacks(std::move(last));
        ws->close(kNormalClosure);
        return;
    }
    ws->abort();
    // Deleted from the event loop, because this can run inside one of the socket's own callbacks.
    ws->deleteLater();
}

void ServerCore::close() {
    m_reconnectTimer->stop();
    if (!m_connection) {
        m_alive = false;
        return;
    }
    // Both are read before releaseSocket clears them.
    const bool wasAlive = m_connection->socket != nullptr && m_connection->opened;
    const bool hadSocket = m_connection->socket != nullptr;
    releaseSocket(true);
    // The socket's callbacks are gone by now, so the Closed event has to be sent from here.
    // Closing while only a reconnection was planned sends none.
    if (hadSocket) {
        emitEvent(
            {ConnectionEvent::Kind::Closed, kNormalClosure, 0, {}, "closed by the application"});
    }
    // Only a connection that was open is forgotten. One still connecting or waiting to reconnect
    // keeps its plan, so reconnectManually can try it again.
    if (wasAlive) {
        m_connection.reset();
    }
}

void ServerCore::reconnectManually() {
    if (!m_connection) {
        return;
    }
    qCInfo(lcConnectionState) << "手動再接続...";
    // Stopped so that the planned attempt does not come on top of this one.
    m_reconnectTimer->stop();
    // An attempt already under way counts as not started too. After a refusal the count is 0
    // again, so the next call can start.
    if (startAttempt() != AttemptStart::Started) {
        qCWarning(lcConnection) << "再接続失敗(Reconnect)";
    }
}

// Nothing is queued for later: without an open connection the text is dropped, and the caller
// learns of it only through the log.
void ServerCore::send(const std::string& text, const std::string& rid) {
    if (!m_connection || m_connection->socket == nullptr || !m_connection->opened) {
        qCWarning(lcConnection).noquote() << "送信できません(未接続): rid =" << ToQString(rid);
        return;
    }
    m_connection->socket->sendText(QByteArray::fromStdString(text));
}

// Reads just the message type first, so that a notification nobody handles is never decoded in
// full. Party lists take their own way through the queue, as their pictures may have to be
// downloaded; other types go straight to their slot.
void ServerCore::dispatch(const std::string& text) {
    if (text.empty()) {
        return;
    }
    const auto peek = Internal::MessageTypePeek::Read(text);
    if (!peek.messageType) {
        qCWarning(lcConnection).noquote() << "受信データを解析できません:" << ToQString(peek.error);
        return;
    }
    const auto type = static_cast<MessageType>(*peek.messageType);
    if (type == MessageType::PARTY_INFO) {
        {
            // Asked before decoding, so that without a handler no list is parsed and no picture
            // fetched.
            std::lock_guard lock(m_mutex);
            if (!m_partyHandler) {
                return;
            }
        }
        auto rpi = Decode<RecievePartyInfo>(text);
        if (!rpi) {
            qCWarning(lcConnection).noquote()
                << "受信データを解析できません(PARTY_INFO):" << ToQString(rpi.error().message);
            return;
        }
        enqueuePartyInfo(std::move(rpi).value());
        return;
    }
    std::shared_ptr<const JovantaServer::DispatchSlot> slot;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_slots.find(static_cast<std::int32_t>(type));
        if (found == m_slots.end()) {
            return;
        }
        // Copied out so that the slot runs without the lock and may itself set or remove slots.
        slot = found->second;
    }
    try {
        // A slot returns a text when the message could not be decoded; exceptions from the handler
        // are caught separately below.
        if (const auto error = (*slot)(text)) {
            qCWarning(lcConnection).noquote()
                << QStringLiteral("受信データを解析できません(%1):").arg(static_cast<int>(type))
                << ToQString(*error);
        }
    } catch (const std::exception& e) {
        qCWarning(lcConnection).noquote() << "受信ハンドラで例外:" << e.what();
    } catch (...) {
        qCWarning(lcConnection) << "受信ハンドラで例外";
    }
}

void ServerCore::enqueuePartyInfo(RecievePartyInfo rpi) {
    auto resolved = m_images->Resolve(std::move(rpi), storeCode());
    // Queued before onReady: with all pictures cached the result is complete already, and
    // drainPartyInfo has to find it in the queue.
    m_partyQueue.push_back(resolved);
    resolved.onReady([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->drainPartyInfo();
        }
    });
}

void ServerCore::drainPartyInfo() {
    // Party lists keep their arrival order among themselves: a later list that needed no
    // download must not be overwritten by an earlier one that finishes after it.
    if (m_draining) {
        return;
    }
    // A handler can cause another list to arrive while it runs. The nested call then returns at
    // once, and this loop delivers the new list after the current one.
    m_draining = true;
    // Only the front is looked at. If list A waits for pictures and list B is ready, B stays until
    // A is complete, and then both go out in order.
    while (!m_partyQueue.empty() && m_partyQueue.front().isReady()) {
        const auto resolved = m_partyQueue.front();
        m_partyQueue.pop_front();
        std::shared_ptr<const PartyHandler> handler;
        {
            std::lock_guard lock(m_mutex);
            // Read anew for each list, so a handler changed or removed in between holds for the
            // next one.
            handler = m_partyHandler;
        }
        // A failed result, as when the picture store has gone, is dropped without holding up the
        // lists behind it.
        if (!handler || !resolved.ok()) {
            continue;
        }
        try {
            (*handler)(resolved.value());
        } catch (const std::exception& e) {
            qCWarning(lcConnection).noquote() << "受信ハンドラで例外:" << e.what();
        } catch (...) {
            qCWarning(lcConnection) << "受信ハンドラで例外";
        }
    }
    m_draining = false;
}

// Ends everything without events or a closing handshake. The socket goes before the connection
// that points to it, and party lists still queued are not delivered; a picture fetch ending later
// finds the queue empty.
void ServerCore::shutdown() {
    m_reconnectTimer->stop();
    releaseSocket(false);
    m_connection.reset();
    m_partyQueue.clear();
    std::lock_guard lock(m_mutex);
    m_slots.clear();
    m_partyHandler.reset();
    m_eventHandler.reset();
}

} // namespace Jovanta::Utility::Server

/*
 * Runs a server that plays the store service for its clients. start() loads the fixture, then
 * opens the WebSocket port, the control port and, if asked, the video feed. An accepted socket
 * becomes a session, passes the login rules and receives the initial state; its later texts go to
 * the router, whose change bits announce() turns into broadcasts. m_sessions owns the sessions,
 * while the indexes by socket, controller number and name hold bare pointers that must come and go
 * with them. A superseded session stays listed until its socket closes, but broadcasts skip it.
 */
#include "internal/RehearsalCore.h"

#include "internal/FixtureLoader.h"
#include "internal/FrameFanout.h"
#include "internal/Listener.h"
#include "internal/VideoFeed.h"
#include "jovanta/connection/QtText.h"
#include "jovanta/wire/EnumUtils.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <deque>
#include <QDateTime>
#include <QTimer>
#include <QUdpSocket>
#include <QUrlQuery>

namespace Jovanta::Rehearsal {
namespace {

constexpr quint16 kCloseNormal = 1000;
constexpr quint16 kClosePolicy = 1008;
/// Another device holds the login now.
constexpr quint16 kCloseTakenOver = 4005;
/// Texts kept for the control API's report; the oldest go first.
constexpr qsizetype kReceivedKept = 10000;
/// Connections the system holds for the server before it accepts them: a venue's phones come in
/// a burst of thousands when the party starts.
constexpr int kListenBacklog = 4096;

/// A whole unmasked text frame, as a server sends it.
QByteArray TextFrame(const QByteArray& utf8) {
    QByteArray frame;
    const auto size = static_cast<quint64>(utf8.size());
    // Ten bytes is the longest header: one for the opcode, one for the length marker and eight for
    // a 64-bit length.
    frame.reserve(utf8.size() + 10);
    frame.append(static_cast<char>(0x81)); // the last frame of a text message
    // The length takes the shortest form that fits: 125 is a single byte, while 300 becomes the
    // marker 126 followed by 1 and 44, because 300 = 1 * 256 + 44.
    if (size < 126) {
        frame.append(static_cast<char>(size));
    } else if (size <= 0xFFFF) {
        frame.append(static_cast<char>(126));
        frame.append(static_cast<char>(size >> 8));
        frame.append(static_cast<char>(size & 0xFF));
    } else {
        frame.append(static_cast<char>(127));
        // The high byte goes first: a size of 70000 is written as five zero bytes, then 1, 17 and
        // 112.
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame.append(static_cast<char>((size >> shift) & 0xFF));
        }
    }
    frame.append(utf8);
    return frame;
}

DataType::ApplicationInfo infoOf(const Session& session) {
    const auto& login = session.login;
    DataType::ApplicationInfo info;
    // connectedApps() reads a conn of 0 as "nobody connected", so every live session must report 1
    // here.
    info.conn = 1;
    info.version = login.version;
    info.ip = login.ip;
    info.lastUpdateTime = session.since;
    info.deviceUniqueId = login.deviceId;
    info.terminalId = login.id;
    return info;
}

} // namespace

// The guests take their seed from m_options because the parameter has already been moved from;
// m_options must therefore stay declared before m_guests. The body ties each engine signal to the
// broadcast of what changed, so moves the engine makes on its own reach the clients as well as
// those made by a request.
RehearsalCore::RehearsalCore(RehearsalOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_guests(m_options.seed),
      m_engine(m_state, m_guests), m_router(m_state, m_engine) {
    m_engine.setPlayTime(m_options.playTimeSeconds);
    // Handled here rather than through announce(), since the video feed has to show the same
    // contents. m_video is null when no feed runs, and a party that no longer exists is passed
    // over.
    connect(&m_engine, &ContentEngine::contentsChanged, this, [this](int partyId) {
        if (auto* data = m_state.party(partyId)) {
            broadcast(Notifications::contents(*data));
            if (m_video) {
                m_video->show(data->contents);
            }
        }
    });
    connect(&m_engine, &ContentEngine::rankingChanged, this,
            [this](int partyId) { announce(kRanking, partyId); });
    connect(&m_engine, &ContentEngine::teamRankingChanged, this,
            [this](int partyId) { announce(kTeamRanking, partyId); });
    connect(&m_engine, &ContentEngine::groupRankingChanged, this,
            [this](int partyId) { announce(kGroupRanking, partyId); });
    connect(&m_engine, &ContentEngine::bingoChanged, this,
            [this](int partyId) { announce(kBingo, partyId); });
    connect(&m_engine, &ContentEngine::groupsChanged, this,
            [this](int partyId) { announce(kGroups | kParties, partyId); });
    connect(&m_engine, &ContentEngine::controllersChanged, this,
            [this] { announce(kControllers, 0); });
}

RehearsalCore::~RehearsalCore() {
    // Held answers go while their sockets still exist.
    m_heldAnswers.clear();
    // A socket being destroyed reports its disconnection; nobody is listening any more.
    for (auto& session : m_sessions) {
        session->socket->disconnect(this);
    }
    // The indexes point into m_sessions, so they are emptied before the sessions themselves are
    // freed.
    m_bySocket.clear();
    m_phonesById.clear();
    m_phonesByName.clear();
    m_apps.clear();
    m_sessions.clear();
}

// Returns the error text, or nothing on success. The fixture comes first because the later steps
// use it: the video address may come from the store, and a client may log in once the port is
// open.
std::optional<QString> RehearsalCore::start() {
    m_startedAt = QDateTime::currentMSecsSinceEpoch();
    auto loaded = FixtureLoader::load(m_options.fixturePath);
    if (auto* error = std::get_if<QString>(&loaded)) {
        return *error;
    }
    auto& fixture = std::get<LoadedFixture>(loaded);
    m_state = std::move(fixture.state);
    m_pictures = std::move(fixture.pictures);

    // Clients speak TLS to a port whose number ends in 443, and this server speaks plain
    // WebSocket: a port the system picks is picked again until it does not end so.
    constexpr int kPortPicks = 20;
    for (int pick = 0; pick < kPortPicks; ++pick) {
        // Replacing the server also destroys the listener of the previous pick, its child, and so
        // gives that port back. Routes and the connection handler belong to the server and must be
        // set up again each time.
        m_http = std::make_unique<QHttpServer>();
        installHttpRoutes();
        connect(m_http.get(), &QHttpServer::newWebSocketConnection, this, [this] {
            while (m_http->hasPendingWebSocketConnections()) {
                acceptConnection(m_http->nextPendingWebSocketConnection());
            }
        });
        m_listener = new Listener(m_http.get());
        m_listener->setListenBacklogSize(kListenBacklog);
        m_port =
            m_listener->listen(m_options.address, m_options.port) ? m_listener->serverPort() : 0;
        if (m_port != 0) {
            m_http->bind(m_listener);
        }
        // A port the caller asked for is tried once and kept whatever its number. For a picked
        // one, 52443 % 1000 = 443 means another round, while 52444 ends the loop, as does a failed
        // listen, which leaves 0.
        if (m_options.port != 0 || m_port % 1000 != 443) {
            break;
        }
    }
    // Besides a failed listen, this catches the case where the last pick still ended in 443.
    if (m_port == 0 || (m_options.port == 0 && m_port % 1000 == 443)) {
        return QStringLiteral("cannot listen on %1:%2")
            .arg(m_options.address.toString())
            .arg(m_options.port);
    }
    m_control = std::make_unique<QHttpServer>();
    installControlRoutes();
    m_controlPort = m_control->listen(QHostAddress::LocalHost, m_options.controlPort);
    if (m_controlPort == 0) {
        return QStringLiteral("cannot listen for the control API on 127.0.0.1:%1")
            .arg(m_options.controlPort);
    }
    if (m_options.video) {
        // The option wins over the store's address, and a free local port is used only when both
        // are empty.
        QString address = m_options.videoAddress;
        if (address.isEmpty()) {
            address = QString::fromStdString(m_state.store.multicastAddress);
        }
        if (address.isEmpty()) {
            // A port of its own, so two rehearsals on one machine never show each other's screen.
            QUdpSocket probe;
            if (!probe.bind(QHostAddress::LocalHost, 0)) {
                return QStringLiteral("no free port for the video feed");
            }
            address = QStringLiteral("127.0.0.1:%1").arg(probe.localPort());
        }
        // Written back to the store, so that the store master sent to clients names the address
        // the feed really uses.
        m_state.store.multicastAddress = address.toStdString();
        m_video = std::make_unique<VideoFeed>(address);
        if (auto error = m_video->start()) {
            // Without a feed the pointer must be null, because the contentsChanged handler takes
            // any other value for a running one.
            m_video.reset();
            return error;
        }
    }
    return std::nullopt;
}

// Takes a new socket through its whole login. The session is registered before the rules are
// applied, so that refused and accepted logins are closed and removed by the same path, through
// onClosed().
void RehearsalCore::acceptConnection(std::unique_ptr<QWebSocket> socket) {
    const QUrl url = socket->requestUrl();
    const auto role = roleOfPath(url.path());
    QWebSocket* raw = socket.get();
    // Whole messages in one frame: split into frames of 512 KiB, a party list of thousands of
    // guests breaks a character in two at a frame's end, and the client's check of each frame's
    // UTF-8 then closes the connection (1007).
    raw->setOutgoingFrameSize(QWebSocket::maxOutgoingFrameSize());
    if (!role) {
        raw->close(static_cast<QWebSocketProtocol::CloseCode>(kClosePolicy),
                   QStringLiteral("unknown path"));
        raw->deleteLater();
        // deleteLater() now owns the deletion; the unique_ptr has to let go or the socket would be
        // deleted twice.
        socket.release();
        return;
    }
    auto login = LoginRequest::fromQuery(*role, QUrlQuery(url));
    auto session = std::make_unique<Session>();
    // Null when no accepted connection matches the peer; deliver() then sends through the
    // WebSocket instead.
    session->connection = m_listener->connectionFrom(raw->peerAddress(), raw->peerPort());
    session->socket = std::move(socket);
    session->login = login;
    // The handlers keep only the socket and look its session up on each call, so a signal that
    // comes after the session was removed finds nothing and does nothing.
    connect(raw, &QWebSocket::textMessageReceived, this,
            [this, raw](const QString& text) { onText(raw, text); });
    connect(raw, &QWebSocket::disconnected, this, [this, raw] { onClosed(raw); });
    addSession(std::move(session));

    emit requestLogged(
        QStringLiteral("%1 login store=%2 device=%3 force=%4")
            .arg(QLatin1String(roleName(*role)), QString::fromStdString(login.storeCode),
                 QString::fromStdString(login.deviceId),
                 login.forceLogin ? QStringLiteral("true") : QStringLiteral("false")));
    // Counted down once per login and checked before any rule, so the next m_refuseCount logins
    // fail whatever their role or password.
    if (m_refuseCount > 0) {
        --m_refuseCount;
        refuse(raw, login, m_refuseCode, "refused by the control API");
        return;
    }
    Session* holder =
        *role == Role::Controller ? holderOf(Role::Controller, login.id) : holderOf(*role);
    // This login is already registered, so when no other live session holds the role or number,
    // holderOf() returns the login itself, which must not count as its own rival.
    if (holder && holder->socket.get() == raw) {
        holder = nullptr;
    }
    std::optional<LoginHolder> holderInfo;
    if (holder) {
        holderInfo = LoginHolder{holder->login.deviceId};
    }
    std::vector<std::string> names;
    if (login.controllerName) {
        const auto [from, to] = m_phonesByName.equal_range(*login.controllerName);
        for (auto other = from; other != to; ++other) {
            // A phone coming back under its own number does not clash with itself. If phones 3 and
            // 7 share a name and 7 logs in again, the name is listed for phone 3 only.
            if (other->second->socket.get() != raw && other->second->login.id != login.id) {
                names.push_back(*login.controllerName);
            }
        }
    }
    const auto decision = LoginRules::decide(login, m_state, holderInfo, names);
    if (!decision.accepted) {
        refuse(raw, login, decision.closeCode, "login refused");
        return;
    }
    if (holder) {
        // Set before connectedApps() is called, so that the old session is left out of the
        // information it is sent, and before the close, so that onClosed() does not announce the
        // applications for it.
        holder->superseded = true;
        if (decision.takesOver) {
            // The device that lost its login is told so, and hears nothing more: first the
            // application info naming the device that holds the login now, then the close.
            send(holder->socket.get(), Notifications::applicationInfo(connectedApps()));
            holder->socket->close(static_cast<QWebSocketProtocol::CloseCode>(kCloseTakenOver),
                                  QStringLiteral("logged in from another device"));
        } else {
            // The same device comes back: its old connection is stale.
            holder->socket->close(static_cast<QWebSocketProtocol::CloseCode>(kCloseNormal));
        }
    }
    send(raw, Notifications::activeApiResponse(login.requestId, Enum::ApiResult::SUCCESS,
                                               "login accepted"));
    // Looked up afresh, because a failing send can remove the session at once. The socket pointer
    // still serves as a key then, since removeSession() only schedules its deletion.
    if (auto* session = sessionOf(raw)) {
        // infoOf() reports this time as the last update, so it has to be set before any
        // application info is built for the session.
        session->since = QDateTime::currentMSecsSinceEpoch();
        sendInitialData(*session);
    }
    announceApps();
}

// Answers the login with an error, then closes with the given code; the text must go first, as
// nothing can be sent after the close. Marking the session superseded keeps it out of broadcasts
// and of holderOf() while the close is under way.
void RehearsalCore::refuse(QWebSocket* socket, const LoginRequest& login, int code,
                           const char* why) {
    emit requestLogged(QStringLiteral("%1 login refused with %2")
                           .arg(QLatin1String(roleName(login.role)))
                           .arg(code));
    send(socket, Notifications::activeApiResponse(login.requestId, Enum::ApiResult::ERROR, why));
    if (auto* session = sessionOf(socket)) {
        session->superseded = true;
    }
    socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), QString::fromLatin1(why));
}

// Sends a client the state it starts from. A register gets the application info alone, and a phone
// its own controller, its party's contents if that party exists, and the groups. The other roles
// get the store, all parties with their rankings and bingo, and the controllers.
void RehearsalCore::sendInitialData(Session& session) {
    QWebSocket* socket = session.socket.get();
    const Role role = session.login.role;
    if (role == Role::Register) {
        send(socket, Notifications::applicationInfo(connectedApps()));
        return;
    }
    if (role == Role::Controller) {
        send(socket, Notifications::ownController(m_state.controller(session.login.id)));
        if (auto* data = m_state.party(session.login.partyId)) {
            send(socket, Notifications::contents(*data));
        }
        send(socket, Notifications::groupQuiz(m_state));
        return;
    }
    send(socket, Notifications::storeMaster(m_state));
    send(socket, Notifications::applicationInfo(connectedApps()));
    send(socket, Notifications::partyInfo(m_state));
    send(socket, Notifications::partyConfig(m_state));
    // The party the moderator works on comes last, so it is the latest state a client holds.
    std::vector<const PartyData*> order;
    const PartyData* started = m_state.startedParty();
    for (const auto& data : m_state.parties) {
        // Compared by address, which requires startedParty() to point into m_state.parties. With
        // parties 1, 2 and 3 and party 2 started, the order is 1, 3, 2.
        if (&data != started) {
            order.push_back(&data);
        }
    }
    if (started) {
        order.push_back(started);
    }
    for (const auto* data : order) {
        send(socket, Notifications::contents(*data));
        send(socket, Notifications::rankingAll(*data));
        send(socket, Notifications::rankingTeam(*data));
        send(socket, Notifications::rankingGroup(*data));
        send(socket, Notifications::bingo(*data));
    }
    send(socket, Notifications::groupQuiz(m_state));
    send(socket, Notifications::controllers(m_state));
}

// Handles one text from a client: the router applies it, the sender gets the answer, and only then
// is the change broadcast. The sender thus learns the result of its request before it sees the new
// state. A text that is not a request is logged but gets no answer.
void RehearsalCore::onText(QWebSocket* socket, const QString& text) {
    auto* session = sessionOf(socket);
    if (!session) {
        return;
    }
    const Role role = session->login.role;
    if (session->superseded) {
        remember(role, text, Enum::ActionType::BLANK);
        return;
    }
    const auto handled = m_router.handle(role, text.toStdString());
    remember(role, text, handled.act);
    if (!handled.request) {
        emit requestLogged(QStringLiteral("%1 dropped a text that is not a request: %2")
                               .arg(QLatin1String(roleName(role)),
                                    QString::fromStdString(handled.outcome.message)));
        return;
    }
    const auto actName = Enum::EnumUtils::GetDescription(handled.act);
    emit requestLogged(QStringLiteral("%1 %2 (%3) rid=%4 %5")
                           .arg(QLatin1String(roleName(role)))
                           .arg(static_cast<int>(handled.act))
                           .arg(ToQString(actName), QString::fromStdString(handled.rid),
                                handled.outcome.ok ? QStringLiteral("ok")
                                                   : QString::fromStdString(
                                                         "refused: " + handled.outcome.message)));
    send(socket, Notifications::activeApiResponse(handled.rid,
                                                  handled.outcome.ok ? Enum::ApiResult::SUCCESS
                                                                     : Enum::ApiResult::ERROR,
                                                  handled.outcome.message));
    if (handled.outcome.ok) {
        // The router reports what changed as bits; a refused request announces nothing, even if
        // bits were set.
        announce(handled.changes, handled.partyId);
        if (handled.calledController > 0) {
            answerCall(handled.calledController);
        }
    }
}

void RehearsalCore::remember(Role role, const QString& text, Enum::ActionType act) {
    QString kept = text;
    if (act == Enum::ActionType::EDIT_STORE_MASTER) {
        // The store's passwords are not repeated to whoever reads the record.
        auto request = DataType::Decode<DataType::EditStoreMasterRequest>(text.toStdString());
        if (request.ok()) {
            auto masked = request.value();
            // An empty password stays empty, so the record still shows whether one was given.
            masked.store.password = masked.store.password.empty() ? "" : "***";
            masked.store.controllerPassword = masked.store.controllerPassword.empty() ? "" : "***";
            kept = QString::fromStdString(DataType::Encode(masked));
        }
    }
    m_received.append(QLatin1String(roleName(role)) + QLatin1Char('\t') + kept);
    // One text is added per call, so removing one is enough to hold the limit: the 10001st pushes
    // out the first.
    if (m_received.size() > kReceivedKept) {
        m_received.removeFirst();
    }
}

void RehearsalCore::onClosed(QWebSocket* socket) {
    const auto* session = sessionOf(socket);
    if (session == nullptr) {
        return;
    }
    // Read before removeSession(), which frees the session. A superseded one was already left out
    // of the application info, so its end changes nothing there.
    const bool wasLive = !session->superseded;
    removeSession(socket);
    if (wasLive) {
        announceApps();
    }
}

// Registers a session in the indexes and hands its ownership to m_sessions. Role, controller
// number and name serve as keys and must not change afterwards, because removeSession() finds the
// entries by them. The rising serial records the order of arrival.
void RehearsalCore::addSession(std::unique_ptr<Session> session) {
    Session* added = session.get();
    added->serial = ++m_serials;
    m_bySocket.emplace(added->socket.get(), added);
    if (added->login.role == Role::Controller) {
        m_phonesById.emplace(added->login.id, added);
        if (added->login.controllerName) {
            m_phonesByName.emplace(*added->login.controllerName, added);
        }
    } else {
        m_apps.push_back(added);
    }
    m_sessions.push_back(std::move(session));
}

void RehearsalCore::removeSession(QWebSocket* socket) {
    const auto found = m_bySocket.find(socket);
    if (found == m_bySocket.end()) {
        return;
    }
    Session* session = found->second;
    m_bySocket.erase(found);
    // Several sessions can share a number or a name, for instance while an old connection of a
    // phone is closing, so only the entry that points to this session is erased.
    const auto forget = [session](auto& index, const auto& key) {
        const auto [from, to] = index.equal_range(key);
        for (auto it = from; it != to; ++it) {
            if (it->second == session) {
                index.erase(it);
                return;
            }
        }
    };
    if (session->login.role == Role::Controller) {
        forget(m_phonesById, session->login.id);
        if (session->login.controllerName) {
            forget(m_phonesByName, *session->login.controllerName);
        }
    } else {
        std::erase(m_apps, session);
    }
    // The socket is released and deleted later because this runs inside its own disconnected
    // signal; destroying it together with the session would pull it away from under the code that
    // is still emitting.
    const auto it = std::find_if(m_sessions.begin(), m_sessions.end(),
                                 [session](const auto& s) { return s.get() == session; });
    (*it)->socket.release()->deleteLater();
    m_sessions.erase(it);
}

// Broadcasts the notifications named by the change bits in a fixed order, whatever order the
// changes were made in. The first five concern the whole store and need no party, so callers may
// pass party 0 with them; the others are dropped if the party is unknown.
void RehearsalCore::announce(std::uint32_t changes, int partyId) {
    auto* data = m_state.party(partyId);
    if (changes & kParties) {
        broadcast(Notifications::partyInfo(m_state));
    }
    if (changes & kConfigs) {
        broadcast(Notifications::partyConfig(m_state));
    }
    if (changes & kStore) {
        broadcast(Notifications::storeMaster(m_state));
    }
    if (changes & kGroups) {
        broadcast(Notifications::groupQuiz(m_state));
    }
    if (changes & kControllers) {
        announceControllers();
    }
    if (!data) {
        return;
    }
    if (changes & kContents) {
        broadcast(Notifications::contents(*data));
    }
    if (changes & kRanking) {
        broadcast(Notifications::rankingAll(*data));
    }
    if (changes & kTeamRanking) {
        broadcast(Notifications::rankingTeam(*data));
    }
    if (changes & kGroupRanking) {
        broadcast(Notifications::rankingGroup(*data));
    }
    if (changes & kBingo) {
        broadcast(Notifications::bingo(*data));
    }
    if (changes & kGuestUpdate) {
        broadcast(Notifications::guestUpdate(partyId));
    }
}

void RehearsalCore::answerCall(int controllerId) {
    // A phone that is connected answers for itself; the simulated answer is only for controllers
    // without a live session.
    if (holderOf(Role::Controller, controllerId)) {
        return;
    }
    // The simulated guest answers the call on the phone after a moment.
    QTimer::singleShot(static_cast<int>(m_engine.playTime() * 1000), this, [this, controllerId] {
        // The controller is looked up when the timer fires, since a pointer taken at the call
        // could be stale by then. If it has gone meanwhile, nothing happens.
        if (auto* controller = m_state.controller(controllerId)) {
            controller->callStatus = Enum::CallStatus::ANSWERED;
            announce(kControllers, 0);
        }
    });
}

void RehearsalCore::send(QWebSocket* socket, const std::string& text) {
    socket->sendTextMessage(QString::fromStdString(text));
}

// Encodes and frames the text once for all live sessions. The deliveries point at these two local
// buffers, which is sound because deliver() has finished with them when it returns.
void RehearsalCore::broadcast(const std::string& text) {
    const QByteArray utf8 = QByteArray::fromStdString(text);
    const QByteArray frame = TextFrame(utf8);
    std::vector<Delivery> deliveries;
    deliveries.reserve(m_sessions.size());
    for (const auto& session : m_sessions) {
        if (!session->superseded) {
            deliveries.push_back({session.get(), &utf8, &frame});
        }
    }
    deliver(deliveries);
}

// Delivers in two passes: sockets that need the ordinary path are written one by one, the
// moderator's first, while idle ones are collected and written together at the end. The deliveries
// and the buffers they point to must outlive the call.
void RehearsalCore::deliver(const std::vector<Delivery>& deliveries) {
    // The moderator leads the show: its tablet hears first. A failing send may end its session
    // on the spot: take what is needed of every session first.
    struct Target {
        QPointer<QWebSocket> socket;
        QPointer<QTcpSocket> connection;
        const Delivery* delivery;
    };
    std::vector<Target> targets;
    targets.reserve(deliveries.size());
    const Session* moderator = holderOf(Role::Moderator);
    for (const auto& delivery : deliveries) {
        Target target{delivery.session->socket.get(), delivery.session->connection, &delivery};
        if (delivery.session == moderator) {
            targets.insert(targets.begin(), target);
        } else {
            targets.push_back(target);
        }
    }
    // Connections with nothing waiting to go out take their frame straight on their
    // descriptor, all at once after the moderator's; the others queue it behind what they hold,
    // so that it keeps its place among the socket's own frames.
    std::vector<FrameFanout::Write> direct;
    std::vector<std::pair<QPointer<QTcpSocket>, const QByteArray*>> directConnections;
    for (const auto& [socket, connection, delivery] : targets) {
        // An earlier send in this loop may have closed or deleted this socket, so its state is
        // checked just before use.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            continue;
        }
        const bool known = connection && connection->state() == QAbstractSocket::ConnectedState;
        // The session pointer is only compared, never followed, because the session may have been
        // removed since the targets were collected.
        const bool moderators = delivery->session == moderator;
        // Writing on the descriptor bypasses the socket's own buffer. With bytes still waiting
        // there, the new frame would overtake them and could land in the middle of another frame,
        // so only an empty buffer qualifies.
        if (known && !moderators && connection->bytesToWrite() == 0) {
            direct.push_back({connection->socketDescriptor(), delivery->frame});
            // Kept at the same index as its entry in direct, so that the results can be matched
            // after writeAll().
            directConnections.emplace_back(connection, delivery->frame);
            continue;
        }
        if (known) {
            connection->write(*delivery->frame);
        } else {
            socket->sendTextMessage(QString::fromUtf8(*delivery->text));
        }
        // Written now, not on a later turn of the event loop that first asks every one of
        // thousands of sockets whether it can take data.
        socket->flush();
    }
    FrameFanout::writeAll(direct);
    for (std::size_t i = 0; i < direct.size(); ++i) {
        const auto& [connection, frame] = directConnections[i];
        // A negative result counts as nothing written, so the whole frame is then queued. If 600
        // of 1000 bytes went out, the remaining 400 follow; the receiver could not read any later
        // frame until this one is complete.
        const qint64 written = std::max<qint64>(direct[i].written, 0);
        if (written < frame->size() && connection) {
            // A full buffer takes the rest when it drains; a broken connection reports itself
            // on that write.
            connection->write(frame->mid(written));
        }
    }
}

// Broadcasts the application info only if its text differs from the last one sent. Phones do not
// appear in it, so thousands of them logging in cause no broadcast to everyone.
void RehearsalCore::announceApps() {
    auto text = Notifications::applicationInfo(connectedApps());
    if (text == m_lastApps) {
        return;
    }
    m_lastApps = std::move(text);
    broadcast(m_lastApps);
}

// The applications share one text with all controllers, while each phone gets a text about its
// own, null if its number is not in the store.
void RehearsalCore::announceControllers() {
    const QByteArray all = QByteArray::fromStdString(Notifications::controllers(m_state));
    const QByteArray allFrame = TextFrame(all);
    // Built once, so that finding each phone's controller does not mean a walk through the whole
    // list per session.
    std::map<int, const DataType::Controller*> byId;
    for (const auto& controller : m_state.controllers) {
        byId.emplace(controller.controllerId, &controller);
    }
    std::vector<Delivery> deliveries;
    deliveries.reserve(m_sessions.size());
    // Each phone's own text and frame; kept in place while the deliveries point at them.
    std::deque<std::pair<QByteArray, QByteArray>> own;
    for (const auto& session : m_sessions) {
        if (session->superseded) {
            continue;
        }
        if (session->login.role != Role::Controller) {
            deliveries.push_back({session.get(), &all, &allFrame});
            continue;
        }
        const auto it = byId.find(session->login.id);
        auto text = QByteArray::fromStdString(
            Notifications::ownController(it == byId.end() ? nullptr : it->second));
        auto frame = TextFrame(text);
        // Adding to the end of a deque leaves references to its earlier elements valid; a vector
        // could move them and break the deliveries already made.
        const auto& [ownText, ownFrame] = own.emplace_back(std::move(text), std::move(frame));
        deliveries.push_back({session.get(), &ownText, &ownFrame});
    }
    deliver(deliveries);
}

// Null once the session has been removed, which callers use to notice that a connection ended
// under them.
Session* RehearsalCore::sessionOf(QWebSocket* socket) {
    const auto found = m_bySocket.find(socket);
    return found != m_bySocket.end() ? found->second : nullptr;
}

Session* RehearsalCore::holderOf(Role role, int controllerId) {
    // The first live one in the order they came, as among all sessions.
    if (role == Role::Controller) {
        Session* first = nullptr;
        const auto [from, to] = m_phonesById.equal_range(controllerId);
        // The index is not relied on for order among equal numbers; the lowest serial decides who
        // came first.
        for (auto it = from; it != to; ++it) {
            if (!it->second->superseded &&
                (first == nullptr || it->second->serial < first->serial)) {
                first = it->second;
            }
        }
        return first;
    }
    // m_apps is filled in order of arrival, so the first match is the oldest live session of the
    // role.
    for (Session* session : m_apps) {
        if (!session->superseded && session->login.role == role) {
            return session;
        }
    }
    return nullptr;
}

ConnectedApps RehearsalCore::connectedApps() {
    ConnectedApps apps;
    // When two live sessions share a role, the later arrival overwrites the earlier. During a
    // login the new session is already listed, so it is the one reported.
    for (const Session* session : m_apps) {
        if (session->superseded) {
            continue;
        }
        switch (session->login.role) {
        case Role::Moderator:
            apps.moderator = infoOf(*session);
            break;
        case Role::Manager:
            apps.manager = infoOf(*session);
            break;
        case Role::Screen:
            apps.screen = infoOf(*session);
            break;
        case Role::Register:
            apps.registers.push_back(infoOf(*session));
            break;
        case Role::Controller:
            break;
        }
    }
    if (apps.screen.conn == 0) {
        // The rehearsal plays the screen application itself.
        apps.screen.conn = 1;
        apps.screen.version = "rehearsal";
        apps.screen.ip = "127.0.0.1";
        apps.screen.deviceUniqueId = "rehearsal-screen";
        // A fixed time rather than the present one; otherwise the text would differ at each call
        // and announceApps() would always broadcast.
        apps.screen.lastUpdateTime = m_startedAt;
    }
    return apps;
}

void RehearsalCore::dropAllConnections() {
    // Aborting reports the disconnection at once, which removes the session: walk a copy.
    std::vector<QPointer<QWebSocket>> sockets;
    for (const auto& session : m_sessions) {
        sockets.emplace_back(session->socket.get());
    }
    for (const auto& socket : sockets) {
        // Aborting one socket can lead to others being closed or deleted, in which case their
        // pointers here have become null.
        if (socket) {
            socket->abort();
        }
    }
}

// Closes the live moderator's connection with the given code, or returns false if there is none.
// The session is not marked superseded, so onClosed() announces that the moderator has gone.
bool RehearsalCore::closeModerator(int code) {
    auto* moderator = holderOf(Role::Moderator);
    if (!moderator) {
        return false;
    }
    moderator->socket->close(static_cast<QWebSocketProtocol::CloseCode>(code),
                             QStringLiteral("closed by the control API"));
    return true;
}

// Replaces any earlier setting instead of adding to it; a count of 0 lets logins reach the rules
// again.
void RehearsalCore::refuseNextLogins(int code, int count) {
    m_refuseCode = code;
    m_refuseCount = count;
}

// The text goes out as it stands, without the wire codec, to every session that is not superseded.
void RehearsalCore::sendRaw(const QString& text) {
    broadcast(text.toStdString());
}

// The same value also sets how long answerCall() waits: 1.5 seconds gives a timer of 1500 ms.
void RehearsalCore::setPlayTime(double seconds) {
    m_engine.setPlayTime(seconds);
}

void RehearsalCore::forceAnswer(std::optional<int> button) {
    if (button) {
        m_guests.forceButton(static_cast<Enum::Button>(*button));
    } else {
        m_guests.forceButton(std::nullopt);
    }
}

} // namespace Jovanta::Rehearsal

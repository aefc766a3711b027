#pragma once

// A whole screen stack for tests: real templates, a frame loop the test advances, a real
// moderator connection to a loopback WebSocket server run by the test, and a video player the
// test feeds with frames.

#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/FixedDeviceFacts.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/platform/video/VideoPlayer.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/shell/PingManager.h"
#include "jovanta/wire/JsonCodec.h"
#include "PlainTestPort.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThreadPool>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <vector>

namespace JovantaTest {

using namespace Jovanta;

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "jovanta-test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

/// Creates the application object before any test object (engines need it at construction).
class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { EnsureApplication(); }
};
inline testing::Environment* const kApplicationEnvironment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

/// Runs queued events and deletes what was scheduled for deletion.
inline void Pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// A video player whose frames come from the test.
class FakeVideoPlayer final : public Platform::VideoPlayer {
public:
    void Play() override {
        ++plays;
        playing = true;
    }
    void Stop() override {
        ++stops;
        playing = false;
        ClearFrame();
    }
    bool IsPlaying() const override { return playing; }
    void Push(const QImage& frame) { PresentFrame(frame); }

    bool playing = false;
    int plays = 0;
    int stops = 0;
};

/// A moderator login seen by the loopback server.
struct LoginRequest {
    QPointer<QWebSocket> socket;
    QString requestId;
    QString forceLogin;
    QString storeCode;
};

/// A loopback WebSocket server that stands in for the service's server: the test decides how
/// each login is answered.
class LoopbackServer {
public:
    LoopbackServer() : m_server(QStringLiteral("test"), QWebSocketServer::NonSecureMode) {
        Listen();
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
            while (QWebSocket* socket = m_server.nextPendingConnection()) {
                // Handed over without a parent: the server frees it when the test ends.
                socket->setParent(&m_server);
                QObject::connect(socket, &QWebSocket::textMessageReceived,
                                 [this, socket](const QString& text) {
                                     received.push_back(text);
                                     if (onText) {
                                         onText(socket, text);
                                     }
                                 });
                const QUrlQuery query(socket->requestUrl());
                LoginRequest login{socket, query.queryItemValue(QStringLiteral("r")),
                                   query.queryItemValue(QStringLiteral("f")),
                                   query.queryItemValue(QStringLiteral("s"))};
                logins.push_back(login);
                if (onLogin) {
                    onLogin(login);
                }
            }
        });
    }

    void Listen() {
        Testing::ListenOnPlainPort(m_server, m_port);
        m_port = m_server.serverPort();
    }
    /// Stops accepting and drops every open connection, so reconnecting fails.
    void GoDown() {
        m_server.close();
        for (auto& login : logins) {
            if (login.socket) {
                login.socket->abort();
            }
        }
    }
    quint16 Port() const { return m_port; }

    template <class Record> static void Send(const LoginRequest& login, const Record& record) {
        if (login.socket) {
            login.socket->sendTextMessage(QString::fromStdString(Server::DataType::Encode(record)));
        }
    }
    /// Sends to the newest connection.
    template <class Record> void Broadcast(const Record& record) {
        if (!logins.empty()) {
            Send(logins.back(), record);
        }
    }

    static void Answer(const LoginRequest& login, Server::Enum::ApiResult result) {
        Server::DataType::RecieveActiveApiResponse answer;
        answer.requestId = login.requestId.toStdString();
        answer.result = result;
        Send(login, answer);
    }
    static Server::DataType::RecieveApplicationInfo AppInfo(const std::string& moderatorDevice,
                                                            int screenConn = 1) {
        Server::DataType::RecieveApplicationInfo info;
        info.moderator.conn = moderatorDevice.empty() ? 0 : 1;
        info.moderator.deviceUniqueId = moderatorDevice;
        info.screen.conn = screenConn;
        return info;
    }
    /// Accepts the login: this device named as the moderator, then a successful answer.
    static void Accept(const LoginRequest& login) {
        Send(login, AppInfo("device-1"));
        Answer(login, Server::Enum::ApiResult::SUCCESS);
    }
    static void Refuse(const LoginRequest& login, int closeCode) {
        Answer(login, Server::Enum::ApiResult::ERROR);
        if (login.socket) {
            login.socket->close(static_cast<QWebSocketProtocol::CloseCode>(closeCode));
        }
    }

    std::function<void(const LoginRequest&)> onLogin;
    /// Called with every text a client sends, after it is kept in `received`.
    std::function<void(QWebSocket*, const QString&)> onText;
    std::vector<LoginRequest> logins;
    std::vector<QString> received;

private:
    QWebSocketServer m_server;
    quint16 m_port = 0;
};

class ShellHarness {
public:
    /// `player` replaces the test's own video player (a real one, for instance).
    explicit ShellHarness(Platform::VideoPlayer* player = nullptr) {
        EnsureApplication();
        window = std::make_unique<QQuickWindow>();
        window->resize(600, 960);
        // A hidden window's content is not resized by the window: sized here, so that screens
        // are scaled to it and taps reach what they would in the application.
        window->contentItem()->setSize(window->size());
        templates = std::make_unique<Platform::UiTemplates>(engine);
        Utility::Server::ConnectionSettings settings;
        settings.wsServer = "ws://127.0.0.1:" + std::to_string(server.Port()) + "/";
        settings.apiServer = "http://127.0.0.1:1/";
        settings.reconnectDelay = std::chrono::milliseconds(200);
        moderator = std::make_unique<Utility::Server::JovantaModerator>(
            network, settings, Utility::Server::DeviceInfo::Fixed("device-1", "127.0.0.1"));
        Model::ApplicationDefines defines;
        defines.CONNECTION_SERVER = "127.0.0.1:" + std::to_string(server.Port());
        defines.CONNECTION_SERVER_SCHEMA = "http";
        model = std::make_unique<Model::ModeratorModel>(*moderator, prefs, credentials, device,
                                                        defines);
        manager = std::make_unique<ScreenTransition::GameViewManager>(
            ScreenTransition::ShellServices{*model, loop, *templates, device,
                                            player != nullptr ? player : &video,
                                            [this] {
                                                ++quitCalls;
                                            }},
            Platform::UiElement(window->contentItem(), QString()));
        ping = std::make_unique<ScreenTransition::PingManager>(*model, loop);
    }

    ~ShellHarness() {
        manager.reset();
        // The test program keeps its application object to the end, so nothing else joins the
        // pool: a photo still decoding would run into the next test or the process's teardown.
        QThreadPool::globalInstance()->waitForDone();
        Pump();
        model.reset();
        moderator.reset();
        Pump();
    }

    /// One frame of `dt` seconds after the queued events.
    void Frame(double dt = Platform::FrameLoop::kFrameInterval) {
        Pump();
        loop.Advance(dt);
        Pump();
    }
    /// Frames for `seconds` of frame time.
    void RunFor(double seconds) {
        const int frames =
            static_cast<int>(std::ceil(seconds / Platform::FrameLoop::kFrameInterval - 1e-9));
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    /// Frames until `done` holds; false after 10 s of real time.
    bool FramesUntil(const std::function<bool()>& done, int limitMs = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limitMs) {
                return false;
            }
            Frame();
        }
        return true;
    }
    /// Events only (no frame time passes) until `done` holds; false after 10 s.
    bool EventsUntil(const std::function<bool()>& done, int limitMs = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limitMs) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    /// The base screen's object, or a null handle.
    Platform::UiElement Base() const {
        const auto& views = manager->Views();
        return views.empty() ? Platform::UiElement() : views.front()->Root();
    }
    /// The newest dialog instance named `name` directly under the base screen.
    Platform::UiElement Dialog(const QString& name) const {
        Platform::UiElement found;
        for (const auto& child : Base().Children()) {
            if (child.Name() == name && child.IsActiveInHierarchy()) {
                found = child;
            }
        }
        return found;
    }
    int CountDialogs(const QString& name) const {
        int count = 0;
        for (const auto& child : Base().Children()) {
            count += child.Name() == name ? 1 : 0;
        }
        return count;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<Platform::UiTemplates> templates;
    Platform::FrameLoop loop;
    LoopbackServer server;
    Utility::Server::NetworkThread network;
    std::unique_ptr<Utility::Server::JovantaModerator> moderator;
    Platform::MemoryPreferenceStore prefs;
    Platform::MemoryCredentialStore credentials;
    Platform::FixedDeviceFacts device{"device-1", "Android", 0.5F};
    FakeVideoPlayer video;
    std::unique_ptr<Model::ModeratorModel> model;
    std::unique_ptr<ScreenTransition::GameViewManager> manager;
    std::unique_ptr<ScreenTransition::PingManager> ping;
    int quitCalls = 0;
};

} // namespace JovantaTest

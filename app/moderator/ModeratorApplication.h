#pragma once

#include "jovanta/platform/Subscription.h"
#include "ModeratorSettings.h"

#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <vector>

namespace Jovanta::Model {
class ModeratorModel;
}
namespace Jovanta::Platform {
class CredentialStore;
class DeviceFacts;
class FrameLoop;
class PreferenceStore;
class UiTemplates;
class VlcVideoPlayer;
} // namespace Jovanta::Platform
namespace Jovanta::Rehearsal {
class RehearsalServer;
}
namespace Jovanta::ScreenTransition {
class FadeController;
class GameViewManager;
class PingManager;
} // namespace Jovanta::ScreenTransition
namespace Jovanta::Utility::Server {
class JovantaModerator;
}

/// The moderator application's object graph: window, templates, frame loop, connection, model,
/// screens and video player, and in rehearsal mode the stand-in server in the same process.
class ModeratorApplication {
public:
    explicit ModeratorApplication(ModeratorSettings settings);
    ~ModeratorApplication();
    ModeratorApplication(const ModeratorApplication&) = delete;
    ModeratorApplication& operator=(const ModeratorApplication&) = delete;

    /// Starts the stand-in server when asked, shows the window and opens the login screen once
    /// the stored password has been read; the error text when the start fails.
    std::optional<QString> Start();

    [[nodiscard]] QQuickWindow& Window() { return *m_window; }
    [[nodiscard]] Jovanta::ScreenTransition::GameViewManager& Manager() { return *m_manager; }
    [[nodiscard]] Jovanta::Model::ModeratorModel& Model() { return *m_model; }
    /// The stand-in server in rehearsal mode; none otherwise.
    [[nodiscard]] Jovanta::Rehearsal::RehearsalServer* Rehearsal() { return m_rehearsal.get(); }

private:
    void Build();
    void ShowSplash();
    void StartVideoAfterFirstFrame();
    void OpenLogin();
    void StoreRehearsalLogin();
    /// Once a frame while reporting: the screens as they start, and the quit points.
    void Report();
    /// "screen: <name>" and the screen's picture, as the options ask.
    void ReportScreen(const QString& name);

    ModeratorSettings m_settings;
    std::unique_ptr<Jovanta::Rehearsal::RehearsalServer> m_rehearsal;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<Jovanta::Platform::UiTemplates> m_templates;
    std::unique_ptr<Jovanta::Platform::PreferenceStore> m_prefs;
    std::unique_ptr<Jovanta::Platform::CredentialStore> m_credentials;
    std::unique_ptr<Jovanta::Platform::DeviceFacts> m_device;
    std::unique_ptr<Jovanta::Utility::Server::JovantaModerator> m_moderator;
    std::unique_ptr<Jovanta::Model::ModeratorModel> m_model;
    std::unique_ptr<Jovanta::Platform::VlcVideoPlayer> m_video;
    std::unique_ptr<Jovanta::ScreenTransition::GameViewManager> m_manager;
    std::unique_ptr<Jovanta::ScreenTransition::PingManager> m_ping;
    std::unique_ptr<Jovanta::ScreenTransition::FadeController> m_fade;
    Jovanta::Platform::Subscription m_report;
    Jovanta::Platform::Subscription m_reportAwake;
    // From the splash's first drawn frame to the end of its fade, for the start-up report.
    QElapsedTimer m_splashShown;
    QMetaObject::Connection m_splashDrawn;
    QMetaObject::Connection m_firstFrameDrawn;
    QString m_reportedScreen;
    std::vector<QPointer<QQuickItem>> m_reportedOverlays;
    bool m_quitting = false;
};

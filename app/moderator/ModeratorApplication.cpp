#include "ModeratorApplication.h"

#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/KeychainCredentialStore.h"
#include "jovanta/platform/MemoryCredentialStore.h"
#include "jovanta/platform/MemoryPreferenceStore.h"
#include "jovanta/platform/RegularFile.h"
#include "jovanta/platform/SettingsPreferenceStore.h"
#include "jovanta/platform/SystemDeviceFacts.h"
#include "jovanta/platform/ui/Accessibility.h"
#include "jovanta/platform/ui/CanvasScaler.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/platform/video/VlcVideoPlayer.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/screens/RegisterScreens.h"
#include "jovanta/shell/FadeController.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/shell/PingManager.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QThreadPool>

namespace {
Q_LOGGING_CATEGORY(lcApp, "jovanta.app")
}

using namespace Jovanta;
using ScreenTransition::ViewTitle;

// Only stores the settings; windows, stores and connections are made by Start.
ModeratorApplication::ModeratorApplication(ModeratorSettings settings)
    : m_settings(std::move(settings)) {}

ModeratorApplication::~ModeratorApplication() {
    Utility::Server::NetworkThread::Instance().setIdleHandler({});
    m_report.Reset();
    m_reportAwake.Reset();
    Platform::FrameLoop::GetInstance().Stop();
    m_fade.reset();
    m_manager.reset();
    // Photos still decoding on pool threads end with the screens, not in the process's teardown.
    QThreadPool::globalInstance()->waitForDone();
    m_ping.reset();
    m_model.reset();
    m_moderator.reset();
}

std::optional<QString> ModeratorApplication::Start() {
    if (m_settings.rehearsal) {
        Rehearsal::RehearsalOptions options;
        options.port = 0;
        options.fixturePath = m_settings.rehearsalFixture.isEmpty()
                                  ? Rehearsal::RehearsalOptions::demoFixturePath()
                                  : m_settings.rehearsalFixture;
        options.video = m_settings.rehearsalVideo;
        m_rehearsal = std::make_unique<Rehearsal::RehearsalServer>(options);
        if (auto error = m_rehearsal->start()) {
            return QStringLiteral("the stand-in server did not start: ") + *error;
        }
        const std::string address = "127.0.0.1:" + std::to_string(m_rehearsal->port());
        m_settings.defines.CONNECTION_SERVER = address;
        m_settings.defines.CONNECTION_SERVER_SCHEMA = "http";
        m_settings.defines.IMAGE_SERVER = address;
        m_settings.defines.IMAGE_SERVER_SCHEMA = "http";
        qCInfo(lcApp).noquote() << "rehearsal: stand-in server on"
                                << QString::fromStdString(address) << "store code"
                                << m_rehearsal->storeCode() << "(password in"
                                << (m_settings.rehearsalFixture.isEmpty()
                                        ? QStringLiteral("the demo fixture)")
                                        : m_rehearsal->fixturePath() + ")");
    }
    // The model reads the current defines when it is made.
    Model::ApplicationDefines::SetCurrent(m_settings.defines);
    Build();
    if (m_settings.rehearsal && m_settings.rehearsalLogin) {
        StoreRehearsalLogin();
    }
    qCInfo(lcApp) << "usage statistics and crash reports: no service is used";
    if (m_settings.reportScreens || m_settings.exitAfterFirstFrame ||
        m_settings.exitAfterMainMenu) {
        m_report = Platform::FrameLoop::GetInstance().OnFrame([this] { Report(); });
    }

    m_window->show();
    Platform::FrameLoop::GetInstance().Start();
    ShowSplash();
    StartVideoAfterFirstFrame();
    return std::nullopt;
}

// Shows the splash and hands it to a fade controller; when the fade is over, the splash is removed
// and the login opened. Nothing else in this class calls OpenLogin, so the program reaches its
// first screen through that callback.
void ModeratorApplication::ShowSplash() {
    Platform::UiElement stage(m_window->contentItem(), QString());
    Platform::UiElement splash = m_templates->Instantiate(
        QString::fromLatin1(ScreenTransition::FadeController::kTemplatePath), stage);
    // The splash has a picture for every way of holding the device: it fills the window.
    Platform::CanvasScaler::Attach(
        splash.Item(), stage.Item(), Platform::CanvasScaler::kReferenceWidth,
        Platform::CanvasScaler::kReferenceHeight, Platform::CanvasScaler::Fit::FillWidth);
    const bool reporting = m_settings.reportScreens || m_settings.exitAfterFirstFrame;
    if (reporting) {
        // Acts on the first frame only, by disconnecting itself. Starting the timer here measures
        // the time from the splash being visible, not from its creation.
        m_splashDrawn =
            QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, m_window.get(), [this] {
                QObject::disconnect(m_splashDrawn);
                m_splashShown.start();
                std::printf("splash: first frame\n");
                std::fflush(stdout);
            });
    }
    m_fade = std::make_unique<ScreenTransition::FadeController>(
        splash, *m_device, Platform::FrameLoop::GetInstance(), m_window->size(),
        [this, splash, reporting]() mutable {
            // The timer is invalid if the first frame was not reported, and then no duration is
            // printed.
            if (reporting && m_splashShown.isValid()) {
                std::printf("splash: faded out after %lld ms\n",
                            static_cast<long long>(m_splashShown.elapsed()));
                std::fflush(stdout);
            }
            // Out of the splash's own frame step before it goes.
            QMetaObject::invokeMethod(
                m_window.get(),
                [this, splash]() mutable {
                    splash.Destroy();
                    m_fade.reset();
                    OpenLogin();
                },
                Qt::QueuedConnection);
        });
}

void ModeratorApplication::StartVideoAfterFirstFrame() {
    // The player exists only when the video setting is on; otherwise there is nothing to start.
    if (!m_video) {
        return;
    }
    // libVLC loads its plugins for a tenth of a second and more: the splash comes first, and
    // the video is ready long before the main menu plays it.
    m_firstFrameDrawn =
        QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, m_window.get(), [this] {
            // A one-time connection: frameSwapped comes with every frame, and the player should be
            // started once.
            QObject::disconnect(m_firstFrameDrawn);
            m_video->StartInBackground();
        });
}

void ModeratorApplication::StoreRehearsalLogin() {
    const auto fixture = Platform::RegularFile::Read(m_rehearsal->fixturePath(),
                                                     Rehearsal::RehearsalOptions::kMaxFixtureBytes);
    if (const auto* error = std::get_if<QString>(&fixture)) {
        qCWarning(lcApp).noquote() << "rehearsal login: fixture not readable:" << *error;
        return;
    }
    const QJsonObject store = QJsonDocument::fromJson(std::get<QByteArray>(fixture))
                                  .object()[QStringLiteral("store")]
                                  .toObject();
    m_prefs->SetString(Model::PlayerPrefsKey::STORE_CODE, m_rehearsal->storeCode().toStdString());
    // The memory store of a rehearsal keeps the session copy at once; nothing to wait for.
    static_cast<void>(
        m_credentials->Set(Model::PlayerPrefsKey::PASSWORD,
                           store[QStringLiteral("password")].toString().toStdString()));
}

void ModeratorApplication::ReportScreen(const QString& name) {
    if (m_settings.reportScreens) {
        std::printf("screen: %s\n", qPrintable(name));
        std::fflush(stdout);
    }
    if (!m_settings.screenshotDir.isEmpty()) {
        const QString picture =
            m_settings.screenshotDir + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!m_window->grabWindow().save(picture)) {
            std::fprintf(stderr, "jovanta-moderator: could not save %s\n", qPrintable(picture));
        }
    }
}

void ModeratorApplication::Report() {
    const auto& views = m_manager->Views();
    // A screen runs its start in a frame after this step has looked at it: the loop must not
    // rest before the started screen has been reported.
    const bool starting =
        std::any_of(views.begin(), views.end(), [](const auto* view) { return !view->InitEnd(); });
    if (!starting) {
        m_reportAwake.Reset();
    } else if (!m_reportAwake.Active()) {
        m_reportAwake = Platform::FrameLoop::GetInstance().KeepAwake();
    }
    if (m_quitting || views.empty() || !views.front()->InitEnd()) {
        return;
    }
    const Platform::UiElement root = views.front()->Root();
    const QString name = root.Name();
    if (name != m_reportedScreen) {
        m_reportedScreen = name;
        ReportScreen(name);
        if (m_settings.exitAfterFirstFrame && name == QLatin1String("TopCanvas")) {
            std::printf("first frame\n");
            std::fflush(stdout);
            m_quitting = true;
            QCoreApplication::quit();
            return;
        }
    }
    // The screens laid over the base screen (leader setting, option menu, option list, guest
    // list), each as it opens.
    std::vector<QPointer<QQuickItem>> overlays;
    for (std::size_t i = 1; i < views.size(); ++i) {
        if (!views[i]->InitEnd()) {
            continue;
        }
        const Platform::UiElement overlay = views[i]->Root();
        if (std::find(m_reportedOverlays.begin(), m_reportedOverlays.end(), overlay.Item()) ==
            m_reportedOverlays.end()) {
            ReportScreen(overlay.Name());
        }
        overlays.emplace_back(overlay.Item());
    }
    m_reportedOverlays = std::move(overlays);
    if (!m_settings.exitAfterMainMenu) {
        return;
    }
    // Looked for only when asked: a missing element is logged, and this runs on every frame.
    const bool menuReady = name == QLatin1String("MainMenuCanvas") && m_model->partyId() != 0 &&
                           !root.Find(QStringLiteral("UI/DataCheckLoadingModal")).IsValid();
    if (menuReady) {
        std::printf("main menu: party %d, guests %zu\n", m_model->partyId(),
                    m_model->GetGuests().size());
        std::fflush(stdout);
        m_quitting = true;
        QCoreApplication::quit();
    }
}

// Opens the login screen whether or not a password was found, since the result of the load is not
// looked at here.
void ModeratorApplication::OpenLogin() {
    // The automatic login needs the stored password, which the credential store reads
    // asynchronously: the login screen opens once it is known.
    m_credentials->Load(Model::PlayerPrefsKey::PASSWORD).onReady([this] {
        // The switch is queued to the window's thread, so it does not depend on which thread
        // finishes the load.
        QMetaObject::invokeMethod(
            m_window.get(), [this] { m_manager->SwitchState(ViewTitle::Top); },
            Qt::QueuedConnection);
    });
}

void ModeratorApplication::Build() {
    m_window = std::make_unique<QQuickWindow>();
    m_window->setTitle(QStringLiteral("Jovanta"));
    m_window->resize(600, 960);
    m_window->setColor(QColor(0x15, 0x11, 0x1f));
    m_templates = std::make_unique<Platform::UiTemplates>(m_engine);

    // A rehearsal leaves nothing behind: its demo credentials must not log a later real session
    // in automatically. Nor does it touch the venue's: they would be sent to the stand-in, which
    // refuses them, and a refused login deletes the stored password.
    if (m_settings.rehearsal || m_settings.rehearsalServer) {
        m_prefs = std::make_unique<Platform::MemoryPreferenceStore>();
        m_credentials = std::make_unique<Platform::MemoryCredentialStore>();
    } else {
        m_prefs = std::make_unique<Platform::SettingsPreferenceStore>();
        m_credentials = std::make_unique<Platform::KeychainCredentialStore>(
            QStringLiteral("jovanta-moderator"));
    }
    m_device = std::make_unique<Platform::SystemDeviceFacts>(*m_prefs);

    const auto& defines = m_settings.defines;
    // The moderator's screens show guest photos only as the guest list's 96-pixel thumbnails:
    // the connection keeps pictures at twice that, not as the host sends them.
    Utility::Server::ConnectionSettings connection;
    connection.pictureThumbnailSide = 192;
    m_moderator = std::make_unique<Utility::Server::JovantaModerator>(
        Utility::Server::NetworkThread::Instance(), std::move(connection),
        Utility::Server::DeviceInfo{});
    // The network thread hands the model what arrives; a resting frame loop looks at it at once.
    Utility::Server::NetworkThread::Instance().setIdleHandler(
        [] { Platform::FrameLoop::GetInstance().Wake(); });
    m_moderator->changeApiServer(defines.CONNECTION_SERVER_SCHEMA, defines.CONNECTION_SERVER);
    if (!defines.IMAGE_SERVER.empty()) {
        m_moderator->changeImgServer(defines.IMAGE_SERVER_SCHEMA, defines.IMAGE_SERVER);
    }
    m_model = std::make_unique<Model::ModeratorModel>(*m_moderator, *m_prefs, *m_credentials,
                                                      *m_device, defines);
    if (m_settings.video) {
        m_video = std::make_unique<Platform::VlcVideoPlayer>();
    }

    auto& loop = Platform::FrameLoop::GetInstance();
    m_manager = std::make_unique<ScreenTransition::GameViewManager>(
        ScreenTransition::ShellServices{*m_model, loop, *m_templates, *m_device, m_video.get(),
                                        [] {
                                            QCoreApplication::quit();
                                        }},
        Platform::UiElement(m_window->contentItem(), QString()));
    Platform::Accessibility::SetRemoteKeys(m_window.get(), defines.PRESENTER_REMOTE);
    Presenter::RegisterScreens(*m_manager);
    m_model->SetNoPartyHandler([this] {
        QMetaObject::invokeMethod(
            m_window.get(), [this] { m_manager->ShowError(Error::ErrorCode::MO_10001); },
            Qt::QueuedConnection);
    });
    m_ping = std::make_unique<ScreenTransition::PingManager>(*m_model, loop);
}

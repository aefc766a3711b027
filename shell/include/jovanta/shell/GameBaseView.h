#pragma once

#include "jovanta/platform/Subscription.h"
#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/TimedStepOwner.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/shell/ConnectionMonitor.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/ErrorCode.h"
#include "jovanta/shell/ShellServices.h"
#include "jovanta/shell/VideoWatchdog.h"
#include "jovanta/shell/ViewTitle.h"

#include <any>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <QObject>
#include <QString>
#include <vector>

namespace Jovanta::Model {
class ModeratorModel;
}
namespace Jovanta::Platform {
class VideoPlayer;
}

namespace Jovanta::ScreenTransition {

class GameViewManager;

/// The base of every screen presenter: the start sequence and per-frame step, connection
/// monitoring on base screens (a login from another device, a close by the server, a lost
/// connection and the reconnection with the stored credentials), the error dialogs, and the
/// screen video through the watchdog it owns.
class GameBaseView : public QObject {
public:
    static constexpr double videoCheckInterval = VideoWatchdog::videoCheckInterval;
    static constexpr int retryLimit = VideoWatchdog::retryLimit;
    static constexpr double kReconnectWaitSeconds = 0.3;
    static constexpr int kMaxConnectionErrorDialogs = 3;

    explicit GameBaseView(GameViewManager& manager);
    ~GameBaseView() override;

    // ---- Hooks of the screens ----------------------------------------------------------
    /// True makes the screen open a connection by itself when it is created.
    virtual bool getNeedInit() = 0;
    virtual void SetSubscribe() = 0;
    virtual void AfterBaseStart() = 0;
    virtual void AfterBaseUpdate() = 0;
    /// The handler of the screen's plain buttons, by the text of their label.
    virtual void ButtonControl(const QString& label);
    /// A press of one of the screen's own buttons; by default ButtonControl(label).
    virtual void OnButtonPressed(const Platform::UiElement& button);
    /// The extra data the screen was opened with (see GameViewManager::SwitchState).
    virtual void ReceiveAdditionData(const std::any& data);

    // ---- Life cycle, driven by the screen manager ----------------------------------------
    /// Binds the presenter to its instantiated template and wires the template's buttons.
    void Attach(const Platform::UiElement& root);
    /// What happens when the screen object is created.
    void Awake();
    /// Stops every callback and step of this screen; the manager then destroys it.
    void Dispose();
    /// One frame: the start sequence on the first one, then the per-frame step.
    void Tick();

    [[nodiscard]] const Platform::UiElement& Root() const { return m_root; }

    // ---- Dialogs ---------------------------------------------------------------------------
    /// The error dialog: the code's message followed by `supplement`; its button runs `action`
    /// and closes the dialog.
    Platform::UiElement ShowError(Error::ErrorCode errorCode, std::function<void()> action = {},
                                  const QString& supplement = {});
    /// The error dialog with a text of its own; its button runs `action` (when given) and
    /// closes it.
    Platform::UiElement ShowNotice(const QString& text, std::function<void()> action = {});
    Platform::UiElement ShowSelectError(Error::ErrorCode errorCode, std::function<void()> yesAction,
                                        std::function<void()> noAction,
                                        const QString& supplement = {});
    /// The error dialog whose button opens the login screen.
    void DuplicateLoginAction(Error::ErrorCode errorCode);
    /// A dialog template under this screen whose loading spinner turns each frame.
    Platform::UiElement CreateLoadingDialog(const QString& templatePath,
                                            const Platform::UiElement& parent);
    /// `co_await SleepAsync(ms)` inside a timed step of this screen.
    static Platform::SecondsAwaiter SleepAsync(int milliseconds) {
        return Platform::Seconds(milliseconds / 1000.0);
    }

    // ---- Buttons disabled while data loads or the connection is restored -------------------
    static std::vector<Platform::UiElement> targetButtons;
    static void ActivateButtons(bool value);
    /// Clears the marks every screen shares (`targetButtons`, `videoReceiveError`); a new screen
    /// manager starts from them clear.
    static void ResetSharedMarks();

    /// The dialog templates and elements the base presenter uses on every screen.
    static const ElementTable& Elements();

    // ---- Screen video -----------------------------------------------------------------------
    /// The video view and its error indication, under the screen's root.
    static const std::vector<QString>& VideoViewPaths();
    void SetVideoPath();
    void RetryPlayingVideo();
    void InitVideoViewTexture();
    void SetupVideoView();
    void UpdateVideoErrorIndication();
    void CheckVideoReceive(bool tolerateWaitingScreen);
    /// Shared by every screen: the screen video has been declared lost.
    static inline std::atomic<bool>& videoReceiveError = VideoWatchdog::videoReceiveError;

    [[nodiscard]] bool InitEnd() const { return initEnd; }
    [[nodiscard]] int TryLoginCount() const { return tryLoginCount; }
    [[nodiscard]] bool ShowsConnectionError() const {
        return connectionState == ConnectionMonitor::State::ErrorShown;
    }
    [[nodiscard]] bool IsReconnecting() const {
        return connectionState == ConnectionMonitor::State::Reconnecting;
    }
    [[nodiscard]] int VideoRetryCount() const { return m_video.RetryCount(); }
    [[nodiscard]] const std::deque<std::uint64_t>& TextureStrings() const {
        return m_video.TextureStrings();
    }

protected:
    GameViewManager& Manager() const { return m_manager; }
    const ShellServices& Services() const;
    Platform::FrameLoop& Loop() const;
    Platform::TimedStepOwner& Steps() { return m_steps; }
    /// Keeps a flag subscription for as long as the screen lives.
    void Keep(Platform::Subscription subscription);

    bool stopBaseUpdate = false;
    bool isParentCanvas = true;
    Model::ModeratorModel& moderatorModel;
    std::atomic<bool> partyClosedFlg{false};
    // Notifications for the screen video, set by the screens' subscriptions.
    std::atomic<bool> checkAppInfo{false};
    std::atomic<bool> checkStoreMaster{false};

private:
    void Start();
    void Update();
    /// What this frame shows of the connection; consumes the login answer while reconnecting.
    ConnectionMonitor::Frame ReadFrame();
    /// Moves `connectionState` on and does what the transition says.
    void Apply(ConnectionMonitor::Event event);
    void Perform(ConnectionMonitor::Action action);
    void ReportLostConnection();
    void StartReconnection();
    /// Whether `currentScene` exists and was opened under `title`.
    [[nodiscard]] bool SceneIs(ViewTitle title) const;
    void CheckLoginResult();
    Platform::TimedStep ReconnectSequence();

    GameViewManager& m_manager;
    Platform::TimedStepOwner m_steps;
    VideoWatchdog m_video;
    std::vector<Platform::Subscription> m_subscriptions;
    Platform::Subscription m_frame;
    Platform::UiElement m_root;
    bool m_disposed = false;

    bool initEnd = false;
    /// Stands for the flags "enableConnLoading" and "showConnectionError", which never hold
    /// together.
    ConnectionMonitor::State connectionState = ConnectionMonitor::State::Watching;
    Platform::UiElement loadingConnInstance;
    double loadingConnCount = 0;
    std::atomic<bool> checkConnLogin{false};
    int tryLoginCount = 0;
    Platform::UiElement currentScene;
    /// The title `currentScene` was opened under, which says whether it is the login screen
    /// or the main menu.
    ViewTitle currentSceneTitle = ViewTitle::None;
};

} // namespace Jovanta::ScreenTransition

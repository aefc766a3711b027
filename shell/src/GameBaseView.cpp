/*
 * Runs the life of one screen and its share of the connection watch. Attach wires the buttons,
 * Awake hooks the frame loop, the first Tick runs Start before Update, and Dispose ends all of it.
 * Each Update turns a snapshot of the connection into an event, and the event into a new state and
 * an action, which Perform carries out: the screen's own step, an error dialog, a reconnection or
 * the end of the login. Dialogs hang under the screen's root, and their buttons feed the same
 * state or switch screens.
 */
#include "jovanta/shell/GameBaseView.h"

#include "internal/ShellLog.h"
#include "jovanta/model/ApplicationDefines.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/platform/CredentialStore.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/PreferenceStore.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/shell/ErrorUtils.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/shell/LoadingScreenController.h"
#include "jovanta/shell/MainMenuOpening.h"

namespace Jovanta::ScreenTransition {

using Error::ErrorCode;
using Model::ConnStatus;
using Model::PlayerPrefsKey;
using Platform::UiElement;

// One list for all screens, so entries can outlive their elements; ResetSharedMarks empties it and
// ActivateButtons skips invalid entries.
std::vector<UiElement> GameBaseView::targetButtons;

namespace {

const QString kErrorModal = QStringLiteral("Prefabs/UI/Modal/ErrorModal");
const QString kErrorSelectModal = QStringLiteral("Prefabs/UI/Modal/ErrorSelectModal");
const QString kLoginLoadingModal = QStringLiteral("Prefabs/UI/Modal/LoginLoadingModal");
const QString kExplanation = QStringLiteral("ModalPanel/Explanation");
const QString kYesButton = QStringLiteral("ModalPanel/YesButton");
const QString kNoButton = QStringLiteral("ModalPanel/NoButton");
const QString kSpinner = QStringLiteral("Spinner/rotationBar");

} // namespace

GameBaseView::GameBaseView(GameViewManager& manager)
    : moderatorModel(manager.Services().model), m_manager(manager),
      m_steps(manager.Services().loop),
      m_video(manager.Services().model, manager.Services().loop, manager.Services().videoPlayer) {}

GameBaseView::~GameBaseView() {
    Dispose();
}

const ShellServices& GameBaseView::Services() const {
    return m_manager.Services();
}

Platform::FrameLoop& GameBaseView::Loop() const {
    return m_manager.Services().loop;
}

void GameBaseView::ButtonControl(const QString& label) {
    qCDebug(Internal::lcShell) << "no action for button" << label;
}

void GameBaseView::OnButtonPressed(const UiElement& button) {
    ButtonControl(button.Label());
}

void GameBaseView::ReceiveAdditionData(const std::any&) {}

void GameBaseView::Attach(const UiElement& root) {
    m_root = root;
    for (const UiElement& button : root.Buttons()) {
        // A press before the start sequence would act on elements not looked up yet.
        button.OnPress(this, [this, button] {
            if (initEnd && !m_disposed) {
                OnButtonPressed(button);
            }
        });
    }
    // Until then the screen says so: nothing on it is usable, to a finger or to assistive
    // technology.
    m_root.SetInteractable(false);
}

void GameBaseView::Awake() {
    if (getNeedInit()) {
        const auto defines = Model::ApplicationDefines::Current();
        moderatorModel.InitSdk(defines.TEST_CONNECTION_ID, defines.TEST_CONNECTION_STORECODE,
                               Utility::Server::ForceLogin::No);
    }
    // Start waits for a frame because StateMove sets the manager's current object and title, which
    // Start reads, only after InstanceView has called Awake.
    m_frame = Loop().OnFrame([this] { Tick(); });
}

void GameBaseView::Dispose() {
    if (m_disposed) {
        return;
    }
    // Set first: Tick and the button handlers test it, and the later call from the destructor then
    // returns at once.
    m_disposed = true;
    m_frame.Reset();
    m_subscriptions.clear();
    m_steps.CancelAll();
}

void GameBaseView::Keep(Platform::Subscription subscription) {
    m_subscriptions.push_back(std::move(subscription));
}

// Compares with the scene noted in Start, not the manager's present one, so an overlay opened
// later does not change the answer. False once that scene's element is gone.
bool GameBaseView::SceneIs(ViewTitle title) const {
    return currentScene.IsValid() && currentSceneTitle == title;
}

void GameBaseView::Tick() {
    if (m_disposed) {
        return;
    }
    if (!initEnd) {
        Start();
        // Start can open another screen and so dispose this one; the object still exists, as
        // Retire only schedules its deletion.
        if (m_disposed) {
            return;
        }
    }
    Update();
}

void GameBaseView::Start() {
    m_root.SetInteractable(true);
    currentScene = m_manager.GetCurrentSceneObject();
    currentSceneTitle = m_manager.GetCurrentSceneTitle();
    Keep(moderatorModel.PartyClosedFlg().Subscribe([this](bool value) {
        if (value) {
            partyClosedFlg = true;
            moderatorModel.InitPartyClosedFlg();
        }
    }));
    SetSubscribe();
    Keep(moderatorModel.LoginResultTrigger().Subscribe([this](bool value) {
        if (value) {
            // Kept in this screen's flag until ReadFrame takes it during a reconnection; the
            // trigger is reset so that it cannot stand for a later login.
            checkConnLogin = true;
            moderatorModel.setLoginResultTrigger(false);
        }
    }));
    AfterBaseStart();
    initEnd = true;
}

void GameBaseView::Update() {
    if (!initEnd || stopBaseUpdate) {
        return;
    }
    const ConnectionMonitor::Frame frame = ReadFrame();
    Apply(ConnectionMonitor::Read(connectionState, frame));
}

// Stores the new state before acting on it. For example, Lost while Watching gives ErrorShown and
// ReportLost; the dialog's button applies Dismissed, which gives Watching; a later frame with the
// loss still marked reads LostReported, which gives Reconnecting and StartReconnect.
void GameBaseView::Apply(ConnectionMonitor::Event event) {
    const auto transition = ConnectionMonitor::On(connectionState, event);
    connectionState = transition.next;
    Perform(transition.action);
}

// With isParentCanvas false the frame does not watch: Read then yields only Fine or Unavailable,
// so such a screen runs its own step or waits, but never reports a loss.
ConnectionMonitor::Frame GameBaseView::ReadFrame() {
    ConnectionMonitor::Frame frame{
        .watches = isParentCanvas,
        .loginScreen = SceneIs(ViewTitle::Top),
        .sceneExists = currentScene.IsValid(),
        // The server may say that another device took the login by the application info naming
        // it or by closing with a duplicate-login code; whichever comes first counts.
        .status = moderatorModel.GetDuplicateConnect() ? ConnStatus::DUPLICATE_LOGIN
                                                       : moderatorModel.GetConnStatus(),
        .connectionOpened = moderatorModel.initEnd.load(),
        .alive = moderatorModel.IsAlive(),
        .lossReported = moderatorModel.ShowConnectionErrorFlg(),
    };
    if (isParentCanvas && connectionState == ConnectionMonitor::State::Reconnecting) {
        loadingConnCount += Loop().DeltaTime();
        // The exchange takes an answer only once. Read tests it before the elapsed time, so an
        // answer in the very frame that passes the limit still counts.
        frame.loginAnswered = checkConnLogin.exchange(false);
        frame.reconnectSeconds = loadingConnCount;
    }
    return frame;
}

void GameBaseView::Perform(ConnectionMonitor::Action action) {
    using Action = ConnectionMonitor::Action;
    switch (action) {
    case Action::None:
        return;
    case Action::EndOnServerClose:
        m_manager.AllAddViewDelete();
        // The closed status would be read again on the next frame and open another dialog;
        // stopping the update keeps it to one.
        stopBaseUpdate = true;
        moderatorModel.ReInit(false, false);
        DuplicateLoginAction(ErrorCode::MO_10015);
        return;
    case Action::EndOnTakeOver:
        m_manager.AllAddViewDelete();
        stopBaseUpdate = true;
        moderatorModel.ReInit(true, false);
        DuplicateLoginAction(ErrorCode::MO_10014);
        return;
    case Action::FinishReconnect:
        CheckLoginResult();
        ActivateButtons(true);
        return;
    case Action::StartReconnect:
        StartReconnection();
        return;
    case Action::ReportLost:
        ReportLostConnection();
        return;
    case Action::RunScreen:
        tryLoginCount = 0;
        AfterBaseUpdate();
        return;
    case Action::OfferMainMenu:
        if (!moderatorModel.IsAlive() && !SceneIs(ViewTitle::MainMenu)) {
            m_manager.SwitchState(ViewTitle::MainMenu,
                                  MainMenuOpening{.followRunningContents = true});
        }
        return;
    }
}

void GameBaseView::StartReconnection() {
    ActivateButtons(false);
    // The time runs from here, so the wait at the start of ReconnectSequence counts toward the
    // give-up limit.
    loadingConnCount = 0;
    moderatorModel.ReInit(false, false);
    // Drops an answer left from an earlier login, which would otherwise end this attempt on its
    // first frame.
    checkConnLogin = false;
    loadingConnInstance = CreateLoadingDialog(kLoginLoadingModal, m_root);
    m_steps.Start(ReconnectSequence());
}

void GameBaseView::ReportLostConnection() {
    // Makes the following frames read LostReported, which does nothing while the dialog is open;
    // without the mark they would read Lost and add a dialog each time.
    moderatorModel.setShowConnectionErrorFlg(true);
    ++tryLoginCount;
    m_manager.AllAddViewDelete();
    if (SceneIs(ViewTitle::MainMenu)) {
        currentScene.Find(QStringLiteral("ConfirmationModal")).SetActive(false);
    }
    // The count is raised before this strict comparison: with a limit of 3, say, losses 1 to 3
    // offer a reconnection and the 4th leads to the login screen.
    if (tryLoginCount > kMaxConnectionErrorDialogs) {
        ShowError(ErrorCode::MO_10016, [this] {
            moderatorModel.ReInit(true, false);
            m_manager.SwitchState(ViewTitle::Top);
        });
        return;
    }
    ShowError(
        ErrorCode::MO_10009, [this] { Apply(ConnectionMonitor::Event::Dismissed); },
        QStringLiteral("\r\n再接続します。"));
}

// Does not look at how the attempt ended: an answer and a time-out both arrive here. With the mark
// cleared, a connection that is opened but not alive reads as Lost again, which counts one more
// loss and shows the next dialog.
void GameBaseView::CheckLoginResult() {
    loadingConnInstance.Destroy();
    moderatorModel.setShowConnectionErrorFlg(false);
}

Platform::TimedStep GameBaseView::ReconnectSequence() {
    co_await Platform::Seconds(kReconnectWaitSeconds);
    const std::string storeCode =
        moderatorModel.Preferences().GetString(PlayerPrefsKey::STORE_CODE);
    const std::string password = moderatorModel.Credentials().Get(PlayerPrefsKey::PASSWORD);
    if (!storeCode.empty() && !password.empty()) {
        moderatorModel.InitSdk(Model::ApplicationDefines::Current().TEST_CONNECTION_ID, storeCode,
                               Utility::Server::ForceLogin::No);
    } else {
        m_manager.SwitchState(ViewTitle::Top);
    }
}

UiElement GameBaseView::ShowError(ErrorCode errorCode, std::function<void()> action,
                                  const QString& supplement) {
    return ShowNotice(Error::ErrorUtils::GetErrorMessage(errorCode) + supplement,
                      std::move(action));
}

// Returns the dialog so that the caller can remove it without a press, in which case the action
// does not run. On a press the action runs first and the dialog goes after it; an empty action
// just closes.
UiElement GameBaseView::ShowNotice(const QString& text, std::function<void()> action) {
    UiElement dialog = Services().templates.Instantiate(kErrorModal, m_root);
    dialog.Find(kExplanation).SetText(text);
    dialog.Find(kNoButton).OnPress(this, [dialog, action = std::move(action)]() mutable {
        if (action) {
            action();
        }
        dialog.Destroy();
    });
    return dialog;
}

UiElement GameBaseView::ShowSelectError(ErrorCode errorCode, std::function<void()> yesAction,
                                        std::function<void()> noAction, const QString& supplement) {
    UiElement dialog = Services().templates.Instantiate(kErrorSelectModal, m_root);
    dialog.Find(kExplanation).SetText(Error::ErrorUtils::GetErrorMessage(errorCode) + supplement);
    // The lambda is used only within this call and may borrow its locals; the press handlers
    // outlive it, so they hold their own dialog handle and action.
    const auto wire = [&](const QString& path, std::function<void()> action) {
        dialog.Find(path).OnPress(this, [dialog, action = std::move(action)]() mutable {
            if (action) {
                action();
            }
            dialog.Destroy();
        });
    };
    wire(kYesButton, std::move(yesAction));
    wire(kNoButton, std::move(noAction));
    return dialog;
}

void GameBaseView::DuplicateLoginAction(ErrorCode errorCode) {
    ShowError(errorCode, [this] { m_manager.SwitchState(ViewTitle::Top); });
}

UiElement GameBaseView::CreateLoadingDialog(const QString& templatePath, const UiElement& parent) {
    UiElement dialog = Services().templates.Instantiate(templatePath, parent);
    LoadingScreenController::Attach(dialog, Loop());
    return dialog;
}

void GameBaseView::ResetSharedMarks() {
    targetButtons.clear();
    videoReceiveError = false;
}

// Pairs each dialog template with the paths looked up in it, so a lookup added to one of these
// dialogs belongs here too.
const ElementTable& GameBaseView::Elements() {
    static const ElementTable table{{{kErrorModal, {kExplanation, kNoButton}, {}},
                                     {kErrorSelectModal, {kExplanation, kYesButton, kNoButton}, {}},
                                     {kLoginLoadingModal, {kSpinner}, {}}},
                                    {}};
    return table;
}

void GameBaseView::ActivateButtons(bool value) {
    for (const UiElement& button : targetButtons) {
        if (button.IsValid()) {
            button.SetInteractable(value);
        }
    }
}

const std::vector<QString>& GameBaseView::VideoViewPaths() {
    return VideoWatchdog::ElementPaths();
}

void GameBaseView::SetVideoPath() {
    m_video.SetVideoPath();
}

void GameBaseView::RetryPlayingVideo() {
    m_video.RetryPlayingVideo();
}

void GameBaseView::InitVideoViewTexture() {
    m_video.InitVideoViewTexture();
}

void GameBaseView::SetupVideoView() {
    m_video.SetupVideoView(m_root);
}

void GameBaseView::UpdateVideoErrorIndication() {
    m_video.UpdateVideoErrorIndication();
}

void GameBaseView::CheckVideoReceive(bool tolerateWaitingScreen) {
    // Each exchange hands a notification to one check and clears it; one that arrives between two
    // checks waits for the next.
    m_video.CheckVideoReceive(tolerateWaitingScreen, checkAppInfo.exchange(false),
                              checkStoreMaster.exchange(false));
}

} // namespace Jovanta::ScreenTransition

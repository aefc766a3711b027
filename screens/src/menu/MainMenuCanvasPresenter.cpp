/*
 * Drives the main menu: it waits for party and contents data, offers a way back to a content that
 * is still running, and starts a new one from a confirmation dialog. Model subscriptions raise
 * flags, and AfterBaseUpdate acts on them frame by frame; enableUpdate pauses that work under the
 * error, logout and quit dialogs. Controller queries run as coroutine steps, so frames go on while
 * an answer is awaited. A start passes from a menu button to the dialog, then through
 * MoveToOperationCanvas to StartContent, which checks the player count and the content's own rules
 * before it switches screens.
 */
#include "jovanta/screens/menu/MainMenuCanvasPresenter.h"

#include "internal/ContentsStartRules.h"
#include "internal/Dialogs.h"
#include "internal/LiveStatusLine.h"
#include "internal/ScreensLog.h"
#include "jovanta/connection/QtText.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/PreferenceStore.h"
#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/shell/MainMenuOpening.h"
#include "jovanta/shell/StatusBarController.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/EnumUtils.h"

#include <algorithm>

namespace Jovanta::Presenter {

using Error::ErrorCode;
using Platform::UiElement;
using ScreenTransition::ViewTitle;
using Server::Enum::ContentsOperationType;
using Server::Enum::ContentsType;

// Both counts are static, so they outlive one menu instance and a newly built menu can show the
// last known numbers until a refresh arrives.
std::atomic<int> MainMenuCanvasPresenter::userNum{0};
std::atomic<int> MainMenuCanvasPresenter::teamUserNum{0};

namespace {

const QString kConfirmationModal = QStringLiteral("ConfirmationModal");
const QString kDataCheckLoadingModal = QStringLiteral("Prefabs/UI/Modal/DataCheckLoadingModal");
const QString kContentsReturnModal = QStringLiteral("Prefabs/UI/Modal/ContentsReturnModal");
const QString kLogoutModal = QStringLiteral("Prefabs/UI/Modal/LogoutModal");
const QString kQuitModal = QStringLiteral("Prefabs/UI/Modal/QuitAppConfirmModal");
const QString kMenuContent = QStringLiteral("UI/ContentPanel/MenuScroll/Viewport/MenuContent");
const QString kUi = QStringLiteral("UI");
const QString kStatusBar = QStringLiteral("UI/StatusBar");
const QString kLiveStatus = QStringLiteral("UI/LiveStatus");
const QString kProgramShowButton = QStringLiteral("UI/ProgramShowButton");
const QString kNameListButton = QStringLiteral("UI/NameListButton");
const QString kReturnTitle = QStringLiteral("ModalPanel/ContentsTitle/Title");
const QString kReturnOk = QStringLiteral("ModalPanel/Selection/OKButton");
const QString kReturnCancel = QStringLiteral("ModalPanel/Selection/CancelButton");
// Looked up below the confirmation modal, unlike the other paths starting with UI, which are
// looked up from the root.
const QString kControllerText = QStringLiteral("UI/ModalPanel/Limitation/ControllerText");

} // namespace

// The table is built once, on the first call, and the same object is returned afterwards. It has
// to name the same paths that the code below looks up, so a renamed element needs changing in both
// places.
const ScreenTransition::ElementTable& MainMenuCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table = [] {
        ScreenTransition::TemplateElements canvas{
            ScreenTransition::GameViewManager::TemplatePath(ViewTitle::MainMenu),
            {kUi, kStatusBar, kProgramShowButton, kNameListButton, kMenuContent,
             kConfirmationModal},
            {QStringLiteral("演目表示"), QStringLiteral("名簿"), QStringLiteral("ログアウト"),
             QStringLiteral("Quit"), QStringLiteral("スタート"), QStringLiteral("閉じる")}};
        for (const QString& path : ScreenTransition::GameBaseView::VideoViewPaths()) {
            canvas.paths.push_back(path);
        }
        // The status bar gives its paths relative to its own element, so they are prefixed to
        // become paths from the canvas root. The live status line and the confirmation modal are
        // handled the same way.
        for (const QString& path : ScreenTransition::StatusBarController::ElementPaths()) {
            canvas.paths.push_back(kStatusBar + QLatin1Char('/') + path);
        }
        for (const QString& path : Internal::LiveStatusLine::ElementPaths()) {
            canvas.paths.push_back(kLiveStatus + QLatin1Char('/') + path);
        }
        for (const QString& path : ShowModalButton::ElementPaths()) {
            canvas.paths.push_back(kConfirmationModal + QLatin1Char('/') + path);
        }
        ScreenTransition::ElementTable result{
            {canvas,
             {kDataCheckLoadingModal, {QStringLiteral("Spinner/rotationBar")}, {}},
             {kContentsReturnModal, {kReturnTitle, kReturnOk, kReturnCancel}, {}},
             Internal::YesNoDialogElements(kLogoutModal),
             Internal::YesNoDialogElements(kQuitModal)},
            {}};
        for (ContentsType type :
             {ContentsType::PARADE, ContentsType::QUIZ, ContentsType::GROUP_QUIZ,
              ContentsType::TEAM_QUIZ, ContentsType::COUNT_SHOW, ContentsType::BINGO,
              ContentsType::CONTROLLER_CHECK}) {
            result.images.push_back(ShowModalButton::ImagePath(type));
        }
        return result;
    }();
    return table;
}

MainMenuCanvasPresenter::MainMenuCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                 bool needInit)
    : GameBaseView(manager), needInit(needInit) {}

MainMenuCanvasPresenter::~MainMenuCanvasPresenter() = default;

// The pointer form of any_cast gives null for data of another type, so such data is ignored
// instead of throwing. Clearing ignoreContentsReturn lets AfterBaseUpdate offer the way back to a
// running content.
void MainMenuCanvasPresenter::ReceiveAdditionData(const std::any& data) {
    if (const auto* opening = std::any_cast<ScreenTransition::MainMenuOpening>(&data);
        opening != nullptr && opening->followRunningContents) {
        ignoreContentsReturn = false;
    }
}

void MainMenuCanvasPresenter::SetSubscribe() {
    Keep(moderatorModel.HasParties().Subscribe([this](bool value) {
        if (!value) {
            return;
        }
        // A party id of 0 means that no party is open. The menu then keeps waiting for a party and
        // for contents; with a party present, the party wait ends and AfterBaseUpdate may go on to
        // look for contents.
        const bool noParty = moderatorModel.partyId() == 0;
        checkingOpenParty = noParty;
        if (noParty) {
            checkingContents = true;
        }
        teamUserNum = static_cast<int>(moderatorModel.GetTeamGuests().size());
        // Raised after teamUserNum is stored, so the frame that picks up the flag finds the new
        // number.
        changeUserNum = true;
        moderatorModel.InitHasParties();
    }));
    Keep(moderatorModel.AppInfoStatus().Subscribe([this](bool value) {
        if (value) {
            checkAppInfo = true;
            moderatorModel.InitAppInfoFlg();
        }
    }));
    Keep(moderatorModel.StoreMasterFlg().Subscribe([this](bool value) {
        if (value) {
            checkStoreMaster = true;
            moderatorModel.InitStoreMasterFlg();
        }
    }));
}

void MainMenuCanvasPresenter::AfterBaseStart() {
    SetupVideoView();
    ScreenTransition::StatusBarController::Attach(Root().Find(kStatusBar), Loop(),
                                                  Services().device);
    liveStatus = std::make_unique<Internal::LiveStatusLine>(
        Root().Find(kLiveStatus), moderatorModel, Loop(),
        QString::fromStdString(
            moderatorModel.Preferences().GetString(Model::PlayerPrefsKey::STORE_CODE)));
    // Decides the first wait: without a party the contents are not looked at yet, and with one the
    // end of this method checks them at once.
    checkingOpenParty = moderatorModel.partyId() == 0;

    const UiElement menuContent = Root().Find(kMenuContent);
    targetButtons.clear();
    targetButtons.push_back(Root().Find(kProgramShowButton));
    targetButtons.push_back(Root().Find(kNameListButton));
    const UiElement confirmation = Root().Find(kConfirmationModal);
    for (const UiElement& child : menuContent.Children()) {
        targetButtons.push_back(child);
        // Children that carry a contentsType property start a content and get a ShowModalButton;
        // the others stay plain buttons that OnButtonPressed tells apart by label.
        const QVariant type = child.Item()->property("contentsType");
        if (type.isValid()) {
            const QString modal = child.Item()->property("targetModal").toString();
            // An empty targetModal property falls back to the shared confirmation modal.
            m_modalButtons.push_back(std::make_unique<ShowModalButton>(
                this, Root().Find(modal.isEmpty() ? kConfirmationModal : modal),
                static_cast<ContentsType>(type.toInt()),
                child.Item()->property("modalType").toString()));
        }
    }
    // With a party open, contents that are already loaded lead straight to the return offer, and
    // missing ones start the wait for them.
    if (!checkingOpenParty) {
        const bool hasContents = moderatorModel.GetContents() != nullptr;
        checkingContents = !hasContents;
        if (hasContents) {
            checkingContentsReturn = true;
        }
    }
    confirmation.SetActive(false);
}

// Content buttons are recognised by their property before any label is read. A content button
// without a matching modal button does nothing and does not fall through to the label checks.
void MainMenuCanvasPresenter::OnButtonPressed(const UiElement& button) {
    const QVariant type = button.Item()->property("contentsType");
    if (type.isValid()) {
        for (const auto& modalButton : m_modalButtons) {
            if (modalButton->GetContentsType() == static_cast<ContentsType>(type.toInt())) {
                // The dialog has to be opened before the count is refreshed, because
                // RefreshUserNum gives up when it finds no active confirmation modal.
                modalButton->ShowModal();
                // The dialog shows the count known so far; a fresh one follows when it arrives.
                UpdateUserNum();
                return;
            }
        }
        return;
    }
    const QString label = button.Label();
    if (label == QStringLiteral("スタート")) {
        MoveToOperationCanvas();
    } else if (label == QStringLiteral("閉じる")) {
        Root().Find(kConfirmationModal).SetActive(false);
    } else {
        ButtonControl(label);
    }
}

void MainMenuCanvasPresenter::ButtonControl(const QString& label) {
    if (label == QStringLiteral("演目表示")) {
        Manager().SwitchState(ViewTitle::Program);
    } else if (label == QStringLiteral("名簿")) {
        Manager().SwitchState(ViewTitle::GuestList);
    } else if (label == QStringLiteral("ログアウト")) {
        OpenLogout();
    } else if (label == QLatin1String("Quit")) {
        OpenQuit();
    }
}

// Frame work pauses while the question is open. Declining resumes it; confirming leaves it paused,
// since the model is reset and the screen changes to Top.
void MainMenuCanvasPresenter::OpenLogout() {
    enableUpdate = false;
    Internal::OpenYesNoDialog(
        Services().templates, kLogoutModal, Root(), this,
        [this] {
            moderatorModel.ReInitAll(true, true);
            Manager().SwitchState(ViewTitle::Top);
        },
        [this] { enableUpdate = true; });
}

void MainMenuCanvasPresenter::OpenQuit() {
    enableUpdate = false;
    Internal::OpenYesNoDialog(
        Services().templates, kQuitModal, Root(), this,
        [this] {
            moderatorModel.Logout();
            // The quit hook may be unset, so it is tested before the call; the logout has been
            // made by then in either case.
            if (Services().quitApplication) {
                Services().quitApplication();
            }
        },
        [this] { enableUpdate = true; });
}

// Runs the menu's frame work in a fixed order: loading state first, then contents, the return
// offer, a closed party and the player count. Later steps rely on flags that earlier ones set in
// the same frame.
void MainMenuCanvasPresenter::AfterBaseUpdate() {
    if (!enableUpdate) {
        return;
    }
    LoadingDialogControl();
    // Checked again because LoadingDialogControl may just have raised the timeout error, which
    // pauses the rest of the work.
    if (!enableUpdate) {
        return;
    }
    if (!checkingOpenParty && checkingContents && moderatorModel.GetContents() != nullptr) {
        checkingContents = false;
        // When the return is to be ignored, the arrival of contents just ends the wait and no
        // offer follows.
        if (!ignoreContentsReturn) {
            checkingContentsReturn = true;
        }
    }
    if (checkingContentsReturn && !ignoreContentsReturn) {
        OfferContentsReturn();
        // Cleared even when the offer found no contents. OfferContentsReturn has then set
        // checkingContents again, and the branch above raises this flag once contents arrive.
        checkingContentsReturn = false;
    }
    // exchange reads and clears the flag in one step, so one signal is handled once and a signal
    // set just afterwards is kept for the next frame.
    if (partyClosedFlg.exchange(false)) {
        enableUpdate = false;
        CloseAllModal();
        ShowError(ErrorCode::MO_10007, [this] { enableUpdate = true; });
    }
    if (changeUserNum.exchange(false)) {
        UpdateUserNum();
    }
    CheckVideoReceive(false);
}

void MainMenuCanvasPresenter::LoadingDialogControl() {
    const bool awaiting = checkingOpenParty || checkingContents;
    if (awaiting && !loadingInstance.IsValid()) {
        loadingInstance = CreateLoadingDialog(kDataCheckLoadingModal, Root().Find(kUi));
        loadingCount = 0;
        ActivateButtons(false);
    }
    if (!checkingContents && loadingInstance.IsValid()) {
        loadingInstance.Destroy();
        ActivateButtons(true);
    }
    // Adds up frame times, so the limit is measured in seconds and does not depend on the frame
    // rate.
    if (awaiting) {
        loadingCount += Loop().DeltaTime();
    }
    if (loadingCount >= kDataWaitSeconds) {
        // Closing the error looks at the party id again, since a party may have opened meanwhile,
        // and then lets the frame work go on.
        ShowError(ErrorCode::MO_10001, [this] {
            checkingOpenParty = moderatorModel.partyId() == 0;
            enableUpdate = true;
        });
        enableUpdate = false;
        // A loading dialog that is still up is not created again, so its creation would not reset
        // the count. Without this reset the error would return on the first frame after it is
        // closed.
        loadingCount = 0;
    }
}

void MainMenuCanvasPresenter::OfferContentsReturn() {
    const auto contents = moderatorModel.GetContents();
    if (!contents) {
        checkingContents = true;
        return;
    }
    const ContentsType type = contents->currentType;
    // An ended or killed content has nothing to go back to, and ScreenFor knows no screen for
    // PROGRAM or NOT_CHANGE.
    const bool resumable = static_cast<int>(type) != 0 && type != ContentsType::PROGRAM &&
                           type != ContentsType::NOT_CHANGE &&
                           contents->operationType != ContentsOperationType::END &&
                           contents->operationType != ContentsOperationType::KILL;
    if (!resumable) {
        return;
    }
    UiElement dialog = Services().templates.Instantiate(kContentsReturnModal, Root());
    const std::string_view title = Server::Enum::EnumUtils::GetDescription(type);
    dialog.Find(kReturnTitle).SetText(ToQString(title));
    // Passing true asks for the screen of a running content: a team quiz reopens at TeamQuiz, not
    // at its setting screen.
    const auto screen = Internal::ContentsStartRules::ScreenFor(type, true);
    // The handler keeps its own copy of the dialog handle because it runs after this method has
    // returned. It is mutable so that Destroy can be called on that copy.
    dialog.Find(kReturnOk).OnPress(this, [this, dialog, screen]() mutable {
        if (screen) {
            Manager().SwitchState(*screen);
        }
        dialog.Destroy();
    });
    dialog.Find(kReturnCancel).OnPress(this, [dialog]() mutable { dialog.Destroy(); });
}

void MainMenuCanvasPresenter::CloseAllModal() {
    // The confirmation modal is part of the canvas, so it is hidden and can be opened again, while
    // added views are removed through the manager.
    Root().Find(kConfirmationModal).SetActive(false);
    Manager().AllAddViewDelete();
}

// Controllers of other parties are left out: with party 7 open and controllers in parties 7, 7 and
// 3, the result is 2.
int MainMenuCanvasPresenter::CountPartyControllers(
    const std::vector<Server::DataType::Controller>& controllers) const {
    const int partyId = moderatorModel.partyId();
    return static_cast<int>(
        std::count_if(controllers.begin(), controllers.end(),
                      [partyId](const auto& c) { return c.partyId == partyId; }));
}

void MainMenuCanvasPresenter::UpdateUserNum() {
    Steps().Start(RefreshUserNum());
}

// Fetches the controller list and writes the count into the open dialog. The count is chosen after
// the wait, so it follows the content selected when the answer arrives.
Platform::TimedStep MainMenuCanvasPresenter::RefreshUserNum() {
    const UiElement confirmation = Root().FindActive(kConfirmationModal);
    if (!confirmation.IsValid()) {
        co_return;
    }
    const auto controllers = co_await Platform::Await(moderatorModel.GetControllerInfo());
    if (!controllers.ok()) {
        // The count is unknown: the connection failed, and the dialog claims no number.
        confirmation.Find(kControllerText).SetText(QString());
        ShowError(ErrorCode::MO_10009);
        co_return;
    }
    // An answer that succeeds without a list leaves the previous count in place.
    if (controllers.value()) {
        userNum = CountPartyControllers(*controllers.value());
    }
    // Raised for the stretch that works with the answer and lowered at the end; there is no wait
    // in between.
    moderatorModel.sendedApi = true;
    if (moderatorModel.GetParties()) {
        teamUserNum = static_cast<int>(moderatorModel.GetTeamGuests().size());
    }
    // The team quiz counts the guests in teams, and the other contents count the party's
    // controllers.
    const int count = contentsType == ContentsType::TEAM_QUIZ ? teamUserNum.load() : userNum.load();
    confirmation.Find(kControllerText).SetText(QStringLiteral("登録人数：%1人").arg(count));
    moderatorModel.sendedApi = false;
}

void MainMenuCanvasPresenter::MoveToOperationCanvas() {
    // Presses while a start is under way (a double tap, an impatient finger) start nothing more.
    if (starting) {
        return;
    }
    starting = true;
    // The type is passed by value, so a later change of contentsType does not alter a start that
    // is waiting for its answer.
    Steps().Start(StartContent(contentsType));
}

// Checks in order: controller list, minimum count, the content's own rule. The START is sent and
// the screen switched after all of them pass, and each refusal shows its error and leaves early.
Platform::TimedStep MainMenuCanvasPresenter::StartContent(ContentsType type) {
    // Cleared on every way out of a start that was refused, so the next press tries again.
    struct StartingGuard {
        bool& flag;
        bool release = true;
        // The destructor runs on co_return as well, so the early exits below need no reset of
        // their own.
        ~StartingGuard() {
            if (release) {
                flag = false;
            }
        }
    } guard{starting};
    const std::optional<int> minNum =
        type == ContentsType::PARADE ? std::nullopt : Internal::ContentsStartRules::MinNum(type);
    const auto controllers = co_await Platform::Await(moderatorModel.GetControllerInfo());
    // A failed query stops the start just when a minimum has to be met; a content without one,
    // such as the parade, goes on without the count.
    if (!controllers.ok() && minNum) {
        ShowError(ErrorCode::MO_10009);
        co_return;
    }
    if (controllers.ok() && controllers.value()) {
        userNum = CountPartyControllers(*controllers.value());
    }
    // Every exit from here on has to lower this flag again, so a new early return needs the same
    // line.
    moderatorModel.sendedApi = true;
    const int count = type == ContentsType::TEAM_QUIZ ? teamUserNum.load() : userNum.load();
    // The minimum itself is enough: with a minimum of 2, a count of 1 is refused and a count of 2
    // passes.
    if (minNum && count < *minNum) {
        ShowError(ErrorCode::MO_10004);
        moderatorModel.sendedApi = false;
        co_return;
    }
    const auto [mayStart, code] = Internal::ContentsStartRules::CanStart(moderatorModel, type);
    if (!mayStart) {
        ShowError(code);
        moderatorModel.sendedApi = false;
        co_return;
    }
    // A team quiz sends no START when the model already holds contents; it still gets its teams
    // and its setting screen below.
    if (!(moderatorModel.GetContents() && type == ContentsType::TEAM_QUIZ)) {
        moderatorModel.MngContents(type, ContentsOperationType::START, 0);
        // Started: the menu is on its way out, and another press would start the content again.
        // The team quiz's leader setting is laid over the menu, which may come back to it.
        guard.release = type == ContentsType::TEAM_QUIZ;
    }
    const auto screen = Internal::ContentsStartRules::ScreenFor(type, false);
    if (type == ContentsType::TEAM_QUIZ) {
        Root().Find(kConfirmationModal).SetActive(false);
        // Teams are worked out from the model's facts and handed back to the model before the
        // setting screen opens.
        moderatorModel.Carry(View::TeamQuizController::AutoTeaming(moderatorModel.Facts()));
    }
    if (screen) {
        Manager().SwitchState(*screen);
    }
    moderatorModel.sendedApi = false;
}

} // namespace Jovanta::Presenter

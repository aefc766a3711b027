/*
 * Runs the login screen, from the input fields to the switch to the main menu. A login starts from
 * stored values when the screen opens, or through Login. The model's trigger only raises
 * checkLogin; the frame update picks it up and starts CheckLoginResult, which reads the response
 * and chooses between the main menu, an error line, a question about a duplicate login and another
 * wait. InitCanvasField closes an attempt: it stops the time limit and removes the loading dialog.
 */
#include "jovanta/screens/login/TopCanvasPresenter.h"

#include "internal/Dialogs.h"
#include "internal/ScreensLog.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/platform/CredentialStore.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/PreferenceStore.h"
#include "jovanta/shell/ErrorUtils.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/shell/MainMenuOpening.h"
#include "jovanta/wire/enum/ApiResult.h"

namespace Jovanta::Presenter {

using Error::ErrorCode;
using Model::PlayerPrefsKey;
using ScreenTransition::ViewTitle;

namespace {

const QString kLoginLoadingModal = QStringLiteral("Prefabs/UI/Modal/LoginLoadingModal");
const QString kQuitModal = QStringLiteral("Prefabs/UI/Modal/QuitAppConfirmModal");
const QString kImportant = QStringLiteral("Images/Button/texture_button_important");
const QString kImportantDisabled =
    QStringLiteral("Images/Button/texture_button_important_disabled");
const QString kEyeOn = QStringLiteral("Images/Misc/eye_on");
const QString kEyeOff = QStringLiteral("Images/Misc/eye_off");
const QString kLoginButton = QStringLiteral("LoginButton");
const QString kPasswordImage = QStringLiteral("PasswordImage");
const QString kPasswordErrorText = QStringLiteral("PasswordErrorText");
const QString kStoreCode = QStringLiteral("StoreCode");
const QString kPassword = QStringLiteral("Password");
const QString kQuitLabel = QStringLiteral("Quit");
const QString kEyeLabel = QStringLiteral("PasswordEye");
const QString kLoginLabel = QStringLiteral("ログイン");
const QString kPasswordNotStored = QStringLiteral("パスワードを保存できませんでした。\n"
                                                  "次回は、もう一度入力してください。");

} // namespace

const ScreenTransition::ElementTable& TopCanvasPresenter::Elements() {
    // The same constants serve the lookups in AfterBaseStart and the tests in ButtonControl, so a
    // path or label is changed in one place.
    static const ScreenTransition::ElementTable table{
        {{ScreenTransition::GameViewManager::TemplatePath(ViewTitle::Top),
          {kLoginButton, kPasswordImage, kPasswordErrorText, kStoreCode, kPassword},
          {kQuitLabel, kEyeLabel, kLoginLabel}},
         Internal::YesNoDialogElements(kQuitModal)},
        {kImportant, kImportantDisabled, kEyeOn, kEyeOff}};
    return table;
}

TopCanvasPresenter::TopCanvasPresenter(ScreenTransition::GameViewManager& manager, bool needInit)
    : GameBaseView(manager), needInit(needInit) {}

void TopCanvasPresenter::SetSubscribe() {
    Keep(moderatorModel.LoginResultTrigger().Subscribe([this](bool value) {
        // A false value is ignored and does not clear a flag that the update has yet to pick up.
        if (value) {
            checkLogin = true;
        }
    }));
}

void TopCanvasPresenter::AfterBaseStart() {
    const Platform::UiElement& root = Root();
    buttonNext = root.Find(kLoginButton);
    buttonPassword = root.Find(kPasswordImage);
    passwordErrorText = root.Find(kPasswordErrorText);
    storeCode = root.Find(kStoreCode);
    password = root.Find(kPassword);
    // Enter in the store code goes on to the password; in the password it logs in when the
    // login button would.
    storeCode.OnSubmit(this, [this] { password.Focus(); });
    password.OnSubmit(this, [this] {
        if (buttonNext.IsReachable()) {
            // Goes through ButtonControl and not straight to Login, so that a second Enter during
            // an attempt is dropped by the test of enableTryLoginTime.
            ButtonControl(kLoginLabel);
        }
    });
    passwordErrorText.SetText({});
    const std::string storedCode =
        moderatorModel.Preferences().GetString(PlayerPrefsKey::STORE_CODE);
    storeCode.SetText(QString::fromStdString(storedCode));
    // Brings the button in line with the fields before the first update.
    SetLoginButton();
    passwordErrorText.SetActive(false);
    const std::string storedPassword = moderatorModel.Credentials().Get(PlayerPrefsKey::PASSWORD);
    // The automatic login needs both values. If one is missing, the screen waits for the moderator
    // to fill in the fields.
    if (!storedCode.empty() && !storedPassword.empty()) {
        loadingInstance = CreateLoadingDialog(kLoginLoadingModal, Root());
        moderatorModel.InitSdk(1, storedCode, Utility::Server::ForceLogin::No);
    }
}

void TopCanvasPresenter::AfterBaseUpdate() {
    // exchange reads and clears the flag in one step, so one trigger starts one check, and a
    // trigger that comes just after it is kept for the next frame.
    if (checkLogin.exchange(false)) {
        Steps().Start(CheckLoginResult());
    }
    // The fields are polled on each update, which lets the button follow the typing without a
    // change handler.
    SetLoginButton();
    if (enableTryLoginTime) {
        TryLoginTimeAction();
    }
}

void TopCanvasPresenter::ButtonControl(const QString& label) {
    if (label == kQuitLabel) {
        OpenQuitConfirmation();
    } else if (label == kEyeLabel) {
        ChangePasswordButton();
    } else if (label == kLoginLabel) {
        // enableTryLoginTime also marks a running attempt: Login sets it and InitCanvasField
        // clears it. Presses in between are dropped, so no second login is started.
        if (!enableTryLoginTime) {
            Login(false);
        }
    }
}

void TopCanvasPresenter::SetLoginButton() {
    // Both fields need some text; whether it is right is left to the login. The image follows the
    // same value, so look and behaviour of the button agree.
    const bool filled = !storeCode.Text().isEmpty() && !password.Text().isEmpty();
    buttonNext.SetInteractable(filled);
    buttonNext.SetImage(filled ? kImportant : kImportantDisabled);
}

void TopCanvasPresenter::Login(bool forceLogin) {
    loadingInstance = CreateLoadingDialog(kLoginLoadingModal, Root());
    moderatorModel.ReInitAll(false, false);
    passwordErrorText.SetActive(false);
    // Without a secret service, or with its prompt cancelled, the password lasts for this
    // session only: the moderator is told, who would otherwise find it gone next time.
    const auto saved =
        moderatorModel.Credentials().Set(PlayerPrefsKey::PASSWORD, password.Text().toStdString());
    // The result can come after this screen has closed, so the callback holds the result and the
    // notice function, but not this.
    saved.onReady([saved, notice = Manager().NoticeLater()] {
        if (saved.ok() && saved.value() == Platform::CredentialStatus::Unavailable) {
            notice(kPasswordNotStored);
        }
    });
    moderatorModel.InitSdk(1, storeCode.Text().toStdString(),
                           forceLogin ? Utility::Server::ForceLogin::Yes
                                      : Utility::Server::ForceLogin::No);
    // From here on the update counts the time of this attempt.
    enableTryLoginTime = true;
}

void TopCanvasPresenter::TryLoginTimeAction() {
    // Frame times are added up over the updates. InitCanvasField puts the sum back to 0, so each
    // attempt gets the full limit.
    tryLoginTime += Loop().DeltaTime();
    if (tryLoginTime >= kTryLoginLimitSeconds) {
        // Ending the attempt clears enableTryLoginTime, so the limit is reported once. The update
        // then stays stopped until the error is closed, and a trigger that arrives meanwhile waits
        // in checkLogin.
        InitCanvasField();
        stopBaseUpdate = true;
        moderatorModel.Logout();
        ShowError(ErrorCode::MO_10009, [this] { stopBaseUpdate = false; });
    }
}

void TopCanvasPresenter::InitCanvasField() {
    enableTryLoginTime = false;
    tryLoginTime = 0;
    // The dialog may already be gone, for instance after the time limit, so this can be called
    // more than once.
    if (loadingInstance.IsValid()) {
        loadingInstance.Destroy();
    }
}

void TopCanvasPresenter::ShowErrorLine(ErrorCode code) {
    passwordErrorText.SetText(Error::ErrorUtils::GetErrorMessage(code));
    passwordErrorText.SetActive(true);
}

Platform::TimedStep TopCanvasPresenter::CheckLoginResult() {
    // The response is read after the pause and not when the trigger fired, so the check works on
    // the one that is current by then.
    co_await SleepAsync(LOGIN_WAIT_SECONDS);
    const auto response = moderatorModel.activeApiResponse();
    // Nothing is closed here: the attempt stays open, and a later trigger can start a new check.
    if (!response) {
        co_return;
    }
    switch (response->result) {
    case Server::Enum::ApiResult::SUCCESS:
        InitCanvasField();
        qCInfo(Internal::lcScreens) << "司会アプリのログインに成功しました";
        // An emptied field must not overwrite the stored code, which the next start of the screen
        // fills in.
        if (!storeCode.Text().isEmpty()) {
            moderatorModel.Preferences().SetString(PlayerPrefsKey::STORE_CODE,
                                                   storeCode.Text().toStdString());
        }
        Manager().SwitchState(ViewTitle::MainMenu,
                              ScreenTransition::MainMenuOpening{.followRunningContents = true});
        break;
    case Server::Enum::ApiResult::ERROR:
        moderatorModel.InitPlayerPrefs(false);
        // The password error is tested first, so if both conditions hold, the duplicate login is
        // not asked about.
        if (moderatorModel.GetPasswordError()) {
            InitCanvasField();
            qCInfo(Internal::lcScreens) << "パスワードエラーによりログインできませんでした";
            ShowErrorLine(ErrorCode::MO_10002);
        } else if (moderatorModel.GetDuplicateConnect()) {
            InitCanvasField();
            qCInfo(Internal::lcScreens) << "他端末でログイン中のためログイン処理を中断しました";
            // The update stops while the question is open, and both answers start it again.
            // Agreeing logs in once more with ForceLogin::Yes; declining leaves the fields as they
            // are for a new try.
            stopBaseUpdate = true;
            ShowSelectError(
                ErrorCode::MO_10013,
                [this] {
                    stopBaseUpdate = false;
                    Login(true);
                },
                [this] { stopBaseUpdate = false; });
        } else {
            // An error that is neither of the two is not taken as final. The check starts again,
            // with its pause, while the loading dialog and any running time limit go on.
            Steps().Start(CheckLoginResult());
        }
        break;
    // Any other result ends the attempt at once, without a further check.
    default:
        InitCanvasField();
        moderatorModel.InitPlayerPrefs(false);
        ShowErrorLine(ErrorCode::MO_10003);
        break;
    }
}

void TopCanvasPresenter::ChangePasswordButton() {
    // passwordEye is true while the password can be read, so the mask is its opposite. The focus
    // goes back to the field for further typing.
    passwordEye = !passwordEye;
    buttonPassword.SetImage(passwordEye ? kEyeOn : kEyeOff);
    password.SetMasked(!passwordEye);
    password.Focus();
}

void TopCanvasPresenter::OpenQuitConfirmation() {
    Internal::OpenYesNoDialog(Services().templates, kQuitModal, Root(), this,
                              [this] {
                                  // The hook may be unset, and confirming then does nothing.
                                  if (Services().quitApplication) {
                                      Services().quitApplication();
                                  }
                              },
                              {});
}

} // namespace Jovanta::Presenter

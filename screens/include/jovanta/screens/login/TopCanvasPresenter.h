#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/shell/GameBaseView.h"

#include <atomic>

namespace Jovanta::Presenter {

/// The login screen: store code and password, the automatic login with stored credentials, the
/// wrong-password line, the take-over of another device's login, and quitting.
class TopCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    /// Milliseconds between the login answer and its examination.
    static constexpr int LOGIN_WAIT_SECONDS = 1000;
    /// Seconds a manual login attempt may wait for a usable answer.
    static constexpr double kTryLoginLimitSeconds = 15.0;

    explicit TopCanvasPresenter(ScreenTransition::GameViewManager& manager, bool needInit = false);

    /// The template elements and images this screen uses.
    static const ScreenTransition::ElementTable& Elements();

    bool getNeedInit() override { return needInit; }
    void SetSubscribe() override;
    void AfterBaseStart() override;
    void AfterBaseUpdate() override;
    void ButtonControl(const QString& label) override;

    void Login(bool forceLogin);
    void SetLoginButton();
    void ChangePasswordButton();

    [[nodiscard]] bool IsTryingLogin() const { return enableTryLoginTime; }

private:
    Platform::TimedStep CheckLoginResult();
    void TryLoginTimeAction();
    void InitCanvasField();
    void ShowErrorLine(Error::ErrorCode code);
    void OpenQuitConfirmation();

    Platform::UiElement buttonNext;
    Platform::UiElement buttonPassword;
    Platform::UiElement passwordErrorText;
    bool needInit;
    std::atomic<bool> checkLogin{false};
    Platform::UiElement storeCode;
    Platform::UiElement password;
    bool passwordEye = false;
    Platform::UiElement loadingInstance;
    bool enableTryLoginTime = false;
    double tryLoginTime = 0;
};

} // namespace Jovanta::Presenter

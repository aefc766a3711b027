// The login screen against a loopback server, with the frame clock advanced by the test.

#include "support/ScreensHarness.h"

#include <gtest/gtest.h>
#include <QKeyEvent>

namespace {

using namespace JovantaTest;

// What the server answers and what is stored have to be set before Open, because the screen reads
// the stored login when it starts and may send it at once. Without an onLogin handler a login
// reaches the server and stays unanswered.
class LoginScreen : public testing::Test {
protected:
    void Open() {
        h.manager->SwitchState(ViewTitle::Top);
        h.Frame();
    }

    /// The Enter key typed into `field`, as a keyboard delivers it to the window.
    void PressEnter(const UiElement& field) {
        // The key events go to the window and not to the field, so the focus decides which field
        // gets them.
        field.Focus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(h.window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(h.window.get(), &release);
        h.Frame();
    }

    ScreensHarness h;
};

TEST_F(LoginScreen, AutomaticLogin_StoredCredentials_OpensMainMenuKeepingThem) {
    h.server.onLogin = [](const LoginRequest& login) {
        LoopbackServer::Accept(login);
    };
    // Both values are needed for an automatic login; a store code alone only fills in the form, as
    // the next test shows.
    h.StoreCredentials("S001", "pw");
    Open();
    EXPECT_TRUE(h.Dialog("LoginLoadingModal").IsValid());
    EXPECT_EQ(h.Base().Find("StoreCode").Text(), "S001");
    ASSERT_TRUE(h.AnswerExamined());
    ASSERT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
    // An automatic login asks without force. The flag travels as text, hence the comparison with a
    // string.
    EXPECT_EQ(h.server.logins.front().forceLogin, "false");
    EXPECT_EQ(h.server.logins.front().storeCode, "S001");
    EXPECT_EQ(h.credentials.Get(PlayerPrefsKey::PASSWORD), "pw");
    EXPECT_EQ(h.prefs.GetString(PlayerPrefsKey::STORE_CODE), "S001");
    EXPECT_FALSE(h.Menu()->IgnoresContentsReturn()) << "opened with true after a login";
}

TEST_F(LoginScreen, StoredCodeWithoutPassword_Start_FormFilledAndNoLogin) {
    h.prefs.SetString(PlayerPrefsKey::STORE_CODE, "S001");
    Open();
    h.RunFor(0.5);
    // The condition never holds, so events run until the limit is reached. This gives an unwanted
    // login time to arrive before the list is checked.
    h.EventsUntil([] { return false; }, 200);
    EXPECT_TRUE(h.server.logins.empty());
    EXPECT_FALSE(h.Dialog("LoginLoadingModal").IsValid());
    EXPECT_EQ(h.Base().Find("StoreCode").Text(), "S001");
}

TEST_F(LoginScreen, LoginButton_FieldContents_EnabledOnlyWithBoth) {
    Open();
    const UiElement button = h.Base().Find("LoginButton");
    // All four combinations of empty and filled; the two with a single field show that one of them
    // is not enough.
    const struct {
        const char* code;
        const char* password;
        bool enabled;
    } cases[] = {{"", "", false}, {"S001", "", false}, {"", "pw", false}, {"S001", "pw", true}};
    for (const auto& c : cases) {
        h.Base().Find("StoreCode").SetText(c.code);
        h.Base().Find("Password").SetText(c.password);
        h.Frame();
        EXPECT_EQ(button.IsInteractable(), c.enabled) << c.code << "/" << c.password;
        // Neither file name is an ending of the other, so the wrong image cannot pass.
        EXPECT_EQ(button.ImageSource().endsWith(c.enabled
                                                    ? "texture_button_important.svg"
                                                    : "texture_button_important_disabled.svg"),
                  true)
            << button.ImageSource().toStdString();
    }
}

TEST_F(LoginScreen, EnterKey_InEitherField_LogsInExactlyWhenTheButtonWould) {
    Open();
    const UiElement code = h.Base().Find("StoreCode");
    const UiElement password = h.Base().Find("Password");

    // Enter in the store code goes on to the password field, and logs nobody in.
    code.SetText("S001");
    PressEnter(code);
    EXPECT_TRUE(password.HasFocus());
    // With the password empty the login button would not act, and neither does Enter.
    PressEnter(password);
    EXPECT_FALSE(h.Dialog("LoginLoadingModal").IsValid());

    // Under the quit confirmation a tap on the login button would not reach it.
    password.SetText("pw");
    // The frame lets the screen take in the filled password, so that only the dialog can be what
    // stops Enter below.
    h.Frame();
    h.Base().Find("QuitButton").Press();
    ASSERT_TRUE(h.Dialog("QuitAppConfirmModal").IsValid());
    PressEnter(password);
    EXPECT_FALSE(h.Dialog("LoginLoadingModal").IsValid());
    h.Dialog("QuitAppConfirmModal").Find("ModalPanel/NoButton").Press();
    h.Frame();

    // The same key in the same field now logs in, which shows that the dialog alone had held it
    // back.
    PressEnter(password);
    EXPECT_TRUE(h.Dialog("LoginLoadingModal").IsValid());
    // The loading modal is there after the frame, but the request reaches the server only as
    // events run.
    ASSERT_TRUE(h.EventsUntil([&] { return !h.server.logins.empty(); }));
    EXPECT_EQ(h.server.logins.front().storeCode, "S001");
}

TEST_F(LoginScreen, WrongPassword_ErrorAnswer_ErrorLineAndPasswordForgotten) {
    h.server.onLogin = [](const LoginRequest& login) {
        LoopbackServer::Refuse(login, Jovanta::Utility::Server::JovantaServer::PASSWORD_ERROR_CODE);
    };
    Open();
    // Noted before the error line appears; scene coordinates would reveal a shift of a parent item
    // as well.
    const QPointF buttonAt = h.Base().Find("LoginButton").Item()->mapToScene({});
    h.TypeAndLogin("S001", "wrong");
    // There are two waits: one for the mark that the answer leaves in the model, one for the
    // screen to have examined it. The checks below hold only after the second.
    ASSERT_TRUE(h.EventsUntil([&] { return h.model->GetPasswordError(); }));
    ASSERT_TRUE(h.AnswerExamined());
    const UiElement line = h.Base().Find("PasswordErrorText");
    const UiElement button = h.Base().Find("LoginButton");
    EXPECT_TRUE(line.IsActiveInHierarchy());
    EXPECT_EQ(button.Item()->mapToScene({}), buttonAt) << "the error line has its place kept";
    EXPECT_EQ(line.Text(), "店舗コードまたはパスワードが間違っています");
    // A refused password must not stay stored, or the next start would find a complete login and
    // send it by itself.
    EXPECT_EQ(h.credentials.Get(PlayerPrefsKey::PASSWORD), "");
    EXPECT_FALSE(h.Dialog("LoginLoadingModal").IsValid());
    EXPECT_FALSE(h.Login()->IsTryingLogin());
    EXPECT_EQ(h.BaseName(), "TopCanvas");
}

// The password is kept for the session only when the secret store cannot keep it: the moderator
// is told on the screen where it happens and on the main menu that follows, until they close it.
TEST(LoginScreenSecretStore, SuccessfulLogin_ReachableOrNot_NoticeOnlyWhenNotStored) {
    const QString notice =
        QStringLiteral("パスワードを保存できませんでした。\n次回は、もう一度入力してください。");
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "reachable" : "unreachable");
        // A new harness for each round keeps what the reachable round stored out of the
        // unreachable one.
        ScreensHarness run;
        run.credentials.SetReachable(reachable);
        run.server.onLogin = [](const LoginRequest& login) {
            LoopbackServer::Accept(login);
        };
        run.manager->SwitchState(ViewTitle::Top);
        run.Frame();
        run.TypeAndLogin("S001", "pw");
        // Checked before the answer is examined, so the notice comes from storing the password and
        // not from the result of the login.
        EXPECT_EQ(run.Dialog("ErrorModal").IsValid(), !reachable);
        ASSERT_TRUE(run.AnswerExamined());
        ASSERT_TRUE(run.FramesUntil([&] { return run.Menu() != nullptr; }));
        EXPECT_EQ(run.credentials.Get(PlayerPrefsKey::PASSWORD), "pw") << "kept for the session";
        // Get returns the password in both rounds; only Persisted tells whether it went into the
        // secret store.
        EXPECT_EQ(run.credentials.Persisted(PlayerPrefsKey::PASSWORD).has_value(), reachable);
        if (reachable) {
            EXPECT_EQ(run.CountDialogs("ErrorModal"), 0);
            continue;
        }
        ASSERT_TRUE(run.Dialog("ErrorModal").IsValid()) << "the main menu shows it too";
        EXPECT_EQ(run.DialogText("ErrorModal"), notice);
        // Exactly one: the notice of the login screen must not remain beside the one on the main
        // menu.
        EXPECT_EQ(run.CountDialogs("ErrorModal"), 1);
        run.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
        run.Frame();
        EXPECT_EQ(run.CountDialogs("ErrorModal"), 0);
        EXPECT_EQ(run.BaseName(), "MainMenuCanvas") << "closing it opens nothing";
    }
}

TEST_F(LoginScreen, OtherDeviceLoggedIn_TakeOver_ForcedLoginOpensMainMenu) {
    // Refuses an ordinary login as a duplicate and accepts a forced one, so the main menu can be
    // reached only through the second request.
    h.server.onLogin = [](const LoginRequest& login) {
        if (login.forceLogin == "true") {
            LoopbackServer::Accept(login);
        } else {
            LoopbackServer::Refuse(login,
                                   Jovanta::Utility::Server::JovantaServer::DUPLICATE_LOGIN_CODE);
        }
    };
    Open();
    h.TypeAndLogin("S001", "pw");
    ASSERT_TRUE(h.EventsUntil([&] { return h.model->GetDuplicateConnect(); }));
    ASSERT_TRUE(h.AnswerExamined());
    ASSERT_TRUE(h.Dialog("ErrorSelectModal").IsValid());
    EXPECT_EQ(h.DialogText("ErrorSelectModal"), ScreensHarness::Message(ErrorCode::MO_10013));
    h.Dialog("ErrorSelectModal").Find("ModalPanel/YesButton").Press();
    // The first login is the refused one and the second is sent by the Yes button, so back() is
    // the forced login.
    ASSERT_TRUE(h.EventsUntil([&] { return h.server.logins.size() == 2; }));
    EXPECT_EQ(h.server.logins.back().forceLogin, "true");
    // The second login has an answer of its own, which has to be examined like the first.
    ASSERT_TRUE(h.AnswerExamined());
    EXPECT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
}

TEST_F(LoginScreen, OtherDeviceLoggedIn_Declined_StaysOnForm) {
    h.server.onLogin = [](const LoginRequest& login) {
        LoopbackServer::Refuse(login,
                               Jovanta::Utility::Server::JovantaServer::DUPLICATE_LOGIN_CODE);
    };
    Open();
    h.TypeAndLogin("S001", "pw");
    ASSERT_TRUE(h.EventsUntil([&] { return h.model->GetDuplicateConnect(); }));
    ASSERT_TRUE(h.AnswerExamined());
    h.Dialog("ErrorSelectModal").Find("ModalPanel/NoButton").Press();
    // Half a second gives an unwanted retry time to show itself; the count must still be 1, the
    // refused login.
    h.RunFor(0.5);
    EXPECT_FALSE(h.Dialog("ErrorSelectModal").IsValid());
    EXPECT_EQ(h.server.logins.size(), 1U);
    EXPECT_EQ(h.BaseName(), "TopCanvas");
}

TEST_F(LoginScreen, ManualAttempt_NoAnswer_TimesOutAfter15Seconds) {
    Open();
    h.TypeAndLogin("S001", "pw");
    ASSERT_TRUE(h.EventsUntil([&] { return h.server.logins.size() == 1; }));
    // A second press while the attempt runs starts nothing.
    h.Base().Find("LoginButton").Press();
    // The limit is bracketed: at 14.8 seconds the attempt is still loading, and at 14.8 + 0.3 =
    // 15.1 the error is up.
    h.RunFor(14.8);
    EXPECT_FALSE(h.Dialog("ErrorModal").IsValid());
    EXPECT_TRUE(h.Dialog("LoginLoadingModal").IsValid());
    h.RunFor(0.3);
    ASSERT_TRUE(h.Dialog("ErrorModal").IsValid());
    EXPECT_EQ(h.DialogText("ErrorModal"), "通信エラーが発生しました。");
    EXPECT_FALSE(h.Dialog("LoginLoadingModal").IsValid());
    // Still 1: the second press sent nothing, and running out of time does not start another
    // attempt.
    EXPECT_EQ(h.server.logins.size(), 1U);
    // The moderator connection goes down through events and not within the frame that shows the
    // error, so its end is awaited.
    EXPECT_TRUE(h.EventsUntil([&] { return !h.moderator->IsAlive(); }));
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    h.Frame();
    EXPECT_FALSE(h.Login()->IsTryingLogin());
}

TEST_F(LoginScreen, ErrorAnswerWithoutMark_KeepsChecking_UntilTheTimeLimit) {
    h.server.onLogin = [](const LoginRequest& login) {
        // Unlike Refuse, which is given a code in the other tests, this answer names no reason, so
        // the screen has no mark to act on.
        LoopbackServer::Answer(login, Enum::ApiResult::ERROR);
    };
    Open();
    h.TypeAndLogin("S001", "pw");
    ASSERT_TRUE(h.AnswerExamined());
    h.RunFor(5);
    EXPECT_TRUE(h.Login()->IsTryingLogin());
    EXPECT_FALSE(h.Base().Find("PasswordErrorText").IsActiveInHierarchy());
    // 5 + 10 = 15 seconds after the answer was examined, the attempt has ended in the same error
    // dialog as one that got no answer.
    h.RunFor(10);
    EXPECT_TRUE(h.Dialog("ErrorModal").IsValid());
}

TEST_F(LoginScreen, WarningAnswer_Examined_LoginFailedLine) {
    h.server.onLogin = [](const LoginRequest& login) {
        LoopbackServer::Answer(login, Enum::ApiResult::WARNING);
    };
    Open();
    h.TypeAndLogin("S001", "pw");
    // A WARNING ends the attempt as soon as it is examined, with a general line, whereas an ERROR
    // without a reason leaves the screen checking until the time limit.
    ASSERT_TRUE(h.AnswerExamined());
    EXPECT_EQ(h.Base().Find("PasswordErrorText").Text(), "ログインに失敗しました");
    EXPECT_EQ(h.credentials.Get(PlayerPrefsKey::PASSWORD), "");
}

TEST_F(LoginScreen, PasswordEye_Pressed_TogglesMaskAndIcon) {
    Open();
    const UiElement field = h.Base().Find("Password");
    const UiElement eye = h.Base().Find("PasswordImage");
    EXPECT_TRUE(field.IsMasked());
    eye.Press();
    EXPECT_FALSE(field.IsMasked());
    EXPECT_TRUE(eye.ImageSource().endsWith("eye_on.svg"));
    // The focus has to be in the field after the eye is pressed, so that typing can go on there.
    EXPECT_TRUE(field.HasFocus());
    eye.Press();
    EXPECT_TRUE(field.IsMasked());
    EXPECT_TRUE(eye.ImageSource().endsWith("eye_off.svg"));
}

TEST_F(LoginScreen, Quit_Confirmed_EndsApplication) {
    Open();
    h.Base().Find("QuitButton").Press();
    const UiElement dialog = h.Dialog("QuitAppConfirmModal");
    ASSERT_TRUE(dialog.IsValid());
    dialog.Find("ModalPanel/NoButton").Press();
    // The harness counts the quit calls, so the test can confirm quitting without its own process
    // ending.
    EXPECT_EQ(h.quitCalls, 0);
    h.Base().Find("QuitButton").Press();
    // The dialog is looked up anew, because `dialog` was found for the one that No has already
    // dismissed. The count of 1 then belongs to Yes alone.
    h.Dialog("QuitAppConfirmModal").Find("ModalPanel/YesButton").Press();
    EXPECT_EQ(h.quitCalls, 1);
}

} // namespace

// What every base screen does about its connection, shown on the main menu.

#include "support/ScreensHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;

// Each test starts on a main menu that was reached by automatic login and already holds party
// data, so a dialog that appears later comes from what the test does to the connection.
class ConnectionMonitoring : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.OpenMainMenuByAutoLogin());
        ASSERT_TRUE(h.SendPartyData());
        h.RunFor(0.2);
    }

    ScreensHarness h;
};

TEST_F(ConnectionMonitoring, LostConnection_ThreeFailedReconnections_BackToLoginWithoutPassword) {
    h.server.GoDown();
    // One pass is one failed attempt: the error dialog, its button, then a login that gets no
    // answer. The try count has already gone up when the dialog shows, so it reads 1, 2 and 3.
    for (int dialog = 1; dialog <= 3; ++dialog) {
        ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }))
            << "dialog " << dialog;
        EXPECT_EQ(h.DialogText("ErrorModal"), "通信エラーが発生しました。\r\n再接続します。");
        EXPECT_EQ(h.Menu()->TryLoginCount(), dialog);
        EXPECT_FALSE(h.Base().Find("ConfirmationModal").IsActiveInHierarchy());
        h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
        h.Frame();
        h.Frame();
        ASSERT_TRUE(h.Menu()->IsReconnecting());
        EXPECT_TRUE(h.Dialog("LoginLoadingModal").IsValid());
        EXPECT_FALSE(h.Base().Find("UI/ProgramShowButton").IsInteractable());
        // Nobody answers: after 15 seconds the loading dialog closes by itself.
        h.RunFor(15.1);
        EXPECT_FALSE(h.Menu()->IsReconnecting());
        EXPECT_FALSE(h.Dialog("LoginLoadingModal").IsValid());
        EXPECT_TRUE(h.Base().Find("UI/ProgramShowButton").IsInteractable());
    }
    // After the third failure the next dialog leads to the login screen instead of another
    // attempt. The password is still stored while this dialog is open. Pressing the button deletes
    // it, and the store code stays filled in.
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    EXPECT_EQ(h.DialogText("ErrorModal"), "通信エラーが発生しました。\nログイン画面に戻ります。");
    EXPECT_EQ(h.credentials.Get(PlayerPrefsKey::PASSWORD), "pw");
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    h.Frame();
    EXPECT_EQ(h.BaseName(), "TopCanvas");
    EXPECT_EQ(h.credentials.Get(PlayerPrefsKey::PASSWORD), "");
    EXPECT_EQ(h.Base().Find("StoreCode").Text(), "S001");
}

TEST_F(ConnectionMonitoring, LostConnection_ServerBackDuringReconnection_StaysOnMenu) {
    h.server.onLogin = [](const LoginRequest& login) {
        LoopbackServer::Accept(login);
    };
    h.server.GoDown();
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    // The server has to listen again before the button is pressed, because the press starts the
    // reconnection.
    h.server.Listen();
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    // The login made in SetUp is the first entry, so a second one proves that the reconnection
    // logged in anew.
    ASSERT_TRUE(h.FramesUntil([&] { return h.server.logins.size() >= 2; }));
    ASSERT_TRUE(h.FramesUntil([&] { return !h.Menu()->IsReconnecting(); }));
    ASSERT_TRUE(h.FramesUntil([&] { return h.model->IsAlive(); }));
    h.RunFor(1);
    EXPECT_FALSE(h.Dialog("ErrorModal").IsValid());
    // A successful reconnection sets the count back to 0. It was 1 when the dialog appeared.
    EXPECT_EQ(h.Menu()->TryLoginCount(), 0);
    EXPECT_EQ(h.server.logins.back().storeCode, "S001");
}

// One way the server reports the takeover. With appInfo the message is broadcast first, then a
// closeCode other than 0 closes the socket. 0 means the socket is left open.
struct TakeOverSignal {
    const char* name;
    bool appInfo;
    int closeCode;
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const TakeOverSignal& signal, std::ostream* out) {
    *out << signal.name;
}

class TakeOver : public ConnectionMonitoring, public testing::WithParamInterface<TakeOverSignal> {};

// The server says so by the application info naming the other device, by a duplicate-login
// close code, or both in turn; the screen shows the same whichever comes first.
TEST_P(TakeOver, AnotherDeviceTookOver_Signal_MO10014AndPasswordDeleted) {
    const auto& c = GetParam();
    if (c.appInfo) {
        h.server.Broadcast(LoopbackServer::AppInfo("device-2"));
    }
    if (c.closeCode != 0) {
        // The newest login holds the socket of the connection now in use.
        h.server.logins.back().socket->close(
            static_cast<QWebSocketProtocol::CloseCode>(c.closeCode));
    }
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    EXPECT_EQ(h.DialogText("ErrorModal"), "他の端末でログインを\n確認したためログアウトしました。");
    EXPECT_EQ(h.credentials.Get(PlayerPrefsKey::PASSWORD), "");
    h.RunFor(2);
    EXPECT_EQ(h.CountDialogs("ErrorModal"), 1) << "the screen stops after the dialog";
    EXPECT_FALSE(h.Dialog("LoginLoadingModal").IsValid()) << "no reconnection is tried";
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    h.Frame();
    EXPECT_EQ(h.BaseName(), "TopCanvas");
}

// The lambda turns each name into the suffix of a test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Signals, TakeOver,
                         testing::Values(TakeOverSignal{"AppInfo", true, 0},
                                         TakeOverSignal{"Close4005", false, 4005},
                                         TakeOverSignal{"Close4001", false, 4001},
                                         TakeOverSignal{"AppInfoThenClose4005", true, 4005}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionMonitoring, ServerNamesNoModerator_AppInfo_MO10015AndLoginAgain) {
    h.server.Broadcast(LoopbackServer::AppInfo(""));
    ASSERT_TRUE(h.FramesUntil([&] { return h.Dialog("ErrorModal").IsValid(); }));
    EXPECT_EQ(h.DialogText("ErrorModal"), "サーバーから切断されました。\n再ログインします。");
    // Unlike in a takeover, the password survives an empty device name. That is what lets the
    // login screen log in again by itself.
    EXPECT_EQ(h.credentials.Get(PlayerPrefsKey::PASSWORD), "pw");
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    h.Frame();
    EXPECT_EQ(h.BaseName(), "TopCanvas");
    EXPECT_TRUE(h.Dialog("LoginLoadingModal").IsValid()) << "stored credentials log in again";
}

} // namespace

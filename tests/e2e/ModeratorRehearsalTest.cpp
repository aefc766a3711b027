// The whole application with its stand-in server in one process, offscreen: the demo login
// reaches the main menu with the party's guest count. Screenshots go to the build folder.

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/screens/menu/MainMenuCanvasPresenter.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/GameViewManager.h"
#include "ModeratorApplication.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

using Jovanta::Platform::UiElement;

class ModeratorRehearsal : public testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Software rendering, so that the offscreen window can be grabbed on any machine.
        qputenv("QT_QUICK_BACKEND", "software");
        static int argc = 1;
        static char name[] = "e2e";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) {
            new QGuiApplication(argc, argv);
        }
    }

    /// Runs the event loop (and so the application's own frames) until `done`, 20 s at most.
    static bool Until(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 20000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    UiElement Base() {
        const auto& views = app->Manager().Views();
        return views.empty() ? UiElement() : views.front()->Root();
    }

    void Screenshot(const char* file) {
        const QImage picture = app->Window().grabWindow();
        EXPECT_FALSE(picture.isNull());
        picture.save(QStringLiteral(JOVANTA_E2E_OUTPUT "/") + file);
    }

    std::unique_ptr<ModeratorApplication> app;
};

TEST_F(ModeratorRehearsal, DemoLogin_Rehearsal_ReachesMainMenuWithGuestCount) {
    ModeratorSettings settings;
    settings.rehearsal = true;
    settings.video = false;
    app = std::make_unique<ModeratorApplication>(settings);
    ASSERT_FALSE(app->Start().has_value());
    ASSERT_TRUE(Until([&] {
        const auto& views = app->Manager().Views();
        return !views.empty() && views.front()->Root().Name() == "TopCanvas" &&
               views.front()->InitEnd();
    }));

    QFile fixture(app->Rehearsal()->fixturePath());
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QJsonObject store =
        QJsonDocument::fromJson(fixture.readAll()).object()["store"].toObject();
    Base().Find("StoreCode").SetText(store["storeCode"].toString());
    Base().Find("Password").SetText(store["password"].toString());
    ASSERT_TRUE(Until([&] { return Base().Find("LoginButton").IsInteractable(); }));
    Screenshot("login_screen.png");
    Base().Find("LoginButton").Press();

    ASSERT_TRUE(Until([&] { return Base().Name() == "MainMenuCanvas"; }));
    ASSERT_TRUE(Until([&] {
        return app->Manager().Views().front()->InitEnd() && app->Model().partyId() != 0 &&
               !Base().Find("UI/DataCheckLoadingModal").IsValid() &&
               Base().Find("UI/ProgramShowButton").IsInteractable();
    }));
    for (const auto& button :
         Base().Find("UI/ContentPanel/MenuScroll/Viewport/MenuContent").Children()) {
        if (button.Item()->property("contentsType").toInt() == 9) {
            button.Press();
        }
    }
    const UiElement count =
        Base().Find("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText");
    const QRegularExpression guests(QStringLiteral("^登録人数：[1-9][0-9]*人$"));
    EXPECT_TRUE(Until([&] { return guests.match(count.Text()).hasMatch(); }))
        << count.Text().toStdString();
    Screenshot("main_menu.png");
}

} // namespace

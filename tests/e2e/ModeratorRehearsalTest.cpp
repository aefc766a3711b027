// The whole application with its stand-in server in one process, offscreen: the demo login
// reaches the main menu with the party's guest count. Screenshots go to the build folder.

#include "HttpTestServer.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/screens/menu/MainMenuCanvasPresenter.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/GameViewManager.h"
#include "LargePartyFixture.h"
#include "ModeratorApplication.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Jovanta::Platform::UiElement;

// Holds one application per test and drives it from the test thread. Nothing calls exec(), so the
// application advances only while Until runs its events; a state that takes time has to be waited
// for, not just read.
class ModeratorRehearsal : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both variables must be set before the QGuiApplication below is built, because Qt chooses
        // its platform plugin at that point.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Software rendering, so that the offscreen window can be grabbed on any machine.
        qputenv("QT_QUICK_BACKEND", "software");
        // Static because QGuiApplication keeps a reference to argc and uses argv for as long as it
        // lives, which is longer than this function runs.
        static int argc = 1;
        static char name[] = "e2e";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, so an existing one is reused. The new one
        // is not deleted here and serves all tests of the suite.
        if (QCoreApplication::instance() == nullptr) {
            new QGuiApplication(argc, argv);
        }
    }

    /// Runs the event loop (and so the application's own frames) until `done`, 20 s at most.
    static bool Until(const std::function<bool()>& done) {
        // The condition is tested before any event runs, so one that already holds returns at
        // once. The limit is looked at only between passes, so a slow handler can overrun it.
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 20000) {
                return false;
            }
            // Handles pending events for up to 20 ms, then returns so that the condition and the
            // time limit are looked at again.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // With no exec() running, processEvents can leave objects released by deleteLater
            // waiting. Sending their delete events here lets closed screens and dialogs really go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    // Fetched anew on each call because the first view changes, from TopCanvas to MainMenuCanvas
    // after login. With no view yet it returns an empty element.
    UiElement Base() {
        const auto& views = app->Manager().Views();
        return views.empty() ? UiElement() : views.front()->Root();
    }

    /// A mouse click at the element's centre, delivered to the window.
    void Click(const UiElement& element) {
        // A fatal assertion leaves only the function it stands in: with no item, Click returns
        // without clicking and the calling test goes on.
        QQuickItem* item = element.Item();
        ASSERT_NE(item, nullptr);
        // The centre is computed in the item's own coordinates and then mapped to the scene: an
        // item of 200 by 60 gives (100, 30) plus its place in the window, for an unscaled item.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&app->Window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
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
    // The view's name alone is not enough: InitEnd must hold too before the login fields are
    // filled in.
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
    // Login is complete only when all four hold: the view has started, the model has a party, the
    // data check's modal is gone and the menu's button can be used.
    ASSERT_TRUE(Until([&] {
        return app->Manager().Views().front()->InitEnd() && app->Model().partyId() != 0 &&
               !Base().Find("UI/DataCheckLoadingModal").IsValid() &&
               Base().Find("UI/ProgramShowButton").IsInteractable();
    }));
    for (const auto& button :
         Base().Find("UI/ContentPanel/MenuScroll/Viewport/MenuContent").Children()) {
        // The entry is picked by its property rather than its label. Pressing it is what brings up
        // the ConfirmationModal whose count is read next.
        if (button.Item()->property("contentsType").toInt() == 9) {
            button.Press();
        }
    }
    const UiElement count =
        Base().Find("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText");
    // A count of 0 does not match, so the wait below lasts until at least one guest is registered.
    const QRegularExpression guests(QStringLiteral("^登録人数：[1-9][0-9]*人$"));
    EXPECT_TRUE(Until([&] { return guests.match(count.Text()).hasMatch(); }))
        << count.Text().toStdString();
    Screenshot("main_menu.png");
}

// A stand-in server started on its own is reached with one option: the WebSocket, the HTTP API
// (the launch dialog's count) and the image host (every guest's picture) all over plain http.
TEST_F(ModeratorRehearsal, SeparateStandIn_RehearsalServerOption_MainMenuWithPicturesAndCount) {
    Jovanta::Rehearsal::RehearsalOptions options;
    options.port = 0;
    options.fixturePath = QStringLiteral(JOVANTA_DEMO_FIXTURE);
    Jovanta::Rehearsal::RehearsalServer standIn(options);
    ASSERT_FALSE(standIn.start().has_value());

    QString error;
    // The first argument is the program name, as on a real command line. An empty result means the
    // options were refused, and `error` then supplies the failure message.
    const auto settings =
        ModeratorSettings::Parse({"jovanta-moderator", "--no-video", "--rehearsal-server",
                                  QStringLiteral("127.0.0.1:%1").arg(standIn.port())},
                                 &error);
    ASSERT_TRUE(settings.has_value()) << error.toStdString();
    app = std::make_unique<ModeratorApplication>(*settings);
    ASSERT_FALSE(app->Start().has_value());
    ASSERT_TRUE(Until([&] {
        const auto& views = app->Manager().Views();
        return !views.empty() && views.front()->Root().Name() == "TopCanvas" &&
               views.front()->InitEnd();
    }));
    QFile fixture(options.fixturePath);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QJsonObject demo = QJsonDocument::fromJson(fixture.readAll()).object();
    const QJsonObject store = demo["store"].toObject();
    // The expected number of pictures, taken from the first party in the fixture: guests with an
    // empty picture are not counted.
    std::size_t withPicture = 0;
    for (const auto guest : demo["parties"].toArray().first().toObject()["guests"].toArray()) {
        withPicture += guest.toObject()["picture"].toString().isEmpty() ? 0 : 1;
    }
    Base().Find("StoreCode").SetText(store["storeCode"].toString());
    Base().Find("Password").SetText(store["password"].toString());
    ASSERT_TRUE(Until([&] { return Base().Find("LoginButton").IsInteractable(); }));
    Click(Base().Find("LoginButton"));

    ASSERT_TRUE(Until([&] { return Base().Name() == "MainMenuCanvas"; }));
    ASSERT_TRUE(Until([&] {
        return app->Manager().Views().front()->InitEnd() && app->Model().partyId() != 0 &&
               !Base().Find("UI/DataCheckLoadingModal").IsValid() &&
               Base().Find("UI/ProgramShowButton").IsInteractable();
    }));
    const auto parties = app->Model().GetParties();
    ASSERT_TRUE(parties && !parties->empty());
    // A fetched picture is its Base64 text; a path left as it came was never fetched.
    std::size_t fetched = 0;
    for (const auto& guest : parties->front().guests) {
        EXPECT_TRUE(guest.picture.empty() || guest.picture.front() != '/') << guest.picture;
        fetched += guest.picture.empty() ? 0 : 1;
    }
    // Guests without a picture count on neither side, so a picture lost on the way makes `fetched`
    // smaller than `withPicture`.
    EXPECT_EQ(fetched, withPicture);
    for (const auto& button :
         Base().Find("UI/ContentPanel/MenuScroll/Viewport/MenuContent").Children()) {
        if (button.Item()->property("contentsType").toInt() == 9) {
            Click(button);
        }
    }
    const UiElement count =
        Base().Find("ConfirmationModal/UI/ModalPanel/Limitation/ControllerText");
    const QRegularExpression guests(QStringLiteral("^登録人数：[1-9][0-9]*人$"));
    EXPECT_TRUE(Until([&] { return guests.match(count.Text()).hasMatch(); }))
        << count.Text().toStdString();
    Screenshot("main_menu_separate_stand_in.png");
}

// 2,000 guests whose pictures come from a host that takes 40 ms for each: they are all fetched
// well within the main menu's data check, so the menu shows the party and no false error.
TEST_F(ModeratorRehearsal, PartyOf2000GuestsPicturesAt40ms_MainMenuWithEveryPictureNoError) {
    // With `true` each guest gets a path of its own, so no picture can stand for two guests and
    // 2,000 separate ones are needed.
    const QByteArray large = JovantaE2e::LargePartyFixture(2000, true);
    ASSERT_FALSE(large.isEmpty());
    QTemporaryDir dir;
    Jovanta::Rehearsal::RehearsalOptions options;
    options.port = 0;
    options.fixturePath = dir.filePath(QStringLiteral("party2000.json"));
    QFile out(options.fixturePath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(large);
    out.close();
    Jovanta::Rehearsal::RehearsalServer standIn(options);
    ASSERT_FALSE(standIn.start().has_value());
    Jovanta::Testing::HttpTestServer pictures;
    // The body repeats the requested path, which lets the check at the end tell whose picture
    // arrived. One after another, 2,000 answers of 40 ms would take 80 s, four times what Until
    // allows, so the fetches have to overlap.
    pictures.respond = [](const Jovanta::Testing::HttpTestServer::Request& request) {
        return Jovanta::Testing::HttpTestServer::Reply{
            Jovanta::Testing::HttpTestServer::Reply::Kind::Answer, 200, "png:" + request.target,
            40};
    };

    QString error;
    const QString server = QStringLiteral("127.0.0.1:%1").arg(standIn.port());
    const auto settings = ModeratorSettings::Parse({"jovanta-moderator", "--no-video", "--server",
                                                    server, "--schema", "http", "--image-server",
                                                    pictures.hostPort(), "--image-schema", "http"},
                                                   &error);
    ASSERT_TRUE(settings.has_value()) << error.toStdString();
    app = std::make_unique<ModeratorApplication>(*settings);
    ASSERT_FALSE(app->Start().has_value());
    ASSERT_TRUE(Until([&] {
        const auto& views = app->Manager().Views();
        return !views.empty() && views.front()->Root().Name() == "TopCanvas" &&
               views.front()->InitEnd();
    }));
    const QJsonObject store = QJsonDocument::fromJson(large).object()["store"].toObject();
    Base().Find("StoreCode").SetText(store["storeCode"].toString());
    Base().Find("Password").SetText(store["password"].toString());
    ASSERT_TRUE(Until([&] { return Base().Find("LoginButton").IsInteractable(); }));
    Click(Base().Find("LoginButton"));

    ASSERT_TRUE(Until([&] { return Base().Name() == "MainMenuCanvas"; }));
    ASSERT_TRUE(Until([&] {
        return app->Manager().Views().front()->InitEnd() && app->Model().partyId() != 0 &&
               !Base().Find("UI/DataCheckLoadingModal").IsValid() &&
               Base().Find("UI/ProgramShowButton").IsInteractable();
    }));
    // On a machine without a secret service the one dialog allowed is the notice that the
    // password was kept for this session only.
    for (const UiElement& child : Base().Children()) {
        if (child.Name() == "ErrorModal") {
            EXPECT_TRUE(child.Find("ModalPanel/Explanation")
                            .Text()
                            .startsWith(QStringLiteral("パスワードを保存できませんでした")))
                << child.Find("ModalPanel/Explanation").Text().toStdString();
        }
    }
    const auto parties = app->Model().GetParties();
    ASSERT_TRUE(parties && !parties->empty());
    // Fatal and ahead of the loop, which would otherwise pass unnoticed over a shorter list.
    ASSERT_EQ(parties->front().guests.size(), 2000u);
    for (const auto& guest : parties->front().guests) {
        // Rebuilds the path LargePartyFixture gave this guest: guest 7 has "/", the store code,
        // then "/1/guest_big_7.png". The 1 has to equal the partyId of the fixture's first party.
        const std::string path = "/" + store["storeCode"].toString().toStdString() +
                                 "/1/guest_big_" + std::to_string(guest.guestId) + ".png";
        // The model keeps the fetched bytes as Base64, so the expected value is the reply body,
        // "png:" and the path, encoded the same way. A picture given to the wrong guest fails
        // here.
        EXPECT_EQ(guest.picture, QByteArray::fromStdString("png:" + path).toBase64().toStdString())
            << guest.guestId;
    }
    Screenshot("main_menu_2000_guests.png");
}

} // namespace

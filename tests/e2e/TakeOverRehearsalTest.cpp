// Two tablets against one stand-in server: the second takes the login over, and the first is
// told so (MO_10014) and goes back to its login screen. Both applications run in this process,
// offscreen, each in a window of its own, driven by mouse.

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/shell/ErrorUtils.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/GameViewManager.h"
#include "ModeratorApplication.h"
#include "support/ModeratorDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

namespace {

using Jovanta::Error::ErrorCode;
using Jovanta::Error::ErrorUtils;
using Jovanta::Platform::UiElement;

class TakeOverRehearsal : public testing::Test {
protected:
    static void SetUpTestSuite() { JovantaE2e::EnsureApplication(); }

    void SetUp() override {
        options.port = 0;
        options.fixturePath = QStringLiteral(JOVANTA_DEMO_FIXTURE);
        standIn = std::make_unique<Jovanta::Rehearsal::RehearsalServer>(options);
        ASSERT_FALSE(standIn->start().has_value());
        QFile fixture(options.fixturePath);
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        store = QJsonDocument::fromJson(fixture.readAll()).object()["store"].toObject();
    }

    /// Runs the event loop (and so both applications' frames) until `done`, `limitMs` at most.
    static bool Until(const std::function<bool()>& done, int limitMs = 20000) {
        return JovantaE2e::ModeratorDriver::Until(done, limitMs);
    }

    static UiElement Base(ModeratorApplication& app) {
        const auto& views = app.Manager().Views();
        return views.empty() ? UiElement() : views.front()->Root();
    }

    /// The newest dialog made from `templateName` on the base screen; none when there is none.
    static UiElement Dialog(ModeratorApplication& app, const QString& templateName) {
        UiElement found;
        for (const UiElement& child : Base(app).Children()) {
            if (child.Name() == templateName && child.IsActiveInHierarchy()) {
                found = child;
            }
        }
        return found;
    }

    /// A mouse click at the element's centre, delivered to the application's window.
    static void Click(ModeratorApplication& app, const UiElement& element) {
        QQuickItem* item = element.Item();
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&app.Window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    /// A tablet started on its login screen, with the store's code and password typed in.
    std::unique_ptr<ModeratorApplication> Tablet() {
        QString error;
        const auto settings =
            ModeratorSettings::Parse({"jovanta-moderator", "--no-video", "--rehearsal-server",
                                      QStringLiteral("127.0.0.1:%1").arg(standIn->port())},
                                     &error);
        EXPECT_TRUE(settings.has_value()) << error.toStdString();
        if (!settings) {
            return nullptr;
        }
        auto app = std::make_unique<ModeratorApplication>(*settings);
        EXPECT_FALSE(app->Start().has_value());
        const bool onLogin = Until([&] {
            return Base(*app).Name() == "TopCanvas" && app->Manager().Views().front()->InitEnd();
        });
        EXPECT_TRUE(onLogin);
        if (!onLogin) {
            return nullptr;
        }
        Base(*app).Find("StoreCode").SetText(store["storeCode"].toString());
        Base(*app).Find("Password").SetText(store["password"].toString());
        EXPECT_TRUE(Until([&] { return Base(*app).Find("LoginButton").IsInteractable(); }));
        return app;
    }

    static bool OnMainMenu(ModeratorApplication& app) {
        return Until([&] {
            return Base(app).Name() == "MainMenuCanvas" &&
                   app.Manager().Views().front()->InitEnd() && app.Model().partyId() != 0;
        });
    }

    Jovanta::Rehearsal::RehearsalOptions options;
    std::unique_ptr<Jovanta::Rehearsal::RehearsalServer> standIn;
    QJsonObject store;
};

TEST_F(TakeOverRehearsal, SecondTabletTakesOver_FirstShowsMO10014Within10sThenLogin) {
    auto first = Tablet();
    ASSERT_TRUE(first);
    Click(*first, Base(*first).Find("LoginButton"));
    ASSERT_TRUE(OnMainMenu(*first));

    auto second = Tablet();
    ASSERT_TRUE(second);
    Click(*second, Base(*second).Find("LoginButton"));
    // The store's login is held: the second tablet asks before it takes it over.
    ASSERT_TRUE(Until([&] { return Dialog(*second, "ErrorSelectModal").IsValid(); }));
    EXPECT_EQ(Dialog(*second, "ErrorSelectModal").Find("ModalPanel/Explanation").Text(),
              ErrorUtils::GetErrorMessage(ErrorCode::MO_10013));
    Click(*second, Dialog(*second, "ErrorSelectModal").Find("ModalPanel/YesButton"));
    QElapsedTimer sinceTakeOver;
    sinceTakeOver.start();

    ASSERT_TRUE(Until([&] { return Dialog(*first, "ErrorModal").IsValid(); }, 10000))
        << "the first tablet shows nothing within 10 s";
    EXPECT_LE(sinceTakeOver.elapsed(), 10000);
    EXPECT_EQ(Dialog(*first, "ErrorModal").Find("ModalPanel/Explanation").Text(),
              ErrorUtils::GetErrorMessage(ErrorCode::MO_10014))
        << "the first dialog names the take-over, not a lost connection";
    first->Window().grabWindow().save(QStringLiteral(JOVANTA_E2E_OUTPUT "/take_over_first.png"));
    ASSERT_TRUE(OnMainMenu(*second));

    Click(*first, Dialog(*first, "ErrorModal").Find("ModalPanel/NoButton"));
    ASSERT_TRUE(Until([&] { return Base(*first).Name() == "TopCanvas"; }));
    EXPECT_FALSE(Base(*first).Find("LoginLoadingModal").IsValid())
        << "the displaced tablet does not log in again by itself";
    // The second tablet keeps the login.
    ASSERT_TRUE(Until([&] { return second->Model().IsAlive(); }));
    EXPECT_EQ(Base(*second).Name(), "MainMenuCanvas");
}

} // namespace

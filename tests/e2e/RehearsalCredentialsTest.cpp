// A rehearsal against a stand-in server of its own, on a machine that holds the venue's login in
// the real secret store (gnome-keyring on a private bus): the application neither reads, sends
// nor changes it. Runs alone in its process, which it points at that secret store.

#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/platform/KeychainCredentialStore.h"
#include "jovanta/platform/SettingsPreferenceStore.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/GameViewManager.h"
#include "ModeratorApplication.h"
#include "PrivateSecretService.h"
#include "support/ModeratorDriver.h"
#include "WaitForResult.h"

#include <gtest/gtest.h>
#include <memory>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

namespace {

using Jovanta::Model::PlayerPrefsKey;
using Jovanta::Platform::CredentialStatus;
using Jovanta::Platform::KeychainCredentialStore;
using Jovanta::Platform::UiElement;
namespace Testing = Jovanta::Platform::Testing;

// The same service name stores the password before the run and reads it back afterwards, so both
// ends of the test look at the same keyring entry.
constexpr const char* kService = "jovanta-moderator";
constexpr const char* kVenueStore = "VENUE7";
// Mixes ASCII, a space and Japanese characters, so the comparison at the end also covers text that
// a narrow encoding would damage.
constexpr const char* kVenuePassword = "venue-secret 会場";

using JovantaE2e::ModeratorDriver;

TEST(RehearsalCredentials, VenueLoginStored_RehearsalServer_KeyringAndStoreCodeUnchanged) {
    if (const QString missing = Testing::PrivateSecretService::Missing(); !missing.isEmpty()) {
        GTEST_SKIP() << "needs " << missing.toStdString()
                     << " on PATH to run a private secret service";
    }
    Testing::PrivateSecretService service;
    // Qt picks its platform plugin while the QGuiApplication is constructed, so these variables
    // must be set before it. Together they let the window run without a display or a GPU.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so these locals
    // are declared before it and outlive it.
    int argc = 1;
    char name[] = "e2e";
    char* argv[] = {name, nullptr};
    QGuiApplication qapp(argc, argv);
    // A default-constructed QSettings finds its storage from these two names, so they are set
    // before the first preference store is created.
    QCoreApplication::setOrganizationName(QStringLiteral("jovanta"));
    QCoreApplication::setApplicationName(QStringLiteral("jovanta-moderator"));
    const QString failure = service.Start();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    // The venue's login, as a real evening left it.
    {
        // The stores live only in this block. The checks at the end go through new objects, so
        // they cannot be satisfied by something these two still hold in memory.
        KeychainCredentialStore keyring(QString::fromLatin1(kService));
        const auto saved = keyring.Set(PlayerPrefsKey::PASSWORD, kVenuePassword);
        // Set hands back a pending result, so its value is read only after the wait has succeeded.
        ASSERT_TRUE(Testing::WaitForResult(saved));
        ASSERT_EQ(saved.value(), CredentialStatus::Ok);
        Jovanta::Platform::SettingsPreferenceStore prefs;
        prefs.SetString(PlayerPrefsKey::STORE_CODE, kVenueStore);
        prefs.Sync();
    }

    Jovanta::Rehearsal::RehearsalOptions options;
    // Port 0 lets the system choose a free port; the number actually bound is read back with
    // port() when the command line is built.
    options.port = 0;
    options.fixturePath = QStringLiteral(JOVANTA_DEMO_FIXTURE);
    Jovanta::Rehearsal::RehearsalServer standIn(options);
    // The returned optional holds a value on failure, so an empty one means the server is
    // listening. The application's Start below follows the same convention.
    ASSERT_FALSE(standIn.start().has_value());
    QStringList logins;
    // Collects the login lines of the whole run. An automatic login in addition to the typed one
    // would leave two entries and fail the size check below.
    QObject::connect(&standIn, &Jovanta::Rehearsal::RehearsalServer::requestLogged,
                     [&logins](const QString& line) {
                         if (line.contains(QLatin1String(" login "))) {
                             logins << line;
                         }
                     });
    QFile fixture(options.fixturePath);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QJsonObject store =
        QJsonDocument::fromJson(fixture.readAll()).object()["store"].toObject();

    QString error;
    const auto settings =
        ModeratorSettings::Parse({"jovanta-moderator", "--no-video", "--rehearsal-server",
                                  QStringLiteral("127.0.0.1:%1").arg(standIn.port())},
                                 &error);
    ASSERT_TRUE(settings.has_value()) << error.toStdString();
    {
        // The application is destroyed at the end of this block, before the keyring and
        // preferences are checked, so a change made during its shutdown would show up too.
        ModeratorApplication app(*settings);
        const auto base = [&app] {
            const auto& views = app.Manager().Views();
            return views.empty() ? UiElement() : views.front()->Root();
        };
        ASSERT_FALSE(app.Start().has_value());
        ASSERT_TRUE(ModeratorDriver::Until([&] {
            // The name is compared first: it can only match when a view exists, which is what
            // makes front() valid on the right-hand side.
            return base().Name() == "TopCanvas" && app.Manager().Views().front()->InitEnd();
        }));
        // Checked only after InitEnd, since an empty field on a screen still being set up would
        // prove nothing.
        EXPECT_EQ(base().Find("StoreCode").Text(), "") << "the venue's store code is not read";
        EXPECT_FALSE(base().Find("LoginLoadingModal").IsValid()) << "no automatic login";

        // The rehearsal's own login, typed as a moderator would, reaches the main menu.
        base().Find("StoreCode").SetText(store["storeCode"].toString());
        base().Find("Password").SetText(store["password"].toString());
        ASSERT_TRUE(
            ModeratorDriver::Until([&] { return base().Find("LoginButton").IsInteractable(); }));
        QQuickItem* button = base().Find("LoginButton").Item();
        // The click goes to the button's centre, converted from item to window coordinates: a
        // button 200 wide and 60 high is hit at its local point (100, 30).
        QTest::mouseClick(
            &app.Window(), Qt::LeftButton, Qt::NoModifier,
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        ASSERT_TRUE(ModeratorDriver::Until([&] { return base().Name() == "MainMenuCanvas"; }));
    }
    ASSERT_EQ(logins.size(), 1) << logins.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logins.front().contains(QStringLiteral("store=") + store["storeCode"].toString()))
        << logins.front().toStdString();

    KeychainCredentialStore keyring(QString::fromLatin1(kService));
    const auto loaded = keyring.Load(PlayerPrefsKey::PASSWORD);
    ASSERT_TRUE(Testing::WaitForResult(loaded));
    // The status alone would not reveal a replaced password, so the stored text is compared as
    // well.
    EXPECT_EQ(loaded.value(), CredentialStatus::Ok);
    EXPECT_EQ(keyring.Get(PlayerPrefsKey::PASSWORD), kVenuePassword);
    Jovanta::Platform::SettingsPreferenceStore prefs;
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::STORE_CODE), kVenueStore);
}

} // namespace

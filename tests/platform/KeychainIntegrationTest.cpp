/*
 * Takes one password through save, load and remove against a real keyring, with a new store object
 * for each stage. The objects share only the service name, so what a later one finds must come
 * from the keyring. Each operation returns an asynchronous result, and its value is read only
 * after WaitForResult has run the event loop and reported it ready.
 */
#include "jovanta/platform/KeychainCredentialStore.h"
#include "PrivateSecretService.h"
#include "WaitForResult.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace Jovanta::Platform {
namespace {

// A real secret service on a private session bus, both started here and stopped with the test;
// runs alone in its process, which it points at that bus.
TEST(KeychainCredentialStore, PrivateSecretService_SaveLoadRemove_RememberedAcrossSessions) {
    if (const QString missing = Testing::PrivateSecretService::Missing(); !missing.isEmpty()) {
        GTEST_SKIP() << "needs " << missing.toStdString()
                     << " on PATH to run a private secret service";
    }
    // Declared before the application, so it is also destroyed after it.
    Testing::PrivateSecretService service;
    int argc = 1;
    char name[] = "keychain_integration_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString failure = service.Start();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    // Non-ASCII characters and quotes must come back unchanged.
    const std::string secret = "store-pass 日本 \"quoted\"";
    {
        KeychainCredentialStore first(QStringLiteral("jovanta-integration"));
        const auto saved = first.Set("password", secret);
        ASSERT_TRUE(Testing::WaitForResult(saved));
        EXPECT_EQ(saved.value(), CredentialStatus::Ok);
    }
    {
        KeychainCredentialStore second(QStringLiteral("jovanta-integration"));
        // Get() answers from what this object has loaded, so it is empty until Load() finishes.
        EXPECT_EQ(second.Get("password"), "");
        const auto loaded = second.Load("password");
        ASSERT_TRUE(Testing::WaitForResult(loaded));
        EXPECT_EQ(loaded.value(), CredentialStatus::Ok);
        EXPECT_EQ(second.Get("password"), secret);

        const auto removed = second.Remove("password");
        ASSERT_TRUE(Testing::WaitForResult(removed));
        EXPECT_EQ(removed.value(), CredentialStatus::Ok);
    }
    KeychainCredentialStore third(QStringLiteral("jovanta-integration"));
    const auto missing = third.Load("password");
    ASSERT_TRUE(Testing::WaitForResult(missing));
    EXPECT_EQ(missing.value(), CredentialStatus::NotFound);
    EXPECT_EQ(third.Get("password"), "");
}

} // namespace
} // namespace Jovanta::Platform

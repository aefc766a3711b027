/*
 * Runs KeychainCredentialStore against a real keyring on a private D-Bus session bus, and skips
 * when the needed programs are not found. The test starts the bus, reads its address, starts the
 * keyring on it and waits in SecretServiceReady until secrets can be stored. Three stores with the
 * same service name then follow one another: the first saves, the second loads and removes, the
 * third finds nothing. The second begins with an empty session, so what it loads comes from the
 * keyring.
 */
#include "jovanta/platform/KeychainCredentialStore.h"
#include "WaitForResult.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace Jovanta::Platform {
namespace {

// One call on the private bus; true when it was answered with a reply whose text contains
// `expected`.
bool Call(const QString& dbusSend, const QString& busAddress, QStringList arguments,
          const QByteArray& expected) {
    QProcess call;
    // Prepending twice puts the bus option first and the reply option second, ahead of the
    // caller's arguments.
    arguments.prepend(QStringLiteral("--print-reply"));
    arguments.prepend(QStringLiteral("--bus=") + busAddress);
    call.start(dbusSend, arguments);
    // A timeout, a crash, an error exit or other text all count as no, so the caller can simply
    // ask again.
    return call.waitForFinished(5'000) && call.exitStatus() == QProcess::NormalExit &&
           call.exitCode() == 0 && call.readAllStandardOutput().contains(expected);
}

// Waits until our keyring owns the secret service name and has its login collection, where new
// secrets go. Only the bus itself is asked until the name is owned: a call to the unowned name
// would have the bus start a second, locked keyring of its own.
bool SecretServiceReady(const QString& dbusSend, const QString& busAddress) {
    const QStringList hasOwner = {QStringLiteral("--dest=org.freedesktop.DBus"),
                                  QStringLiteral("/org/freedesktop/DBus"),
                                  QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                                  QStringLiteral("string:org.freedesktop.secrets")};
    const QStringList login = {QStringLiteral("--dest=org.freedesktop.secrets"),
                               QStringLiteral("/org/freedesktop/secrets/collection/login"),
                               QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                               QStringLiteral("string:org.freedesktop.Secret.Collection"),
                               QStringLiteral("string:Label")};
    QElapsedTimer limit;
    limit.start();
    bool owned = false;
    // The limit is checked between rounds, so a round begun just before it can run on for two
    // calls of up to 5 s each.
    while (limit.elapsed() < 10'000) {
        // Once seen, ownership is not asked for again and each round goes straight to the login
        // collection.
        owned = owned || Call(dbusSend, busAddress, hasOwner, "boolean true");
        if (owned && Call(dbusSend, busAddress, login, "variant")) {
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

// A real secret service on a private session bus, both started here and stopped with the test;
// runs alone in its process, which it points at that bus.
TEST(KeychainCredentialStore, PrivateSecretService_SaveLoadRemove_RememberedAcrossSessions) {
    const QString dbusDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    const QString dbusSend = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    if (dbusDaemon.isEmpty() || keyring.isEmpty() || dbusSend.isEmpty()) {
        GTEST_SKIP() << "needs dbus-daemon, dbus-send and gnome-keyring-daemon on PATH to run a "
                        "private secret service";
    }
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.path() + QStringLiteral("/run");
    ASSERT_TRUE(QDir().mkpath(runtime));
    // Open to the owner alone, as the XDG rules require of a runtime directory.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());

    int argc = 1;
    char name[] = "keychain_integration_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    // Declared after `home`, as `secrets` is, so an early return destroys, and thereby kills, the
    // processes before the directory is removed.
    QProcess bus;
    bus.setStandardErrorFile(QProcess::nullDevice());
    // Without forking the daemon stays our child, so it can be killed at the end. The address is
    // printed to descriptor 1, standard output.
    bus.start(dbusDaemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForStarted(10'000)) << "dbus-daemon did not start";
    QByteArray address;
    QElapsedTimer limit;
    limit.start();
    // The address may arrive in pieces, so reading goes on to the newline. It also ends at 10 s,
    // or when one second brings no output.
    while (!address.contains('\n') && limit.elapsed() < 10'000 && bus.waitForReadyRead(1'000)) {
        address += bus.readAllStandardOutput();
    }
    address = address.trimmed();
    ASSERT_FALSE(address.isEmpty()) << "dbus-daemon printed no address";
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    QProcess secrets;
    // Taken after the variables above are set, so the keyring gets the private bus, home and
    // runtime directory.
    secrets.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    secrets.setStandardOutputFile(QProcess::nullDevice());
    secrets.start(keyring, {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                            QStringLiteral("--foreground"),
                            QStringLiteral("--control-directory=") + runtime});
    ASSERT_TRUE(secrets.waitForStarted(10'000)) << "gnome-keyring-daemon did not start";
    // An empty password for the new login keyring.
    secrets.write("\n");
    ASSERT_TRUE(secrets.waitForBytesWritten(10'000));
    // Closing the channel gives the keyring the end of its input after the password.
    secrets.closeWriteChannel();
    ASSERT_TRUE(SecretServiceReady(dbusSend, QString::fromUtf8(address)))
        << "the secret service did not come up: " << secrets.readAllStandardError().toStdString();

    const std::string secret = "store-pass 日本 \"quoted\"";
    {
        KeychainCredentialStore first(QStringLiteral("jovanta-integration"));
        const auto saved = first.Set("password", secret);
        ASSERT_TRUE(Testing::WaitForResult(saved));
        EXPECT_EQ(saved.value(), CredentialStatus::Ok);
    }
    {
        KeychainCredentialStore second(QStringLiteral("jovanta-integration"));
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
    // NotFound rather than Unavailable: the service answered and the entry is really gone.
    EXPECT_EQ(missing.value(), CredentialStatus::NotFound);
    EXPECT_EQ(third.Get("password"), "");

    // The keyring goes first, as it is a client of the bus.
    secrets.kill();
    secrets.waitForFinished(10'000);
    bus.kill();
    bus.waitForFinished(10'000);
}

} // namespace
} // namespace Jovanta::Platform

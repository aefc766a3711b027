/*
 * Checks how KeychainCredentialStore behaves when no secret service can be reached. The
 * environment is pointed at a temporary home and at a bus socket that does not exist, then Set,
 * Load and Remove are run in turn. The secret has to work for the session, and neither the
 * captured Qt log nor a file under the temporary home may hold it.
 */
#include "jovanta/platform/KeychainCredentialStore.h"

#include "WaitForResult.h"

#include <gtest/gtest.h>
#include <mutex>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace Jovanta::Platform {
namespace {

// Qt may call a message handler from any thread, so the log is written and read under the mutex.
std::mutex g_logMutex;
std::vector<std::string> g_log;

void CaptureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::lock_guard lock(g_logMutex);
    g_log.push_back(message.toStdString());
}

// Searches raw bytes and includes hidden files; a file that cannot be opened counts as not
// containing the text.
bool AnyFileContains(const QString& dir, const QByteArray& needle) {
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) {
            return true;
        }
    }
    return false;
}

// Runs alone in its process (one test per executable): it points the process at a secret
// service that does not exist before anything has connected to one.
TEST(KeychainCredentialStore, SecretServiceUnreachable_Set_SessionOnlyLoggedAndNeverPlainText) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qputenv(variable, home.path().toUtf8());
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArray("unix:path=") + home.path().toUtf8() + "/no-such-bus");
    int argc = 1;
    char name[] = "keychain_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(CaptureLog);

    const std::string secret = "never-in-clear-7d1f";
    KeychainCredentialStore store(QStringLiteral("jovanta-test"));
    const auto saved = store.Set("password", secret);
    // Readable at once, before the result of Set has been waited for.
    EXPECT_EQ(store.Get("password"), secret);
    ASSERT_TRUE(Testing::WaitForResult(saved));
    EXPECT_EQ(saved.value(), CredentialStatus::Unavailable);
    EXPECT_EQ(store.Get("password"), secret);

    const auto loaded = store.Load("password");
    ASSERT_TRUE(Testing::WaitForResult(loaded));
    EXPECT_EQ(loaded.value(), CredentialStatus::Unavailable);
    // A failed Load must leave the session value in place.
    EXPECT_EQ(store.Get("password"), secret);

    const auto removed = store.Remove("password");
    // The session copy is gone at once, even though the removal ends as Unavailable.
    EXPECT_EQ(store.Get("password"), "");
    ASSERT_TRUE(Testing::WaitForResult(removed));
    EXPECT_EQ(removed.value(), CredentialStatus::Unavailable);
    qInstallMessageHandler(nullptr);

    std::lock_guard lock(g_logMutex);
    bool saidNotRemembered = false;
    for (const std::string& line : g_log) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        saidNotRemembered =
            saidNotRemembered || line.find("will not be remembered") != std::string::npos;
    }
    EXPECT_TRUE(saidNotRemembered);
    EXPECT_FALSE(AnyFileContains(home.path(), QByteArray::fromStdString(secret)));
}

} // namespace
} // namespace Jovanta::Platform

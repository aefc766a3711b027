#pragma once

// A real secret service (gnome-keyring) on a private session bus, both started by the test and
// stopped with it. It points the whole process at them, so a test that uses it runs alone in
// its process.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace Jovanta::Platform::Testing {

class PrivateSecretService {
public:
    /// The programs that are missing to run one; empty when all are there.
    static QString Missing() {
        QStringList missing;
        for (const char* program : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
                missing << QString::fromLatin1(program);
            }
        }
        return missing.join(QStringLiteral(", "));
    }

    /// Points HOME, the XDG folders and the session bus of this process into a folder of its
    /// own. Called before the application object is made, which reads them.
    PrivateSecretService() {
        m_runtime = m_home.path() + QStringLiteral("/run");
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_runtime.toUtf8());
    }

    ~PrivateSecretService() {
        for (QProcess* process : {&m_secrets, &m_bus}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10'000);
            }
        }
    }

    PrivateSecretService(const PrivateSecretService&) = delete;
    PrivateSecretService& operator=(const PrivateSecretService&) = delete;

    /// Starts the bus and an unlocked keyring with its login collection; the reason when it
    /// could not.
    QString Start() {
        m_bus.setStandardErrorFile(QProcess::nullDevice());
        m_bus.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(10'000)) {
            return QStringLiteral("dbus-daemon did not start");
        }
        QByteArray address;
        QElapsedTimer limit;
        limit.start();
        while (!address.contains('\n') && limit.elapsed() < 10'000 &&
               m_bus.waitForReadyRead(1'000)) {
            address += m_bus.readAllStandardOutput();
        }
        m_address = QString::fromUtf8(address.trimmed());
        if (m_address.isEmpty()) {
            return QStringLiteral("dbus-daemon printed no address");
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());

        m_secrets.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        m_secrets.setStandardOutputFile(QProcess::nullDevice());
        m_secrets.start(QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")),
                        {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                         QStringLiteral("--foreground"),
                         QStringLiteral("--control-directory=") + m_runtime});
        if (!m_secrets.waitForStarted(10'000)) {
            return QStringLiteral("gnome-keyring-daemon did not start");
        }
        // An empty password for the new login keyring.
        m_secrets.write("\n");
        m_secrets.waitForBytesWritten(10'000);
        m_secrets.closeWriteChannel();
        if (!Ready()) {
            return QStringLiteral("the secret service did not come up: ") +
                   QString::fromUtf8(m_secrets.readAllStandardError());
        }
        return {};
    }

    QString Home() const { return m_home.path(); }

private:
    // One call on the private bus; true when it was answered with a reply whose text contains
    // `expected`.
    bool Call(QStringList arguments, const QByteArray& expected) const {
        QProcess call;
        arguments.prepend(QStringLiteral("--print-reply"));
        arguments.prepend(QStringLiteral("--bus=") + m_address);
        call.start(QStandardPaths::findExecutable(QStringLiteral("dbus-send")), arguments);
        return call.waitForFinished(5'000) && call.exitStatus() == QProcess::NormalExit &&
               call.exitCode() == 0 && call.readAllStandardOutput().contains(expected);
    }

    // Waits until our keyring owns the secret service name and has its login collection, where
    // new secrets go. Only the bus itself is asked until the name is owned: a call to the
    // unowned name would have the bus start a second, locked keyring of its own.
    bool Ready() const {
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
        while (limit.elapsed() < 10'000) {
            owned = owned || Call(hasOwner, "boolean true");
            if (owned && Call(login, "variant")) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir m_home;
    QString m_runtime;
    QString m_address;
    QProcess m_bus;
    QProcess m_secrets;
};

} // namespace Jovanta::Platform::Testing

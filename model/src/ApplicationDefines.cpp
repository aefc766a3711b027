/*
 * Builds an `ApplicationDefines` from settings and keeps one process-wide value of it behind a
 * mutex. `FromSettings` leaves the shared value alone, so its result takes effect only once it is
 * passed to `SetCurrent`; `Current` then hands out copies of it.
 */
#include "jovanta/model/ApplicationDefines.h"

#include "jovanta/connection/QtText.h"

#include <mutex>
#include <QSettings>
#include <QString>

namespace Jovanta::Model {

namespace {

// Created on the first call, so it is ready even when another static object's constructor asks for
// it.
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a bare reference: hold `CurrentMutex()` for as long as it is used.
ApplicationDefines& CurrentValues() {
    static ApplicationDefines values;
    return values;
}

// A missing key keeps the default already in `target`; a key present with empty text overwrites it
// with "".
void ReadText(const QSettings& settings, std::string_view key, std::string& target) {
    const QString name = ToQString(key);
    if (settings.contains(name)) {
        target = settings.value(name).toString().toStdString();
    }
}

} // namespace

ApplicationDefines ApplicationDefines::FromSettings(const QSettings& settings) {
    ApplicationDefines defines;
    ReadText(settings, kConnectionServerKey, defines.CONNECTION_SERVER);
    ReadText(settings, kConnectionServerSchemaKey, defines.CONNECTION_SERVER_SCHEMA);
    ReadText(settings, kImageServerKey, defines.IMAGE_SERVER);
    ReadText(settings, kImageServerSchemaKey, defines.IMAGE_SERVER_SCHEMA);
    ReadText(settings, kTestConnectionStorecodeKey, defines.TEST_CONNECTION_STORECODE);
    if (const QString name = ToQString(kPresenterRemoteKey); settings.contains(name)) {
        // Only the exact text "false" turns this off; "False", "0" or empty text turns it on.
        defines.PRESENTER_REMOTE = settings.value(name).toString() != QLatin1String("false");
    }
    if (const QString name = ToQString(kTestConnectionIdKey); settings.contains(name)) {
        bool ok = false;
        const int id = settings.value(name).toInt(&ok);
        // Text that is no integer, such as "12a", keeps the default id instead of the 0 that
        // `toInt` returns on failure.
        if (ok) {
            defines.TEST_CONNECTION_ID = id;
        }
    }
    return defines;
}

ApplicationDefines ApplicationDefines::Current() {
    std::lock_guard lock(CurrentMutex());
    // The copy is made before the lock is released, so a later `SetCurrent` cannot change what the
    // caller holds.
    return CurrentValues();
}

void ApplicationDefines::SetCurrent(ApplicationDefines defines) {
    std::lock_guard lock(CurrentMutex());
    CurrentValues() = std::move(defines);
}

} // namespace Jovanta::Model

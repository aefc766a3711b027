/*
 * Keeps string preferences in a QSettings object, with one mutex held around each access so that
 * threads can share a store.
 */
#include "jovanta/platform/SettingsPreferenceStore.h"

#include "jovanta/connection/QtText.h"

#include <QSettings>

namespace Jovanta::Platform {

using Jovanta::ToQString;
using Jovanta::ToStdString;

// QSettings picks the place from the application and organization names, so these must be set
// beforehand.
SettingsPreferenceStore::SettingsPreferenceStore() : m_settings(std::make_unique<QSettings>()) {}

SettingsPreferenceStore::SettingsPreferenceStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsPreferenceStore::~SettingsPreferenceStore() = default;

// A missing key gives an empty string; HasKey tells it from a stored empty one.
std::string SettingsPreferenceStore::GetString(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return ToStdString(m_settings->value(ToQString(key)).toString());
}

void SettingsPreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_mutex);
    m_settings->setValue(ToQString(key), ToQString(value));
}

bool SettingsPreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_settings->contains(ToQString(key));
}

// QSettings also removes the keys nested below this one.
void SettingsPreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    m_settings->remove(ToQString(key));
}

// Writes pending changes and picks up those made by other processes.
void SettingsPreferenceStore::Sync() {
    std::lock_guard lock(m_mutex);
    m_settings->sync();
}

} // namespace Jovanta::Platform

#pragma once

#include "jovanta/platform/PreferenceStore.h"

#include <memory>
#include <mutex>
#include <QString>

class QSettings;

namespace Jovanta::Platform {

/// The preference store of the application, kept by QSettings.
class SettingsPreferenceStore final : public PreferenceStore {
public:
    /// The application's own settings (organisation and application names of the process).
    SettingsPreferenceStore();
    /// An INI file at `filePath` (tests, or a deployment that wants a known place).
    explicit SettingsPreferenceStore(const QString& filePath);
    ~SettingsPreferenceStore() override;

    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    /// Writes pending changes to disk now (QSettings otherwise does so later).
    void Sync();

private:
    mutable std::mutex m_mutex;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace Jovanta::Platform

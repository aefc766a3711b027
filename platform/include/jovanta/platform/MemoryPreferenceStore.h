#pragma once

#include "jovanta/platform/PreferenceStore.h"

#include <map>
#include <mutex>

namespace Jovanta::Platform {

/// A preference store that lives in memory only: for tests and for tools that must leave no trace.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace Jovanta::Platform

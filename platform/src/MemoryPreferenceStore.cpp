/*
 * Holds string preferences in a mutex-guarded map in memory and writes nothing to disk.
 */
#include "jovanta/platform/MemoryPreferenceStore.h"

namespace Jovanta::Platform {

// A missing key and a key stored with an empty value both give an empty string; HasKey tells them
// apart.
std::string MemoryPreferenceStore::GetString(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second : std::string();
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_mutex);
    m_values.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (const auto found = m_values.find(key); found != m_values.end()) {
        m_values.erase(found);
    }
}

} // namespace Jovanta::Platform

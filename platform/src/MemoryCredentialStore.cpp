/*
 * Keeps secrets in two in-memory maps, one for the session and one that plays the persistent
 * storage, with a switch that makes the latter unreachable. Each call does its work under one
 * mutex, and the Results it returns are already complete. Load copies from the persisted map to
 * the session map, the only one Get reads.
 */
#include "jovanta/platform/MemoryCredentialStore.h"

namespace Jovanta::Platform {

namespace {

template <class Map> void Erase(Map& map, std::string_view key) {
    if (const auto found = map.find(key); found != map.end()) {
        map.erase(found);
    }
}

} // namespace

CredentialStore::Result MemoryCredentialStore::Load(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (!m_reachable) {
        return Result::Ready(CredentialStatus::Unavailable);
    }
    const auto found = m_persisted.find(key);
    if (found == m_persisted.end()) {
        return Result::Ready(CredentialStatus::NotFound);
    }
    m_session.insert_or_assign(found->first, found->second);
    return Result::Ready(CredentialStatus::Ok);
}

std::string MemoryCredentialStore::Get(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_session.find(key);
    return found != m_session.end() ? found->second : std::string();
}

CredentialStore::Result MemoryCredentialStore::Set(std::string_view key, std::string_view secret) {
    std::lock_guard lock(m_mutex);
    // Written before the reachability check, so Get returns the secret even when Set reports
    // Unavailable.
    m_session.insert_or_assign(std::string(key), std::string(secret));
    if (!m_reachable) {
        return Result::Ready(CredentialStatus::Unavailable);
    }
    m_persisted.insert_or_assign(std::string(key), std::string(secret));
    return Result::Ready(CredentialStatus::Ok);
}

CredentialStore::Result MemoryCredentialStore::Remove(std::string_view key) {
    std::lock_guard lock(m_mutex);
    Erase(m_session, key);
    // When unreachable, the persisted copy stays, and a Load after SetReachable(true) brings it
    // back.
    if (!m_reachable) {
        return Result::Ready(CredentialStatus::Unavailable);
    }
    if (!m_persisted.contains(key)) {
        return Result::Ready(CredentialStatus::NotFound);
    }
    Erase(m_persisted, key);
    return Result::Ready(CredentialStatus::Ok);
}

void MemoryCredentialStore::SetReachable(bool reachable) {
    std::lock_guard lock(m_mutex);
    m_reachable = reachable;
}

// Ignores reachability and the session map; nullopt means no entry, while a persisted empty secret
// gives an empty string.
std::optional<std::string> MemoryCredentialStore::Persisted(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_persisted.find(key);
    return found != m_persisted.end() ? std::optional(found->second) : std::nullopt;
}

} // namespace Jovanta::Platform

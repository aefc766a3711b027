#pragma once

#include "jovanta/platform/CredentialStore.h"

#include <map>
#include <mutex>
#include <optional>

namespace Jovanta::Platform {

/// A credential store for tests: the "persistent" copy is a second map in memory, results are
/// ready at once, and the secret service can be made unreachable to exercise the session-only path.
class MemoryCredentialStore final : public CredentialStore {
public:
    Result Load(std::string_view key) override;
    std::string Get(std::string_view key) const override;
    Result Set(std::string_view key, std::string_view secret) override;
    Result Remove(std::string_view key) override;

    /// While unreachable, operations change only the session copy and answer Unavailable.
    void SetReachable(bool reachable);
    /// The persistent copy of `key`, if any (what a later session would load).
    std::optional<std::string> Persisted(std::string_view key) const;

private:
    mutable std::mutex m_mutex;
    bool m_reachable = true;
    std::map<std::string, std::string, std::less<>> m_session;
    std::map<std::string, std::string, std::less<>> m_persisted;
};

} // namespace Jovanta::Platform

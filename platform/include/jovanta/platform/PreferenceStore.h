#pragma once

#include <string>
#include <string_view>

namespace Jovanta::Platform {

/// A small persistent key-value store of texts ("store_code" and the like). Secrets never go
/// here: they belong in a CredentialStore. Implementations are safe to call from any thread.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// The stored text, or "" when the key is absent.
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    /// Removes the key; absent keys are ignored.
    virtual void DeleteKey(std::string_view key) = 0;
};

} // namespace Jovanta::Platform

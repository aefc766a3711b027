#pragma once

#include "jovanta/connection/AsyncResult.h"
#include "jovanta/platform/CredentialStatus.h"

#include <string>
#include <string_view>

namespace Jovanta::Platform {

/// Protected storage of secrets (the store password), never in plain text.
///
/// The store keeps a session copy of each secret, which Get answers at once from any thread, and
/// a persistent copy in the platform's secret store, reached asynchronously: Load, Set and Remove
/// return results that complete on the thread that owns the store (await them in a timed step
/// with Await, or use onReady). Set and Remove change the session copy before they return.
/// Call Load, Set and Remove on the thread that owns the store (it needs a running event loop).
class CredentialStore {
public:
    using Result = Utility::Server::AsyncResult<CredentialStatus>;

    virtual ~CredentialStore() = default;

    /// Reads the persistent copy of `key` into the session copy (a missing one leaves the
    /// session copy as it is).
    virtual Result Load(std::string_view key) = 0;
    /// The session copy of `key`, or "" when there is none.
    virtual std::string Get(std::string_view key) const = 0;
    /// Sets the session copy and saves the secret persistently.
    virtual Result Set(std::string_view key, std::string_view secret) = 0;
    /// Forgets the session copy and deletes the persistent copy.
    virtual Result Remove(std::string_view key) = 0;
};

} // namespace Jovanta::Platform

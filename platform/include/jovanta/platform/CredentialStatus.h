#pragma once

namespace Jovanta::Platform {

/// How a credential store operation ended.
enum class CredentialStatus {
    /// Done in the persistent secret store (for a load: the secret was found).
    Ok,
    /// A load or removal found no stored secret.
    NotFound,
    /// The secret store could not be reached or refused: the session copy was updated, the
    /// persistent copy was not (a saved secret will not be remembered after this session).
    Unavailable,
};

} // namespace Jovanta::Platform
